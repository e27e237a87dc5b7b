/*
 * Drives the customisations dialog by mouse and keyboard on a small library built by the test, and
 * checks what it lists and what it leaves in the library and the open windows. Each test starts a
 * CustomisingDesigner of its own, since the dialog changes the library. customise() opens a
 * screen, queues the test's interaction and triggers the command, so the interaction runs while
 * the dialog is open and the code after customise() sees the result. Answers for the New ID dialog
 * must be in dialogs.newIdAnswers before that call.
 */
#include "DialogDriving.h"
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "TestLibrary.h"
#include "library/LibrarySet.h"
#include "ui/CCustomisationsDlg.h"
#include "ui/CommandIds.h"
#include "ui/LibraryWidgetDialogs.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace vude {

namespace {

// Texts are read from the top row down, so comparing them checks the order as well as the content.
QStringList listed(QDialog& dialog) {
    QStringList texts;
    auto& list = child<QListWidget>(dialog, "customisationList");
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// The click goes to the viewport, because that is where an item view takes mouse events and what
// visualItemRect() measures from. Rows count from 0: in the starting list of Default, A and B, row
// 2 is B. The row must exist.
void select(QDialog& dialog, int row) {
    auto& list = child<QListWidget>(dialog, "customisationList");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(row)).center());
}

// A disabled button ignores the click, so the button has to be enabled for this to have an effect.
void click(QDialog& dialog, const char* button) {
    QTest::mouseClick(&child<QPushButton>(dialog, button), Qt::LeftButton);
}

bool enabled(QDialog& dialog, const char* button) {
    return child<QPushButton>(dialog, button).isEnabled();
}

// The designer on a library where MAIN places object A and has customisations MAIN:A and
// MAIN:B, and OTHER places the screens MAIN and MAIN:A. The customisations dialog is the
// real one; every other dialog is scripted.
struct CustomisingDesigner : test::FreshDesigner {
    // Starts the designer, which loads the empty library folder, then adds the records.
    bool start() {
        if (!FreshDesigner::start())
            return false;
        LibrarySet& libraries = app.libraries();
        test::addObject(libraries, "A");
        // The test for adding a customisation expects these same values in the copy: 8 by 6, A at
        // {1, 2} with PriorityHigh, Landscape and fullScreen 0. Change them together.
        LibScreen& main = test::addScreen(libraries, "MAIN", 8, 6);
        main.addItem("A", {1, 2}, KindObject, PriorityHigh);
        main.orientation = Landscape;
        main.fullScreen = 0;
        // Each customisation is a screen of the library under its full id, and MAIN holds a
        // pointer to it. The order here is the order in which the dialog lists them.
        for (const char* id : {"MAIN:A", "MAIN:B"})
            main.addCustomisation(&test::addScreen(libraries, id, 8, 6));
        LibScreen& other = test::addScreen(libraries, "OTHER", 8, 8);
        // OTHER places both the customisation and its default screen, so that removing MAIN:A can
        // be seen to leave the placement of MAIN alone.
        other.addItem("MAIN:A", {0, 0}, KindScreen, PriorityNormal);
        other.addItem("MAIN", {0, 0}, KindScreen, PriorityNormal);

        LibraryDialogHandlers real;
        addLibraryWidgetDialogs(real);
        // Installing an empty set hands back the handlers in place, the scripted ones. Only the
        // customisations entry is exchanged for the real one before the set is installed again.
        LibraryDialogHandlers handlers = installLibraryDialogHandlers({});
        handlers.customisations = real.customisations;
        installLibraryDialogHandlers(std::move(handlers));
        return true;
    }

    // Runs Customisations from a window on `screenId` with `interact` on the dialog.
    void customise(const std::string& screenId, std::function<void(QDialog&)> interact) {
        // A failing QVERIFY returns from customise() only; the calling test is marked as failed
        // but carries on with its next line.
        QVERIFY(open(screenId));
        // Queued before the trigger, because the command runs the dialog's event loop and the
        // interaction has to be waiting when that loop starts.
        whenModal(std::move(interact));
        action(ID_CUSTOMISATIONS)->trigger();
    }
};

} // namespace

class CustomisationsDialogTests : public QObject {
    Q_OBJECT

private slots:
    // Opened from the customisation MAIN:A, the dialog still works on MAIN: the caption names it,
    // "Default" stands for it, and the others are listed without the "MAIN:" in front.
    void listsTheDefaultScreensCustomisationsFromAnyOfThem() {
        CustomisingDesigner designer;
        QVERIFY(designer.start());
        designer.customise("MAIN:A", [](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("MAIN Customisations"));
            QCOMPARE(listed(dialog), QStringList({"Default", "A", "B"}));
            // No row is chosen when the dialog opens, so neither button has anything to act on.
            QVERIFY(!enabled(dialog, "openButton") && !enabled(dialog, "removeButton"));
            select(dialog, 0);
            QVERIFY(enabled(dialog, "openButton"));
            QVERIFY(!enabled(dialog, "removeButton")); // the default screen stays
            select(dialog, 2);
            QVERIFY(enabled(dialog, "removeButton"));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    }

    void addCopiesThePlacementsOfTheDefaultScreenAsTheyAreNow() {
        CustomisingDesigner designer;
        QVERIFY(designer.start());
        LibrarySet& libraries = designer.libraries();
        // Only the part after the colon is answered: "NEW" becomes the screen MAIN:NEW.
        designer.dialogs.newIdAnswers = {std::string("NEW")};
        designer.customise("MAIN", [](QDialog& dialog) {
            click(dialog, "addButton");
            QCOMPARE(listed(dialog), QStringList({"Default", "A", "B", "NEW"}));
            click(dialog, "closeButton");
        });
        QCOMPARE(designer.dialogs.newIdShown.at(0).caption, std::string("New Customisation Id"));
        QCOMPARE(designer.dialogs.newIdShown.at(0).text, std::string());

        // Taken through screensOf() for a reference that can be changed, as MAIN gets another item
        // at the end of the test.
        LibScreen& main = *test::screensOf(libraries).find("MAIN");
        const LibScreen* added = libraries.screens().find("MAIN:NEW");
        QVERIFY(added);
        // Addresses are compared here: MAIN's list must point at the library's own record, added
        // at the end, and that record must point back at MAIN.
        QCOMPARE(main.customisations.back(), added);
        QCOMPARE(added->parent, &main);
        QCOMPARE(added->width, 8);
        QCOMPARE(added->height, 6);
        // QCOMPARE wants both sides of one type, so the enumerator is cast to the type of the
        // field.
        QCOMPARE(added->orientation, std::int32_t(Landscape));
        QCOMPARE(added->fullScreen, std::uint8_t(0));
        QCOMPARE(added->items.count(), 1);
        const ScreenItem& copy = *added->items.begin();
        QCOMPARE(copy.id, std::string("A"));
        QCOMPARE(copy.location, (MatrixPoint{1, 2}));
        QCOMPARE(copy.priority, std::int32_t(PriorityHigh));
        QVERIFY(libraries.modified && libraries.screenFileNewFormat && libraries.newFormatOnSave);

        // MAIN now has two items while the customisation still has one, which shows that it owns
        // its items and does not follow later changes to MAIN.
        main.addItem("A", {5, 5}, KindObject, PriorityLow);
        QCOMPARE(added->items.count(), 1);
    }

    // Qt Test pairs this with the test of the same name without "_data", and runs that test once
    // for each row.
    void namesThatCannotBePartOfAFileNameAreRefused_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent folder") << QByteArray("..");
        QTest::newRow("separator") << QByteArray("A/B");
        QTest::newRow("control character") << QByteArray("A\tB");
    }

    void namesThatCannotBePartOfAFileNameAreRefused() {
        // The variable must have the name and type of the column added above.
        QFETCH(QByteArray, name);
        CustomisingDesigner designer;
        QVERIFY(designer.start());
        designer.dialogs.newIdAnswers = {name.toStdString()};
        const int screens = designer.libraries().screenCount();
        designer.customise("MAIN", [](QDialog& dialog) {
            click(dialog, "addButton");
            QCOMPARE(listed(dialog), QStringList({"Default", "A", "B"}));
            click(dialog, "closeButton");
        });
        // Only the start of the message is compared. The text before the name, up to and including
        // the opening quote, is 8 characters, so for A/B the first 8 + 3 = 11 are taken.
        QCOMPARE(designer.messages.texts().at(0).substr(0, 8 + name.size()),
                 "Error: \"" + name.toStdString());
        QCOMPARE(designer.libraries().screenCount(), screens);
        QCOMPARE(designer.libraries().screens().find("MAIN")->customisations.size(),
                 std::size_t(2));
    }

    void aNameTheScreenHasAlreadyIsRefused() {
        CustomisingDesigner designer;
        QVERIFY(designer.start());
        designer.dialogs.newIdAnswers = {std::string("B")};
        const int screens = designer.libraries().screenCount();
        designer.customise("MAIN", [](QDialog& dialog) {
            click(dialog, "addButton");
            QCOMPARE(listed(dialog), QStringList({"Default", "A", "B"}));
            click(dialog, "closeButton");
        });
        // The whole list is compared, so a second message would fail the test too.
        QCOMPARE(designer.messages.texts(),
                 std::vector<std::string>{"Error: Screen MAIN already has the customisation B."});
        QCOMPARE(designer.libraries().screenCount(), screens);
    }

    void removeTakesEveryPlacementOfTheCustomisationAndClosesItsWindow() {
        CustomisingDesigner designer;
        QVERIFY(designer.start());
        LibrarySet& libraries = designer.libraries();
        // With the window on MAIN that customise() opens, three windows are open. Removing MAIN:A
        // closes its own, which leaves the two expected at the end.
        QVERIFY(designer.open("MAIN:A"));
        QVERIFY(designer.open("OTHER"));
        designer.customise("MAIN", [](QDialog& dialog) {
            select(dialog, 1);
            click(dialog, "removeButton");
            QCOMPARE(listed(dialog), QStringList({"Default", "B"}));
            // Removing the chosen row leaves no row chosen, so B is not removed by a second click.
            QVERIFY(!enabled(dialog, "openButton") && !enabled(dialog, "removeButton"));
            click(dialog, "closeButton");
        });
        QVERIFY(!libraries.screens().find("MAIN:A"));
        QCOMPARE(libraries.screens().find("MAIN")->customisations.size(), std::size_t(1));
        const LibScreen& other = *libraries.screens().find("OTHER");
        QCOMPARE(other.items.count(), 1);
        QCOMPARE(other.items.begin()->id, std::string("MAIN"));
        QVERIFY(libraries.modified);
        // OTHER and MAIN stay; the windows follow once the dialog has closed.
        QTRY_COMPARE(designer.openWindows(), 2);
    }

    void openShowsTheChosenScreenOnceTheDialogHasClosed() {
        CustomisingDesigner designer;
        QVERIFY(designer.start());
        designer.customise("MAIN:A", [](QDialog& dialog) {
            // Row 2 is MAIN:B. The Open button must close the dialog itself, since whenModal()
            // fails the test if it is still visible afterwards.
            select(dialog, 2);
            click(dialog, "openButton");
        });
        // One window is MAIN:A, opened by customise(), and the other is MAIN:B, opened from the
        // dialog.
        QCOMPARE(designer.openWindows(), 2);
        QCOMPARE(designer.frame()->activeDocument()->title(), QStringLiteral("MAIN:B"));
        designer.customise("MAIN:B", [](QDialog& dialog) {
            select(dialog, 0);
            // Return opens the chosen row just as the Open button does.
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QCOMPARE(designer.frame()->activeDocument()->title(), QStringLiteral("MAIN"));
    }
};

// Being static, the object is private to this file, so other test files in the namespace can use
// the same name.
static RegisterGuiTest<CustomisationsDialogTests> registration;

} // namespace vude

#include "CustomisationsDialogTests.moc"
