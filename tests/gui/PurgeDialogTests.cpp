/*
 * Tests the purge of library entries that nothing uses, mostly through the dialog's two lists:
 * entries move from the unreferenced list to the list to remove and back, and Purge deletes what
 * is in the second list after a confirmation. PlacingLibrary supplies used and unused objects
 * whose names are easy to confuse, and ShownPurge keeps the dialog open without blocking the test.
 * The last tests check that open screen windows follow a purge and that the menu commands open the
 * dialog in the right mode.
 */
#include "DialogDriving.h"
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "library/LibrarySet.h"
#include "library/PurgeUnused.h"
#include "ui/CPurgeDlg.h"
#include "ui/CommandIds.h"

#include <QListView>
#include <QPushButton>
#include <QTest>

namespace vude {

namespace {

// Read from the model row by row, so the order compared in the tests is the order shown.
QStringList shownTexts(const QListView& list) {
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        texts << list.model()->index(row, 0).data().toString();
    return texts;
}

// Selects every entry of the list as the user does, with the keyboard.
void selectAll(QListView& list) {
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
}

// An item view takes mouse events on its viewport, and visualRect() is in viewport coordinates. A
// plain click leaves just this row selected.
void clickRow(QListView& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualRect(list.model()->index(row, 0)).center());
}

// The purge dialog shown, not modal, so that a test can go on while it is open.
struct ShownPurge {
    // The dialog works on the libraries it is given, so they have to be declared before this
    // object. A failed QVERIFY leaves only the constructor, not the test.
    ShownPurge(LibrarySet& libraries, PurgeMode mode) : dialog(libraries, mode) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    QListView& unreferenced() { return child<QListView>(dialog, "unreferencedList"); }
    QListView& toRemove() { return child<QListView>(dialog, "toRemoveList"); }
    QPushButton& button(const char* name) { return child<QPushButton>(dialog, name); }
    void click(const char* name) { QTest::mouseClick(&button(name), Qt::LeftButton); }

    CPurgeDlg dialog;
};

// Objects that screens place and objects that none does: MAIN places A and BASE, the
// customisation MAIN:X places OTHER:X, and the nested screen placed under the name Z is
// a screen, not an object.
struct PlacingLibrary {
    // Of these seven objects A, BASE and OTHER:X are placed. That leaves BASE:C, m_lower, OTHER
    // and Z unused.
    PlacingLibrary() {
        for (const char* id : {"Z", "BASE", "A", "OTHER", "OTHER:X", "m_lower"})
            test::addObject(libraries, id);
        LibObject& customised = test::addObject(libraries, "BASE:C");
        // The link is made in both directions, parent and list of customisations, because the
        // purge of BASE:C has to take it out of BASE's list.
        customised.parent = test::objectsOf(libraries).find("BASE");
        test::objectsOf(libraries).find("BASE")->addCustomisation(&customised);
        LibScreen& main = test::addScreen(libraries, "MAIN");
        main.addItem("A", {0, 0}, KindObject, PriorityNormal);
        main.addItem("BASE", {1, 1}, KindObject, PriorityNormal);
        // The kind decides what the name refers to: this Z is the nested screen, so the object Z
        // remains unused.
        main.addItem("Z", {2, 2}, KindScreen, PriorityNormal);
        test::addScreen(libraries, "MAIN:X").addItem("OTHER:X", {0, 0}, KindObject, PriorityLow);
        test::addScreen(libraries, "Z");
    }

    LibrarySet libraries;
};

} // namespace

class PurgeDialogTests : public QObject {
    Q_OBJECT

private slots:
    // Placing BASE does not count as using BASE:C, nor does placing OTHER:X count for OTHER. The
    // expected order ignores case: by character code m_lower would come after Z.
    void objectsAreUsedOnlyWhenPlacedByTheirFullId() {
        PlacingLibrary library;
        ShownPurge purge(library.libraries, PurgeMode::Objects);
        QCOMPARE(purge.dialog.windowTitle(), QStringLiteral("Purge Unused Objects"));
        // Sorted as the list shows them, whatever the library's order or the letters' case.
        QCOMPARE(shownTexts(purge.unreferenced()),
                 QStringList({"BASE:C", "m_lower", "OTHER", "Z"}));
        QVERIFY(shownTexts(purge.toRemove()).isEmpty());
    }

    void eventsAreUsedOnlyWhenAnObjectRaisesThem() {
        LibrarySet libraries;
        for (const char* name : {"EV_C", "EV_A", "EV_B"})
            test::eventsOf(libraries).append(name, "");
        test::addObject(libraries, "BTN").event = "EV_B";
        // An event that an object raises but the library lacks must not turn up in the list, which
        // offers library entries only.
        test::addObject(libraries, "OTHER").event = "EV_NOT_IN_LIBRARY";
        ShownPurge purge(libraries, PurgeMode::Events);
        QCOMPARE(purge.dialog.windowTitle(), QStringLiteral("Purge Unused Events"));
        QCOMPARE(shownTexts(purge.unreferenced()), QStringList({"EV_A", "EV_C"}));
    }

    // The arrow buttons depend on a selection in their own list, while Purge depends on the list
    // to remove having entries, selected or not.
    void arrowsFollowTheSelectionsAndMovingEverythingBackDisablesPurge() {
        PlacingLibrary library;
        ShownPurge purge(library.libraries, PurgeMode::Objects);
        for (const char* name : {"addButton", "backButton", "purgeButton"})
            QVERIFY(!purge.button(name).isEnabled());

        selectAll(purge.unreferenced());
        QVERIFY(purge.button("addButton").isEnabled());
        purge.click("addButton");
        QVERIFY(shownTexts(purge.unreferenced()).isEmpty());
        QCOMPARE(shownTexts(purge.toRemove()), QStringList({"BASE:C", "m_lower", "OTHER", "Z"}));
        // The move emptied the list, so no selection is left for the add arrow to act on.
        QVERIFY(!purge.button("addButton").isEnabled());
        QVERIFY(purge.button("purgeButton").isEnabled());

        // One entry back: the list stays sorted and purging still has entries to remove.
        clickRow(purge.toRemove(), 1);
        QVERIFY(purge.button("backButton").isEnabled());
        purge.click("backButton");
        QCOMPARE(shownTexts(purge.unreferenced()), QStringList({"m_lower"}));
        QVERIFY(purge.button("purgeButton").isEnabled());

        // BASE:C, OTHER and Z are still there; moving all three back empties the list and disables
        // Purge.
        selectAll(purge.toRemove());
        purge.click("backButton");
        QCOMPARE(shownTexts(purge.unreferenced()),
                 QStringList({"BASE:C", "m_lower", "OTHER", "Z"}));
        QVERIFY(!purge.button("backButton").isEnabled());
        QVERIFY(!purge.button("purgeButton").isEnabled());
    }

    // The list to remove is BASE:C, m_lower, OTHER, Z, so row 2 is OTHER. Moving it back leaves
    // three entries to purge and one that must survive.
    void purgeRemovesEveryEntryToRemoveOnlyWhenConfirmed() {
        PlacingLibrary library;
        LibrarySet& libraries = library.libraries;
        ShownPurge purge(libraries, PurgeMode::Objects);
        selectAll(purge.unreferenced());
        purge.click("addButton");
        clickRow(purge.toRemove(), 2); // OTHER stays
        purge.click("backButton");
        // Only the first entry is selected; the whole list goes.
        clickRow(purge.toRemove(), 0);

        {
            // The block ends these scripted answers before the ones with Yes are set up.
            test::ScriptedMessages messages({MessageAnswer::No});
            purge.click("purgeButton");
            QCOMPARE(messages.shown.size(), std::size_t(1));
            QCOMPARE(messages.shown[0].text,
                     std::string("Confirm: Remove the selected items from the library?"));
            QCOMPARE(messages.shown[0].kind, int(MessagePlainQuestion));
        }
        QCOMPARE(shownTexts(purge.toRemove()), QStringList({"BASE:C", "m_lower", "Z"}));
        // After a No all seven objects are still there and the list to remove is as it was, so the
        // same purge can be tried again.
        QCOMPARE(libraries.objectCount(), 7);
        QVERIFY(!libraries.modified);

        const test::ScriptedMessages yes({MessageAnswer::Yes});
        purge.click("purgeButton");
        QVERIFY(shownTexts(purge.toRemove()).isEmpty());
        QCOMPARE(shownTexts(purge.unreferenced()), QStringList({"OTHER"}));
        QVERIFY(!purge.button("purgeButton").isEnabled());
        QVERIFY(!purge.button("backButton").isEnabled());
        QVERIFY(libraries.modified);
        for (const char* gone : {"BASE:C", "m_lower", "Z"})
            QVERIFY(!libraries.objects().find(gone));
        // A customisation leaves its default definition's list as it goes.
        QVERIFY(libraries.objects().find("BASE")->customisations.empty());
        // Three of the seven are gone; A, BASE, OTHER and OTHER:X remain.
        QCOMPARE(libraries.objectCount(), 4);
    }

    // The purge tells the libraries' listener: every screen window shows the libraries as
    // they are afterwards (here, two screens that grew without a word to the windows).
    void purgeUpdatesEveryOpenScreenWindow() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        LibrarySet& libraries = designer.libraries();
        test::addObject(libraries, "UNUSED");
        LibScreen* screens[] = {&test::addScreen(libraries, "MAIN", 20, 10),
                                &test::addScreen(libraries, "OTHER", 20, 10)};
        CVudeView* windows[] = {designer.open("MAIN"), designer.open("OTHER")};
        QVERIFY(windows[0] && windows[1]);
        // The width is changed directly after the windows were opened, so they still draw the old
        // size until something tells them to update.
        for (LibScreen* screen : screens)
            screen->width = 30;
        // Heard once, by the windows' listener, which updates each window.
        int heard = 0;
        // Installing a listener hands back the one before it, which the wrapper needs in order to
        // pass each change on; without that the windows would hear nothing.
        LibrarySet::ChangeListener windowsListener = libraries.installChangeListener(nullptr);
        libraries.installChangeListener([&](const LibraryChange& change) {
            ++heard;
            windowsListener(change);
        });
        purgeEntries(libraries, PurgeMode::Objects, {"UNUSED"});
        QVERIFY(!libraries.objects().find("UNUSED"));
        // One purge gives one notice, however many windows are open.
        QCOMPARE(heard, 1);
        for (CVudeView* window : windows)
            QCOMPARE(window->pixelMatrix().width, 30u);
        // The wrapper refers to locals of this test, while the designer, declared first, outlives
        // them; so the windows' own listener goes back in.
        libraries.installChangeListener(std::move(windowsListener));
    }

    void fileMenuOpensThePurgeInEachMode() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        for (const auto& [command, caption] : {std::pair{ID_PURGE_OBJECTS, "Purge Unused Objects"},
                                               std::pair{ID_PURGE_EVENTS, "Purge Unused Events"}}) {
            // No screen is open at this point, so purging must be available without one.
            QVERIFY(designer.enabled(command));
            QString shown;
            // Arranged before the command is triggered, because trigger() returns only when the
            // modal dialog closes. If no dialog appeared, shown would stay empty and the
            // comparison would fail.
            whenModal([&](QDialog& dialog) {
                shown = dialog.windowTitle();
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            designer.action(command)->trigger();
            QCOMPARE(shown, QString::fromLatin1(caption));
        }
    }
};

static RegisterGuiTest<PurgeDialogTests> registration;

} // namespace vude

#include "PurgeDialogTests.moc"
