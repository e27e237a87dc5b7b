// Every window and dialog of the designer and the movie maker is captioned with its own
// text exactly: nothing is added to it, as desktops add an application's display name.
#include "DialogDriving.h"
#include "FrameFiles.h"
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "TestMedia.h"
#include "common/MessageBox.h"
#include "core/FrameReaders.h"
#include "ui/CAboutDlg.h"
#include "ui/CCustomisationsDlg.h"
#include "ui/CInsertGraphicDlg.h"
#include "ui/CLibraryBrowserDlg.h"
#include "ui/CMatrixParamsDlg.h"
#include "ui/CMatrixSizeDlg.h"
#include "ui/CNewIdDlg.h"
#include "ui/CObjectPropertiesDlg.h"
#include "ui/CPurgeDlg.h"
#include "ui/CScreenPropertiesDlg.h"
#include "ui/CSettingsDlg.h"
#include "ui/CompressorDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/ReelmakeDialog.h"
#include "ui/WidgetSeams.h"

#include <QMessageBox>
#include <fstream>
#include <functional>
#include <memory>

namespace vude {

// Each designer dialog is shown with exec(), and a callback queued beforehand with whenModal()
// reads its caption from inside the dialog's own event loop. The main windows and the movie
// maker's windows are read directly, without being run.
class CaptionTests : public QObject {
    Q_OBJECT

private slots:
    // A display name, once set, is added to every caption by the desktop's window
    // manager integration; the designer sets none, so the application's name shows
    // through where a display name would.
    void theDesignerSetsNoDisplayName() {
        // These names belong to the whole process and are shared with the other tests, so they are
        // kept here and put back before the comparison: a failing QCOMPARE returns at once and
        // would skip anything after it.
        const QString organisation = QCoreApplication::organizationName();
        const QString name = QCoreApplication::applicationName();
        // Qt answers applicationDisplayName() with the application name only while no display name
        // is set. The probe name is set after this call, so it comes back only if the call set no
        // display name.
        CVudeApp::nameTheApplication();
        QCoreApplication::setApplicationName(QStringLiteral("caption-probe"));
        const QString shown = QGuiApplication::applicationDisplayName();
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(name);
        QCOMPARE(shown, QStringLiteral("caption-probe"));
    }

    void everyDesignerWindowHasItsOwnCaption() {
        test::RunningDesigner designer(VUDE_SOURCE_ROOT "/examples/demo/lib/",
                                       VUDE_SOURCE_ROOT "/examples/demo/icons/", 3);
        QVERIFY(designer.start());
        QCOMPARE(designer.frame()->windowTitle(), QStringLiteral("Vude"));
        CVudeView* view = designer.open("SCR_MAIN_MENU");
        QVERIFY(view);
        // Called directly, so that the captions below are read after an update rather than after a
        // wait for one.
        designer.frame()->updateCommandUi();
        QCOMPARE(designer.frame()->windowTitle(), QStringLiteral("Vude - SCR_MAIN_MENU"));
        QCOMPARE(view->window()->windowTitle(), QStringLiteral("Vude - SCR_MAIN_MENU"));
        // The document's own frame carries the bare screen id; the "Vude - " in front belongs to
        // the top-level window, which view->window() reaches above.
        QCOMPARE(designer.frame()->activeDocument()->frame().windowTitle(),
                 QStringLiteral("SCR_MAIN_MENU"));

        LibrarySet& libraries = designer.libraries();
        using Make = std::function<std::unique_ptr<QDialog>()>;
        // The list holds factories, so a dialog is built only when its turn comes and no two exist
        // together. Those that capture by reference borrow the designer's libraries and must run
        // while the designer lives. The customisations dialog is opened on SCR_STATUS_BAR:WIFI,
        // yet its caption names only the part before the colon.
        const std::vector<std::pair<Make, QString>> dialogs{
            {[] { return std::make_unique<CAboutDlg>(AboutCounts{}); }, "About VUDE"},
            {[&] { return std::make_unique<CSettingsDlg>(libraries); }, "VUDE Settings"},
            {[] { return std::make_unique<CMatrixParamsDlg>(); }, "LCD Matrix Parameters"},
            {[] { return std::make_unique<CMatrixSizeDlg>(); }, "New Matrix Size"},
            {[] { return std::make_unique<CNewIdDlg>(); }, "New ID"},
            {[&] { return std::make_unique<CObjectPropertiesDlg>(libraries); },
             "Object Properties"},
            {[&] {
                 return std::make_unique<CScreenPropertiesDlg>(libraries,
                                                               PlacedItem{"SCR_MAIN_MENU", 0});
             },
             "Screen Properties"},
            {[&] { return std::make_unique<CInsertGraphicDlg>(libraries); },
             "Insert Graphic from Library..."},
            {[&] { return std::make_unique<CPurgeDlg>(libraries, PurgeMode::Objects); },
             "Purge Unused Objects"},
            {[&] { return std::make_unique<CPurgeDlg>(libraries, PurgeMode::Events); },
             "Purge Unused Events"},
            {[&] { return std::make_unique<CCustomisationsDlg>(libraries, "SCR_STATUS_BAR:WIFI"); },
             "SCR_STATUS_BAR Customisations"},
            {[&] {
                 // The text given here is the one expected back as the caption.
                 return std::make_unique<CLibraryBrowserDlg>(libraries, LibraryPart::Screens,
                                                             "Open Screen");
             },
             "Open Screen"},
        };
        for (const auto& [make, caption] : dialogs) {
            // Empty at the start of each round, so a caption left from the previous dialog cannot
            // pass for this one's.
            QString shown;
            // Must come before exec(), which does not return until the dialog closes; the queued
            // callback runs inside that call, while shown still exists.
            whenModal([&shown](QDialog& dialog) {
                shown = dialog.windowTitle();
                dialog.reject();
            });
            make()->exec();
            // Compared out here because a failing QCOMPARE returns only from the function it
            // stands in. Inside the callback it would skip the reject() and not end the test.
            QCOMPARE(shown, caption);
        }

        // Messages are captioned with the designer's name.
        const MessageHandler scripted = installMessageHandler({});
        // By now the scripted handler has been taken out, so messageBox() opens a real box whose
        // caption can be read.
        installWidgetSeams();
        QString messageCaption;
        whenModal([&messageCaption](QDialog& box) {
            messageCaption = box.windowTitle();
            box.reject();
        });
        messageBox("Checked.", MessageInformation);
        // Put back before the check, which returns on failure; otherwise later tests would meet
        // real boxes that wait for an answer.
        installMessageHandler(scripted);
        QCOMPARE(messageCaption, QStringLiteral("Vude"));
    }

    void everyMovieMakerWindowHasItsOwnCaption() {
        // These windows have their captions as soon as they are constructed, so nothing is shown
        // and no event loop is needed.
        reelmake::ReelmakeDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Reelmake"));
        reelmake::ProgressWindow progress(&dialog);
        QCOMPARE(progress.windowTitle(), QStringLiteral("Avi Creation Progress"));
        const test::TemporaryFolder folder;
        const std::string frame = folder.path() + "frame.bmp";
        // The stream is a temporary, destroyed at the end of this statement, which flushes and
        // closes the file before ReadBmpFrame() opens it. Binary mode keeps the picture's bytes
        // from newline translation.
        std::ofstream(frame, std::ios::binary)
            << reelmake::test::bmpOf(reelmake::test::testPicture(8, 8, 0, false), 24);
        reelmake::FrameHeader header{};
        const std::optional<reelmake::FrameBits> bits = reelmake::ReadBmpFrame(frame, header);
        QVERIFY(bits);
        // *bits may be read only because QVERIFY has already returned if the optional is empty.
        reelmake::CompressorDialog compressor(header, *bits, reelmake::CompressorSettings{}, 15,
                                              &dialog);
        QCOMPARE(compressor.windowTitle(), QStringLiteral("Video Compression"));
    }
};

// The constructor runs during static initialisation and only stores a factory; the test object is
// made when that factory is called.
static RegisterGuiTest<CaptionTests> registration;

} // namespace vude

#include "CaptionTests.moc"
