/*
 * Drives the main frame's Write Source command through its keyboard shortcut and checks its
 * effects. Library input and generated output go to temporary folders and settings to an in-memory
 * profile, so a run stays clear of the user's own files.
 */
#include "GuiTests.h"
#include "ScriptedMessages.h"
#include "library/LibrarySet.h"
#include "settings/MemoryProfile.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace vude {

class WriteSourceCommandTests : public QObject {
    Q_OBJECT

private slots:
    void ctrlWSavesTheSettingsWritesTheFilesAndSaysSo() {
        QTemporaryDir libraryFolder;
        QTemporaryDir outputFolder;
        LibrarySet libraries;
        MemoryProfile profile;
        libraries.settings.setProfile(&profile);
        // QTemporaryDir::path() carries no trailing slash, so one is added to each folder setting.
        libraries.settings.setString(Setting::LibPath, libraryFolder.path().toStdString() + "/");
        const std::string output = outputFolder.path().toStdString() + "/";
        libraries.settings.setString(Setting::ObjOutPath, output);
        libraries.settings.setString(Setting::EvtOutPath, output);
        CMainFrame frame(libraries);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.action(ID_WRITE_SOURCE)->text(), QStringLiteral("&Write Source\tCtrl+W"));
        QCOMPARE(frame.action(ID_WRITE_SOURCE)->statusTip(),
                 QStringLiteral("Write header files for the current libraries"));

        // Must exist before the key press, so that the completion message is recorded in `shown`.
        test::ScriptedMessages messages;
        QTest::keyClick(&frame, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].text, std::string("Source Generation Complete."));
        QCOMPARE(messages.shown[0].kind, int(MessageInformation));
        // Both output settings name this folder, so the six counts what is written through either.
        QCOMPARE(QDir(outputFolder.path()).entryList(QDir::Files).size(), 6);
        QVERIFY(profile.contains("Settings\\Output", "ObjOutPath"));
    }
};

static RegisterGuiTest<WriteSourceCommandTests> registration;

} // namespace vude

#include "WriteSourceCommandTests.moc"
