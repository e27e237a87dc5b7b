/*
 * Starts the designer, runs its event loop and ends with the loop's status. A version request is
 * answered before any QApplication exists, so it needs no display.
 */
#include "ProgramVersion.h"
#include "app/CVudeApp.h"
#include "common/WriteAll.h"
#include "settings/QSettingsProfile.h"
#include "ui/WidgetSeams.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    if (version::isAsked(argc, argv))
        return version::print("vude");
    QApplication application(argc, argv);
    vude::CVudeApp::nameTheApplication();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/window-icons/vude.ico")));
    vude::installWidgetSeams();
    vude::failWritesPastTheFileSizeLimit();

    vude::QSettingsProfile profile;
    // Qt builds this location from the organisation and application names, so they must be set
    // before this call. An empty location gives an empty root, which keeps no recovery copies.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    vude::CVudeApp vude(profile, dataFolder.isEmpty() ? std::string()
                                                      : dataFolder.toStdString() + "/recovery/");
    if (!vude.initInstance())
        return 1;
    const int status = QApplication::exec();
    vude.exitInstance();
    return status;
}
