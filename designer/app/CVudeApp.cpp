#include "app/CVudeApp.h"

#include "editor/CVudeDoc.h"
#include "icons/kxDIB.h"
#include "library/LibraryDialogs.h"
#include "library/NewScreenRequest.h"
#include "recovery/RecoveryStart.h"
#include "ui/CAboutDlg.h"
#include "ui/CMainFrame.h"

#include <QApplication>
#include <QCursor>
#include <QStatusBar>

namespace vude {

CVudeApp::CVudeApp(Profile& profile, std::string recoveryRoot)
    : profile(profile), recoveryKeeper(libraryset, std::move(recoveryRoot)) {}

// An application that ends without exitInstance (a test's, say) leaves no opener behind
// that points at it.
void CVudeApp::nameTheApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Vude"));
}

CVudeApp::~CVudeApp() {
    if (frame)
        installScreenWindowOpener({});
}

bool CVudeApp::initInstance() {
    libraryset.settings.setProfile(&profile);
    libraryset.settings.load();
    libraryset.loadIcons();
    // Missing or unreadable library files leave the libraries empty; start-up goes on.
    loadLibrariesAtStart(libraryset, recoveryKeeper);

    frame = std::make_unique<CMainFrame>(libraryset, this);
    recoveryKeeper.setMessageHandler([this](const std::string& message) {
        frame->statusBar()->showMessage(QString::fromStdString(message));
    });
    installScreenWindowOpener(
        [this](LibrarySet&) { return frame && frame->createScreenWindow() != nullptr; });
    onFileNew(); // what an empty command line asks for
    frame->show();
    return true;
}

int CVudeApp::exitInstance() {
    installScreenWindowOpener({});
    recoveryKeeper.setMessageHandler({});
    frame.reset();
    // A settings write that fails has nobody left to tell at this point.
    libraryset.settings.save();
    recoveryKeeper.finish();
    return 0;
}

void CVudeApp::onFileNew() {
    if (skipFirstNew) {
        skipFirstNew = false;
        return;
    }
    if (requestNewScreen(libraryset))
        frame->createScreenWindow();
}

void CVudeApp::onFileOpen() {
    LibraryChoice choice;
    const bool chosen = chooseFromLibrary(libraryset, LibraryPart::Screens, "Open Screen", choice);
    if (!chosen)
        return;
    libraryset.pendingNew = false;
    libraryset.pendingScreenId = choice.chosen;
    frame->createScreenWindow();
}

void CVudeApp::onAppAbout() {
    CAboutDlg about(AboutCounts{libraryset.objectCount(), libraryset.eventCount(),
                                libraryset.screenCount(), libraryset.icons.CountIcons()},
                    frame.get());
    about.exec();
}

} // namespace vude
