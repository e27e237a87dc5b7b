/*
 * Starts the whole application over a profile held in memory and follows settings through its
 * life: read at initInstance(), changed in memory, and written back at exitInstance(). Both
 * library folders point to an empty temporary folder, so it comes up without objects or screens.
 */
#include "GuiTests.h"
#include "app/CVudeApp.h"
#include "settings/MemoryProfile.h"
#include "ui/CMainFrame.h"

#include <QTemporaryDir>
#include <QTest>

namespace vude {

class StartupTests : public QObject {
    Q_OBJECT

private slots:
    void startsWithAnEmptyMainWindowAndWritesSettingsAtExit() {
        QTemporaryDir emptyLibraryFolder;
        MemoryProfile profile;
        profile.writeString("Settings\\Libraries", "LibPath",
                            emptyLibraryFolder.path().toStdString() + "/");
        profile.writeString("Settings\\Libraries", "IcoPath",
                            emptyLibraryFolder.path().toStdString() + "/");
        profile.writeInt("Settings\\Application", "DefaultZoom", 3);
        // The profile is declared before the application that uses it, so it outlives it, and it
        // is filled before initInstance() reads it.
        CVudeApp app(profile);

        QVERIFY(app.initInstance());
        QVERIFY(app.mainFrame() != nullptr);
        QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("Vude"));
        QVERIFY(QTest::qWaitForWindowExposed(app.mainFrame()));
        QCOMPARE(app.libraries().settings.getInt(Setting::DefaultZoom), 3);
        QCOMPARE(app.libraries().objectCount() + app.libraries().screenCount(), 0);

        app.libraries().settings.setString(Setting::LastSelObj, "BTN_OK");
        // Setting a value does not write it through: the key must be missing until exitInstance().
        QVERIFY(!profile.contains("Settings\\Application", "LastSelObj"));
        app.mainFrame()->close();
        QCOMPARE(app.exitInstance(), 0);
        QCOMPARE(profile.readString("Settings\\Application", "LastSelObj", ""),
                 std::string("BTN_OK"));
        QVERIFY(profile.contains("Settings\\Libraries", "LibPath"));
    }
};

static RegisterGuiTest<StartupTests> registration;

} // namespace vude

#include "StartupTests.moc"
