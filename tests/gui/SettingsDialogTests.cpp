/*
 * Drives the settings dialog and the Options command with simulated clicks and keys, then checks
 * what reaches the stored settings. SettingsDialogTests shows the dialog by itself over a fresh
 * LibrarySet: starting settings go in first, show() follows, widgets are found by their object
 * names, and OK writes the fields back. OptionsCommandTests triggers the command in a running
 * designer, where the dialog is modal, so the driving code must be handed to whenModal before the
 * trigger. The .moc include at the end is needed because the Q_OBJECT classes are declared in a
 * .cpp file.
 */
#include "DialogDriving.h"
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "library/LibrarySet.h"
#include "ui/CSettingsDlg.h"
#include "ui/CommandIds.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

namespace vude {

namespace {

// The settings dialog shown, not modal, over libraries of its own.
struct ShownSettings {
    // The dialog is built over libraries, so libraries must stay declared before dialog: members
    // are built in the order of declaration and destroyed in reverse. screenOpen has to be set
    // before show(), as the tests expect the locked fields to be in place once the window is up.
    explicit ShownSettings(bool screenOpen = false) : dialog(libraries) {
        dialog.screenOpen = screenOpen;
    }

    // A failing QVERIFY returns from show() alone. The failure is recorded, but the calling test
    // goes on with its next line.
    void show() {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    QLineEdit& edit(const char* name) { return child<QLineEdit>(dialog, name); }
    QCheckBox& box(const char* name) { return child<QCheckBox>(dialog, name); }
    QRadioButton& radio(const char* name) { return child<QRadioButton>(dialog, name); }
    void click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    // Looks for a QAbstractButton, so one call serves push buttons and check boxes alike.
    void click(const char* button) { click(child<QAbstractButton>(dialog, button)); }

    // Replaces the text of an edit by typing.
    void type(const char* name, const QString& text) {
        // Deleting the selected text first means that an empty `text` really leaves the field
        // empty. Keys are used because setText would not emit textEdited and would pass by a
        // validator, so the dialog would not see what a user's typing causes.
        QLineEdit& field = edit(name);
        field.setFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, text);
    }

    std::string stored(Setting::Index setting) const {
        return libraries.settings.getString(setting);
    }
    int storedInt(Setting::Index setting) const { return libraries.settings.getInt(setting); }

    LibrarySet libraries;
    CSettingsDlg dialog;
    // messages gathers the texts of the message boxes. dialogs holds the answers for the file
    // dialogs in openFileAnswers and records what each was opened with in openFileShown.
    test::ScriptedMessages messages;
    test::ScriptedDialogs dialogs;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name without that ending. Each test builds its own ShownSettings, so no setting
// carries over to the next.
class SettingsDialogTests : public QObject {
    Q_OBJECT

private slots:
    // Three cases in one pass: "/projects/lib" gains a separator, an empty field becomes "/"
    // alone, and "/out/", which is not touched, does not get a second one.
    void foldersAreStoredWithOneFinalSeparator() {
        ShownSettings settings;
        settings.libraries.settings.setString(Setting::ObjOutPath, "/out/");
        settings.show();
        settings.type("LibPath", "/projects/lib");
        settings.type("IcoPath", "");
        settings.click("okButton");
        QVERIFY(!settings.dialog.isVisible());
        QCOMPARE(settings.stored(Setting::LibPath), std::string("/projects/lib/"));
        QCOMPARE(settings.stored(Setting::IcoPath), std::string("/"));
        QCOMPARE(settings.stored(Setting::ObjOutPath), std::string("/out/"));
    }

    void browsingTakesTheFolderOfTheFilePicked() {
        ShownSettings settings;
        settings.libraries.settings.setString(Setting::LibPath, "/old/lib/");
        // The answers are used up in order, one for each browse click. The nullopt stands for a
        // dialog that was cancelled.
        settings.dialogs.openFileAnswers = {std::string("/data/project/vude_lib.dat"),
                                            std::string("/data/out/obj_labels.h"), std::nullopt};
        settings.show();
        settings.click("LibPathBrowse");
        // Browsing cuts the file name and the separator before it from the picked path. The
        // separator comes back when OK stores the folder, as "/data/project/" below shows.
        QCOMPARE(settings.edit("LibPath").text(), QStringLiteral("/data/project"));
        // The name is typed before the browse because the filter and the file name offered for the
        // objects header are taken from this field, although OK has not stored it yet.
        settings.type("fileObjEnu", "obj_labels.h");
        settings.click("ObjOutPathBrowse");
        settings.click("EvtOutPathBrowse"); // cancelled: the field stays
        // Read from the field and not written out here, so the test does not depend on the default
        // folder for events.
        const std::string eventsFolder = settings.edit("EvtOutPath").text().toStdString();

        const auto& shown = settings.dialogs.openFileShown;
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[0].filter, std::string("VUDE Library (vude_lib.dat)"));
        QCOMPARE(shown[0].folder, std::string("/old/lib/"));
        QCOMPARE(shown[0].fileName, std::string("vude_lib.dat"));
        QCOMPARE(shown[1].filter, std::string("Objects Header (obj_labels.h)"));
        QCOMPARE(shown[1].fileName, std::string("obj_labels.h"));
        // Compares just the 14 characters of "Events Header ", which leaves the file name in the
        // brackets open.
        QCOMPARE(shown[2].filter.substr(0, 14), std::string("Events Header "));

        settings.click("okButton");
        QCOMPARE(settings.stored(Setting::LibPath), std::string("/data/project/"));
        QCOMPARE(settings.stored(Setting::ObjOutPath), std::string("/data/out/"));
        QCOMPARE(settings.stored(Setting::EvtOutPath), eventsFolder);
    }

    // A name that is not UTF-8 shows with replacement characters; a field left as shown
    // keeps the setting's bytes, for OK and for the browse dialog alike.
    void namesThatAreNotUtf8KeepTheirBytesWhileLeftAsShown() {
        ShownSettings settings;
        // The byte E9 opens a three-byte sequence in UTF-8, and "/" or "." cannot continue it, so
        // both settings are invalid as UTF-8. Those characters also end the hex escape: a hex
        // digit straight after \xE9 would be read as part of it.
        settings.libraries.settings.setString(Setting::ObjOutPath, "/data/caf\xE9/");
        settings.libraries.settings.setString(Setting::fileObjEnu, "caf\xE9.h");
        settings.dialogs.openFileAnswers = {std::nullopt};
        settings.show();
        // The browse is answered with a cancel, so the fields stay as shown. The recorded folder
        // and name must hold the byte E9, which the visible text with its replacement character
        // could no longer supply.
        settings.click("ObjOutPathBrowse");
        const auto& shown = settings.dialogs.openFileShown;
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0].folder, std::string("/data/caf\xE9/"));
        QCOMPARE(shown[0].fileName, std::string("caf\xE9.h"));
        settings.click("okButton");
        QCOMPARE(settings.stored(Setting::ObjOutPath), std::string("/data/caf\xE9/"));
        QCOMPARE(settings.stored(Setting::fileObjEnu), std::string("caf\xE9.h"));
    }

    void withAScreenOpenOnlyTheOutputFoldersAndNamesChange() {
        ShownSettings settings(true);
        settings.show();
        QVERIFY(settings.edit("LibPath").isReadOnly());
        QVERIFY(settings.edit("IcoPath").isReadOnly());
        // The browse buttons need a check of their own: with the edit read-only but its button
        // enabled, picking a file could still replace the folder.
        QVERIFY(!child<QPushButton>(settings.dialog, "LibPathBrowse").isEnabled());
        QVERIFY(!child<QPushButton>(settings.dialog, "IcoPathBrowse").isEnabled());
        QVERIFY(!settings.edit("ObjOutPath").isReadOnly());
        QVERIFY(child<QPushButton>(settings.dialog, "EvtOutPathBrowse").isEnabled());
        QVERIFY(!settings.edit("fileScrAdr").isReadOnly());
    }

    void defaultZoomIsClampedAndMustBeANumber_data() {
        // A `stored` of -1 marks an entry that must be refused and is never a zoom. 40 comes down
        // to 16 and 0 goes up to 1, while 7 lies between the two limits and is kept.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("above the largest") << "40" << 16;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("in range") << "7" << 7;
        QTest::newRow("not a number") << "" << -1;
    }

    void defaultZoomIsClampedAndMustBeANumber() {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        ShownSettings settings;
        // Starts from 5, which no row expects as its result, so a stored value can be told from
        // one that was left alone.
        settings.libraries.settings.setInt(Setting::DefaultZoom, 5);
        settings.show();
        settings.type("defaultZoom", typed);
        settings.click("okButton");
        // After a refusal the dialog is still open, one message has been shown and the setting is
        // still 5. reject() then closes the dialog without storing.
        if (stored < 0) {
            QVERIFY(settings.dialog.isVisible());
            QCOMPARE(settings.messages.texts(),
                     std::vector<std::string>{"Please enter an integer."});
            QCOMPARE(settings.storedInt(Setting::DefaultZoom), 5);
            settings.dialog.reject();
            return;
        }
        QVERIFY(!settings.dialog.isVisible());
        QCOMPARE(settings.storedInt(Setting::DefaultZoom), stored);
    }

    void targetMatchingShowsAndStoresTheChosenTarget() {
        ShownSettings settings;
        // The setting is one more than the index in dialog.target: OK stores 2 for rx7c, whose
        // index is 1. The 3 set here lies above that and still selects rx7c, so OK brings it down
        // to 2. As no control was clicked, this change does not count as touching the icon
        // settings.
        settings.libraries.settings.setInt(Setting::MatchTarget, 3);
        settings.show();
        QVERIFY(settings.box("matchTarget").isChecked());
        QVERIFY(settings.radio("rx7c").isChecked());
        QVERIFY(!settings.radio("rx7").isChecked());
        QVERIFY(!settings.dialog.iconSettingsTouched);
        settings.click("okButton");
        QCOMPARE(settings.storedInt(Setting::MatchTarget), 2);
        QCOMPARE(settings.dialog.target, 1);
        QVERIFY(!settings.dialog.iconSettingsTouched);
    }

    void turningMatchingOffStoresNoneAndOnChoosesTheFirstTarget() {
        ShownSettings settings;
        // A stored 0 means that matching is off. Neither radio button is checked then, which is
        // why turning the box on has to choose one, and it takes rx7.
        settings.libraries.settings.setInt(Setting::MatchTarget, 0);
        settings.show();
        QVERIFY(!settings.radio("rx7").isEnabled());
        QVERIFY(!settings.radio("rx7").isChecked() && !settings.radio("rx7c").isChecked());
        settings.click("matchTarget");
        QVERIFY(settings.radio("rx7").isEnabled());
        QVERIFY(settings.radio("rx7").isChecked());
        QVERIFY(settings.dialog.iconSettingsTouched);
        // Picks the other target while the buttons are enabled. What is stored follows the box
        // first: with matching off, OK writes 0 even though rx7c still carries its mark.
        settings.click(settings.radio("rx7c"));
        settings.click("matchTarget"); // off again: the choice stays, disabled
        QVERIFY(settings.radio("rx7c").isChecked());
        QVERIFY(!settings.radio("rx7c").isEnabled());
        settings.click("okButton");
        QCOMPARE(settings.storedInt(Setting::MatchTarget), 0);
    }

    void placeholdersAreUpperCasedAndTheShortOnesLimited() {
        ShownSettings settings;
        settings.show();
        // Of the 35 letters typed, 30 reach the setting, as capitals.
        settings.type("DummyIcon", QString(35, QLatin1Char('i')));
        // Upper-casing changes the letters alone; the brackets, the blank and the asterisk pass
        // through.
        settings.type("UnionCast", "(void *)");
        settings.click("okButton");
        QCOMPARE(settings.stored(Setting::DummyIcon), std::string(30, 'I'));
        QCOMPARE(settings.stored(Setting::UnionCast), std::string("(VOID *)"));
    }

    void theFormatBoxesFollowTheLibrary() {
        ShownSettings settings;
        // With both flags true before show(), the newFormat box comes up checked and locked. OK
        // still takes its state, so storeNewFormat ends up true without a click.
        settings.libraries.screenFileNewFormat = true;
        settings.libraries.newFormatOnSave = true;
        settings.libraries.settings.setInt(Setting::LibFmtWarn, 1);
        settings.show();
        QVERIFY(!settings.box("newFormat").isEnabled());
        QVERIFY(settings.box("newFormat").isChecked());
        // LibFmtWarn was 1, so the box starts checked and this click clears it. OK then puts 0 in
        // the setting and false in dialog.warnOldFormat.
        settings.click("warnOldFormat");
        settings.click("okButton");
        QCOMPARE(settings.storedInt(Setting::LibFmtWarn), 0);
        QVERIFY(settings.dialog.storeNewFormat);
        QVERIFY(!settings.dialog.warnOldFormat);
    }

    void cancelChangesNoSetting() {
        ShownSettings settings;
        // Both values are read before the dialog is touched, so the test holds whatever defaults a
        // fresh LibrarySet brings.
        const std::string folder = settings.stored(Setting::LibPath);
        const int zoom = settings.storedInt(Setting::DefaultZoom);
        settings.show();
        settings.type("LibPath", "/elsewhere");
        settings.type("defaultZoom", "9");
        settings.click("cancelButton");
        QCOMPARE(settings.stored(Setting::LibPath), folder);
        QCOMPARE(settings.storedInt(Setting::DefaultZoom), zoom);
    }
};

static RegisterGuiTest<SettingsDialogTests> registration;

// The Options command around the dialog: what it asks first and what it loads again after.
class OptionsCommandTests : public QObject {
    Q_OBJECT

private slots:
    void withNoScreenOpenUnsavedChangesAreOfferedAndOtherwiseReloaded_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("answered No") << false;
        QTest::newRow("answered Yes") << true;
    }

    void withNoScreenOpenUnsavedChangesAreOfferedAndOtherwiseReloaded() {
        QFETCH(bool, save);
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        // The new object exists in memory alone, and markModified() makes the libraries count as
        // changed. That is what leads the command to ask about saving.
        test::addObject(designer.libraries(), "UNSAVED");
        designer.libraries().markModified();
        // Holds the answer for this row. The question arrives here and not in designer.messages,
        // so the checks below read this object.
        const test::ScriptedMessages messages({save ? MessageAnswer::Yes : MessageAnswer::No});
        std::size_t messagesBeforeDialog = 0;
        // Set up before trigger(), which does not return until the modal dialog has closed. The
        // count taken while the dialog is open must be 1, which proves that the question came
        // before the dialog and not after it.
        whenModal([&](QDialog& dialog) {
            messagesBeforeDialog = messages.shown.size();
            QVERIFY(!child<QLineEdit>(dialog, "LibPath").isReadOnly());
            auto& zoom = child<QLineEdit>(dialog, "defaultZoom");
            zoom.selectAll();
            QTest::keyClicks(&zoom, "12");
            QTest::mouseClick(&child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        });
        designer.action(ID_OPTIONS)->trigger();

        QCOMPARE(messagesBeforeDialog, std::size_t(1));
        QCOMPARE(messages.shown[0].text, std::string("Save changes to libraries?"));
        QCOMPARE(messages.shown[0].kind, int(MessagePlainQuestion));
        // Read again from the folder: what was saved is there, what was not has gone.
        QCOMPARE(designer.libraries().objects().find("UNSAVED") != nullptr, save);
        QVERIFY(!designer.libraries().modified);
        // Reads the profile and not the settings in memory, so the command itself must have
        // written the zoom. A missing key would give the fallback 0 and fail.
        QCOMPARE(designer.profile.readInt("Settings\\Application", "DefaultZoom", 0), 12);
    }

    void withAScreenOpenOnlyTouchedIconSettingsReload() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 8, 8);
        QVERIFY(designer.open("MAIN"));
        // This object serves as a probe: it is in no file, so reading the libraries again from the
        // folder would lose it and clear `modified`.
        test::addObject(designer.libraries(), "UNSAVED");
        designer.libraries().markModified();
        whenModal([](QDialog& dialog) {
            QVERIFY(child<QLineEdit>(dialog, "LibPath").isReadOnly());
            // Turning matching on touches the icon settings. The matchMode of 1 checked below
            // shows that the icons took up the first target, although the other libraries were
            // left alone.
            QTest::mouseClick(&child<QCheckBox>(dialog, "matchTarget"), Qt::LeftButton);
            QTest::mouseClick(&child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        });
        designer.action(ID_OPTIONS)->trigger();
        QVERIFY(designer.messages.shown.empty());
        QVERIFY(designer.libraries().objects().find("UNSAVED"));
        QVERIFY(designer.libraries().modified);
        QCOMPARE(designer.libraries().icons.matchMode, 1);
        QCOMPARE(designer.openWindows(), 1);
    }

    void theFormatBoxCountsOnlyWhileOldFormatsAreNotWarnedAbout_data() {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("newFormatOnSave");
        QTest::newRow("warning") << true << false;
        QTest::newRow("no warning") << false << true;
    }

    void theFormatBoxCountsOnlyWhileOldFormatsAreNotWarnedAbout() {
        QFETCH(bool, warn);
        QFETCH(bool, newFormatOnSave);
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 8, 8);
        QVERIFY(designer.open("MAIN"));
        whenModal([warn](QDialog& dialog) {
            auto& warnBox = child<QCheckBox>(dialog, "warnOldFormat");
            // Clicks only if the box differs from what the row wants, so the row works from either
            // starting state.
            if (warnBox.isChecked() != warn)
                QTest::mouseClick(&warnBox, Qt::LeftButton);
            // Both rows click this box once, yet newFormatOnSave becomes true only in the row
            // without the warning. While the warning is on, the click has no effect on the
            // libraries.
            QTest::mouseClick(&child<QCheckBox>(dialog, "newFormat"), Qt::LeftButton);
            QTest::mouseClick(&child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        });
        designer.action(ID_OPTIONS)->trigger();
        QCOMPARE(designer.libraries().newFormatOnSave, newFormatOnSave);
    }
};

// Needs a name other than `registration`, since both objects live in the same namespace.
static RegisterGuiTest<OptionsCommandTests> optionsRegistration;

} // namespace vude

#include "SettingsDialogTests.moc"
