/*
 * Plays mouse and keyboard editing on an open screen window and checks the marked pixels, the
 * selection, the item being dragged and the library records. MouseDesigner fills the library in
 * memory, opens the window and converts matrix pixels to view coordinates, so the tests can be
 * written in matrix pixels. Inserting, pasting and attaching an icon take two steps: the command
 * picks an item up to follow the mouse, and a later click drops it. The tests therefore also look
 * at the state in between. Three of them run at zoom 1 and again at zoom 3 with the view scrolled.
 */
#include "GuiTests.h"
#include "IconFolder.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "app/CVudeApp.h"
#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "settings/MemoryProfile.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QScrollBar>
#include <QTest>

namespace vude {

namespace {

// A designer with a window on screen MAIN (60 x 40) at the zoom given, scrolled by `scroll`
// device pixels when the zoom makes the matrix larger than the window. MAIN places object
// BOX (a 3 x 2 active region) at (10, 10) and DOT (one pixel) at (20, 5).
struct MouseDesigner {
    // The order here matters. The icon and the settings are in place before initInstance(), the
    // records are in the library before the window is opened on MAIN, and the view is scrolled
    // last, when its size is settled.
    MouseDesigner(int zoom, QPoint scroll) {
        icons.addIcon("ICON_WIDE", 10, 4, 0x000000);
        profile.writeString("Settings\\Libraries", "LibPath", icons.path());
        profile.writeString("Settings\\Libraries", "IcoPath", icons.path());
        profile.writeInt("Settings\\Application", "DefaultZoom", zoom);
        profile.writeInt("Settings\\Application", "ResizeOnZoom", 0);
        app.initInstance();
        LibObject& box = test::addObject(app.libraries(), "BOX");
        box.hasActiveRegion = 1;
        // The bottom right corner belongs to the region, so (0, 0) to (2, 1) is 3 x 2 pixels.
        box.activeBottomRight = {2, 1};
        LibObject& dot = test::addObject(app.libraries(), "DOT");
        dot.hasActiveRegion = 1;
        LibScreen& main = test::addScreen(app.libraries(), "MAIN", 60, 40);
        boxItem = main.addItem("BOX", {10, 10}, KindObject, PriorityNormal);
        dotItem = main.addItem("DOT", {20, 5}, KindObject, PriorityNormal);
        // A new window learns which screen to show from these two fields, so they are set before
        // createScreenWindow() is called.
        app.libraries().pendingNew = false;
        app.libraries().pendingScreenId = "MAIN";
        view = &app.mainFrame()->createScreenWindow()->frame().view();
        // At zoom 3 the matrix is 180 x 120 device pixels and does not fit in a window of this
        // size, which gives the scroll bars a range. At zoom 1 its 60 x 40 fit.
        view->GetDocument()->frame().resize(130, 100);
        // Lets the resize take effect first. A scroll bar cuts a value down to its present range,
        // so setting it too early could lose the scroll.
        QCoreApplication::processEvents();
        view->horizontalScrollBar()->setValue(scroll.x());
        view->verticalScrollBar()->setValue(scroll.y());
        // Reads back what the bars accepted, since at() has to work with the real offset. The
        // parameter hides the member, hence `this->`.
        this->scroll =
            QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    }

    // The middle of matrix pixel (x, y) in the view's client coordinates.
    QPoint at(int x, int y) const {
        // At zoom 3 scrolled by (12, 9), pixel (5, 4) gives (16, 13) - (12, 9) = (4, 4). Pixels
        // scrolled out of view come out negative, as (2, 3) does with (-5, 1). The offset is the
        // one noted by the constructor, so a test that scrolls again has to update `scroll`.
        const int zoom = view->pixelMatrix().zoom;
        return QPoint(x * zoom + zoom / 2, y * zoom + zoom / 2) - scroll;
    }

    QWidget* viewport() const { return view->viewport(); }

    // The second move lands on `to` itself, so the release adds no movement of its own. The move
    // halfway gives a band an intermediate size to redraw from.
    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mousePress(viewport(), button, {}, from);
        QTest::mouseMove(viewport(), (from + to) / 2);
        QTest::mouseMove(viewport(), to);
        QTest::mouseRelease(viewport(), button, {}, to);
    }

    // The tests run no idle pass between their steps, so the command states are brought up to date
    // by hand before the action is used.
    void run(int command) {
        app.mainFrame()->updateCommandUi();
        app.mainFrame()->action(command)->trigger();
    }

    bool enabled(int command) {
        app.mainFrame()->updateCommandUi();
        return app.mainFrame()->action(command)->isEnabled();
    }

    // Goes through the matrix row by row, so the points come sorted by y and then x, and expected
    // lists must have that order. With a width of 60, index 183 is the point (3, 3).
    std::vector<QPoint> marked() const {
        std::vector<QPoint> points;
        const PixelMatrix& matrix = view->pixelMatrix();
        for (std::uint32_t index = 0; index < matrix.pixels.size(); ++index)
            if (matrix.pixels[index].flags & PIXEL_MARKED)
                points.emplace_back(int(index % matrix.width), int(index / matrix.width));
        return points;
    }

    // Declared before the application, as are the profile and the scripts, so that they outlive
    // it.
    test::IconFolder icons; // the library folder too
    MemoryProfile profile;
    test::ScriptedMessages messages;
    test::ScriptedDialogs dialogs;
    // Takes the profile in its initialiser, so it has to stay below it.
    CVudeApp app{profile};
    // Belongs to the window and is not deleted here. It is null until the constructor has opened
    // that window.
    CVudeView* view = nullptr;
    QPoint scroll;
    // The ids that addItem() gave the two placements. Tests use them to select an item and to find
    // its record again.
    std::int16_t boxItem = NoItem;
    std::int16_t dotItem = NoItem;
};

// Called from the _data slots, which Qt Test runs to get the rows for the test of the same name.
// The scroll of (12, 9) is 4 and 3 whole pixels at zoom 3, so code that forgot the offset would
// hit a clearly different pixel.
void addZoomRows() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("zoom 1") << 1 << QPoint(0, 0);
    QTest::newRow("zoom 3, scrolled") << 3 << QPoint(12, 9);
}

} // namespace

// The slots each build their own MouseDesigner, with fresh records, scripts and window, so they
// can run in any order.
class ScreenEditingTests : public QObject {
    Q_OBJECT

private slots:
    void regionMarkerBandsMarkAndUnmark_data() { addZoomRows(); }
    void regionMarkerBandsMarkAndUnmark() {
        QFETCH(int, zoom);
        QFETCH(QPoint, scroll);
        MouseDesigner designer(zoom, scroll);
        // Fails early if the window was too large to scroll that far, before any result is blamed
        // on the marker.
        QCOMPARE(designer.scroll, scroll);
        designer.view->selectItem(designer.dotItem);
        // The constructor gave DOT an active region. It is taken off before the marker is chosen,
        // as the marker is used here on an object that has none.
        test::objectsOf(designer.app.libraries()).find("DOT")->hasActiveRegion = 0;
        QVERIFY(designer.enabled(ID_TOOL_REGION_MARKER));
        designer.run(ID_TOOL_REGION_MARKER);
        QCOMPARE(designer.view->pixelMatrix().tool, TOOL_REGION_MARKER);

        designer.drag(Qt::LeftButton, designer.at(2, 3), designer.at(5, 4));
        // Filled row by row, the order in which marked() returns its points.
        std::vector<QPoint> expected;
        for (int y = 3; y <= 4; ++y)
            for (int x = 2; x <= 5; ++x)
                expected.emplace_back(x, y);
        QCOMPARE(designer.marked(), expected); // the release pixel is one of them

        // The right button unmarks. Columns 2 and 3 are cleared in both rows, and columns 4 and 5
        // stay.
        designer.drag(Qt::RightButton, designer.at(2, 3), designer.at(3, 4));
        QCOMPARE(designer.marked(), std::vector<QPoint>({{4, 3}, {5, 3}, {4, 4}, {5, 4}}));

        // Up and to the left of the press: a band one device pixel wide and high.
        designer.drag(Qt::LeftButton, designer.at(8, 8), designer.at(6, 6));
        // The band marks (8, 8); the release marks the release pixel (6, 6).
        const std::vector<QPoint> marked = designer.marked();
        // Four pixels are left from before and two are new. A band stretched to the full square
        // from (6, 6) to (8, 8) would have added nine.
        QCOMPARE(marked.size(), std::size_t(6));
        QVERIFY(std::count(marked.begin(), marked.end(), QPoint(8, 8)) == 1);
        QVERIFY(std::count(marked.begin(), marked.end(), QPoint(6, 6)) == 1);
    }

    void selectionBandsMarkNothingAndTheReleaseSelects_data() { addZoomRows(); }
    void selectionBandsMarkNothingAndTheReleaseSelects() {
        QFETCH(int, zoom);
        QFETCH(QPoint, scroll);
        MouseDesigner designer(zoom, scroll);
        // Starts on an empty pixel and ends on BOX, which covers (10, 10) to (12, 11), so the
        // selection can come from the release alone.
        designer.drag(Qt::LeftButton, designer.at(2, 2), designer.at(11, 10));
        QVERIFY(designer.marked().empty());
        QCOMPARE(designer.view->pixelMatrix().selectedItem, designer.boxItem);
        QCOMPARE(designer.app.mainFrame()->paneText(105), QString()); // not updated yet
        designer.app.mainFrame()->updateCommandUi();
        QCOMPARE(designer.app.mainFrame()->paneText(105), QStringLiteral("O:   BOX"));

        // A right-button drag on an item draws a band and the release deselects.
        designer.drag(Qt::RightButton, designer.at(10, 10), designer.at(15, 12));
        QCOMPARE(designer.view->pixelMatrix().selectedItem, NoItem);
        // The item has not moved, so the drag with the right button was not taken as moving it.
        QCOMPARE(
            designer.app.libraries().screens().find("MAIN")->findItem(designer.boxItem)->location,
            (MatrixPoint{10, 10}));
    }

    void draggedItemsStopAtTheEdgeAndAreNotDroppedOutside_data() { addZoomRows(); }
    void draggedItemsStopAtTheEdgeAndAreNotDroppedOutside() {
        QFETCH(int, zoom);
        QFETCH(QPoint, scroll);
        MouseDesigner designer(zoom, scroll);
        // A reference to the record in the library, as `dropLocation` below is one to the view's
        // state. Both show the current values at each check.
        const LibScreen& main = *designer.app.libraries().screens().find("MAIN");
        const MatrixPoint before = main.findItem(designer.boxItem)->location;
        const MatrixPoint& dropLocation = designer.view->mouseState().dropLocation;
        // Cleared after the setup, so that the checks below speak of the drag alone.
        designer.app.libraries().modified = false;
        // The item is taken where the mouse first moves with the button held; its record
        // stays where it was until the drop.
        QTest::mousePress(designer.viewport(), Qt::LeftButton, {}, designer.at(11, 11));
        // The first move stays within pixel (11, 11): at zoom 3 it is one device pixel down, at
        // zoom 1 none. The item is thus held one pixel right of and below its corner at (10, 10),
        // and that offset applies to the positions that follow.
        QTest::mouseMove(designer.viewport(), designer.at(11, 11) + QPoint(0, zoom / 2));
        QTest::mouseMove(designer.viewport(), designer.at(12, 11));
        // (12, 11) less the offset of (1, 1).
        QCOMPARE(dropLocation, (MatrixPoint{11, 10}));
        QTest::mouseMove(designer.viewport(), designer.at(0, 0)); // would put it at (-1, -1)
        // A position off the screen is refused as a whole, and the last good one stays.
        QCOMPARE(dropLocation, (MatrixPoint{11, 10}));
        QTest::mouseMove(designer.viewport(), designer.at(1, 2));
        QCOMPARE(dropLocation, (MatrixPoint{0, 1}));
        QCOMPARE(main.findItem(designer.boxItem)->location, before);
        QVERIFY(!designer.app.libraries().modified);

        // Left of and above the matrix in both rows: (-5, -5) at zoom 1 and (-28, -13) at zoom 3.
        const QPoint outside = designer.at(0, 0) - QPoint(designer.scroll.x() + 5, 5);
        QTest::mouseRelease(designer.viewport(), Qt::LeftButton, {}, outside);
        QCOMPARE(designer.view->mouseState().dragMode, DRAG_ITEM); // still following
        QVERIFY(!designer.app.libraries().modified);

        // The item goes on following without a button, and the next click drops it at (5, 6) less
        // (1, 1), which is (4, 5).
        QTest::mouseMove(designer.viewport(), designer.at(5, 6)); // no button held
        QTest::mousePress(designer.viewport(), Qt::LeftButton, {}, designer.at(5, 6));
        QTest::mouseRelease(designer.viewport(), Qt::LeftButton, {}, designer.at(5, 6));
        QCOMPARE(designer.view->mouseState().dragMode, DRAG_NONE);
        QCOMPARE(main.findItem(designer.boxItem)->location, (MatrixPoint{4, 5}));
        QCOMPARE(designer.view->pixelMatrix().selectedItem, designer.boxItem);
        QVERIFY(designer.app.libraries().modified);
    }

    void nextAndPreviousWalkTheItemsAndTabReachesThem() {
        MouseDesigner designer(1, {});
        designer.app.mainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(designer.app.mainFrame()));
        designer.view->setFocus();
        // With nothing selected, Tab starts at BOX, the item placed first. DOT stands higher on
        // the screen, so the order is not that of position.
        QTest::keyClick(designer.view, Qt::Key_Tab);
        QCOMPARE(designer.view->pixelMatrix().selectedItem, designer.boxItem);
        QTest::keyClick(designer.view, Qt::Key_Tab);
        QCOMPARE(designer.view->pixelMatrix().selectedItem, designer.dotItem);
        QTest::keyClick(designer.view, Qt::Key_Tab);
        QCOMPARE(designer.view->pixelMatrix().selectedItem, designer.boxItem); // round again
        designer.view->selectItem(NoItem);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab.
        QTest::keyClick(designer.view, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(designer.view->pixelMatrix().selectedItem, designer.dotItem); // the last

        // Prepares BOX for the marker. While the marker is the tool, stepping through the items is
        // switched off, and Escape goes back to selecting.
        test::objectsOf(designer.app.libraries()).find("BOX")->hasActiveRegion = 0;
        designer.view->selectItem(designer.boxItem);
        designer.run(ID_TOOL_REGION_MARKER);
        QVERIFY(!designer.enabled(ID_NEXT_OBJECT));
        QVERIFY(!designer.enabled(ID_PREVIOUS_OBJECT));
        QTest::keyClick(designer.view, Qt::Key_Escape);
        QCOMPARE(designer.view->pixelMatrix().tool, TOOL_SELECTION);
        test::screensOf(designer.app.libraries()).find("MAIN")->removeAllItems();
        // The items were removed behind the window's back, so it has to be told before its
        // commands can notice that nothing is left to step through.
        designer.app.libraries().notifyChanged(LibraryChange::allRecords("Changed by the test"));
        QVERIFY(!designer.enabled(ID_NEXT_OBJECT));
    }

    void aPlacedObjectWiderThanTheScreenGrowsIt() {
        MouseDesigner designer(1, {});
        LibObject& wide = test::addObject(designer.app.libraries(), "WIDE");
        wide.hasActiveRegion = 1;
        // Columns 0 to 69 make the object 70 wide, ten more than the screen.
        wide.activeBottomRight = {69, 0};
        designer.dialogs.choiceAnswers = {std::string("WIDE")};
        designer.run(ID_INSERT_OBJECT);
        QCOMPARE(designer.dialogs.choiceCaptions.back(), std::string("Select Library Object"));
        // Only the picture grows while the item is being placed.
        QCOMPARE(designer.app.libraries().screens().find("MAIN")->width, 60);
        QCOMPARE(designer.view->pixelMatrix().width, 70u);
        QCOMPARE(designer.view->mouseState().dragMode, DRAG_ITEM);
        QTest::keyClick(designer.view, Qt::Key_Escape); // the new item goes again
        QCOMPARE(designer.view->pixelMatrix().width, 60u);
        // BOX and DOT. The item that was being placed has left no record and no unsaved change.
        QCOMPARE(designer.app.libraries().screens().find("MAIN")->items.count(), 2);
        QVERIFY(!designer.app.libraries().modified);

        designer.dialogs.choiceAnswers = {std::string("WIDE")};
        designer.run(ID_INSERT_OBJECT);
        QTest::mouseMove(designer.viewport(), designer.at(5, 20));
        QTest::mouseClick(designer.viewport(), Qt::LeftButton, {}, designer.at(5, 20));
        // The mouse is at x 5 on the drop, yet the screen becomes 70 wide and not 75: the object's
        // own width decides.
        QCOMPARE(designer.app.libraries().screens().find("MAIN")->width, 70);
        QCOMPARE(designer.app.libraries().screens().find("MAIN")->items.count(), 3);
        QCOMPARE(designer.view->pixelMatrix().width, 70u);
    }

    // A new object shows its icon under the outline while it follows the mouse, and only
    // then.
    void aNewObjectShowsItsPictureWhileItFollowsTheMouse() {
        MouseDesigner designer(3, {});
        test::addObject(designer.app.libraries(), "FRAMED").iconId = "ICON_WIDE";
        // Taken before the command, to show later that the black pixels were not there already.
        const QImage before = designer.viewport()->grab().toImage();
        designer.dialogs.choiceAnswers = {std::string("FRAMED")};
        designer.run(ID_INSERT_OBJECT);
        QTest::mouseMove(designer.viewport(), designer.at(3, 5));
        QTest::mouseMove(designer.viewport(), designer.at(4, 6));
        // A copy, because the item stays put from here on. The pixels are looked up from where the
        // item is and not from where the mouse is.
        const MatrixPoint drop = designer.view->mouseState().dropLocation;
        // Takes x and y from the item's corner and reads the middle of the magnified pixel, away
        // from its edges.
        const auto shownAt = [&](const QImage& shown, int x, int y) {
            return shown.pixelColor(designer.at(int(drop.x) + x, int(drop.y) + y));
        };
        // Grabs the viewport and not the matrix, as the question is what the user sees while the
        // item is being placed.
        const QImage placing = designer.viewport()->grab().toImage();
        // Inside the icon's 10 x 4 pixels, clear of the outline on its border: its black.
        for (int x = 1; x < 9; ++x)
            for (int y = 1; y < 3; ++y) {
                QCOMPARE(shownAt(before, x, y), QColor(Qt::white));
                QCOMPARE(shownAt(placing, x, y), QColor(Qt::black));
            }
        // Column 12 is beyond the icon's last column, 9.
        QCOMPARE(shownAt(placing, 12, 1), QColor(Qt::white)); // beside it, the screen
        QTest::keyClick(designer.view, Qt::Key_Escape);
        // Inside the icon again. Once the placing is called off the pixel is white, so the picture
        // did not stay behind.
        QCOMPARE(shownAt(designer.viewport()->grab().toImage(), 4, 1), QColor(Qt::white));
    }

    void pasteCopyNamesTheCopyOrTakesItBack() {
        // The second round queues no answer, which stands for cancelling the dialog that asks for
        // the name.
        for (const bool named : {true, false}) {
            MouseDesigner designer(1, {});
            designer.view->selectItem(designer.boxItem);
            designer.run(ID_EDIT_COPY);
            QVERIFY(designer.enabled(ID_EDIT_PASTE));
            designer.run(ID_EDIT_PASTE);
            // The copy joins the library only once it has a name.
            QCOMPARE(designer.app.libraries().objectCount(), 2);
            if (named)
                designer.dialogs.objectPropertiesAnswers = {
                    test::ScriptedDialogs::ObjectPropertiesAnswer{"BTN2", "", "", "P", 1}};
            QTest::mouseMove(designer.viewport(), designer.at(30, 20));
            QTest::mouseClick(designer.viewport(), Qt::LeftButton, {}, designer.at(30, 20));
            // DEFAULT_ID must be gone in both rounds: replaced by BTN2 when the copy was named,
            // dropped with the copy when it was not.
            QVERIFY(!designer.app.libraries().objects().find("DEFAULT_ID"));
            QCOMPARE(designer.app.libraries().objects().find("BTN2") != nullptr, named);
            QCOMPARE(designer.app.libraries().screens().find("MAIN")->items.count(), named ? 3 : 2);
            QCOMPARE(designer.view->pixelMatrix().tool, TOOL_SELECTION);
        }
    }

    void pasteCopyIsOnlyForObjectsAndInsertScreenRefusesCycles() {
        MouseDesigner designer(1, {});
        // OUTER already holds MAIN, which is what makes the insertion further down a cycle.
        LibScreen& outer = test::addScreen(designer.app.libraries(), "OUTER", 60, 40);
        outer.addItem("MAIN", {0, 0}, KindScreen, PriorityNormal);
        const std::int16_t nested = test::screensOf(designer.app.libraries())
                                        .find("MAIN")
                                        ->addItem("OTHER", {1, 1}, KindScreen, PriorityNormal);
        designer.app.libraries().notifyChanged(LibraryChange::allRecords("Changed by the test"));
        designer.view->selectItem(nested);
        designer.run(ID_EDIT_COPY);
        // A copied screen can be placed again, but not pasted as a copy with a name of its own.
        QVERIFY(designer.enabled(ID_PASTE_OBJECT));
        QVERIFY(!designer.enabled(ID_EDIT_PASTE));

        // MAIN would hold OUTER, which holds MAIN. The insertion is refused before an item starts
        // to follow the mouse.
        designer.dialogs.choiceAnswers = {std::string("OUTER")};
        designer.run(ID_INSERT_SCREEN);
        QCOMPARE(designer.messages.texts().back(),
                 std::string("Error: Screen OUTER cannot be placed in screen MAIN: it would "
                             "place the screen inside itself."));
        QCOMPARE(designer.view->mouseState().dragMode, DRAG_NONE);
    }

    void objectCommandsChangeTheLibraryObject() {
        MouseDesigner designer(1, {});
        LibrarySet& libraries = designer.app.libraries();
        LibObject& box = *test::objectsOf(libraries).find("BOX");
        box.event = "EVT_PRESS";
        designer.view->selectItem(designer.boxItem);
        // Taking the region away also clears the event.
        designer.run(ID_REMOVE_ACTIVE_REGION);
        QVERIFY(!box.hasActiveRegion);
        QCOMPARE(box.event, std::string());

        QVERIFY(designer.enabled(ID_MAKE_ACTIVE));
        box.iconId = "ICON_WIDE"; // 10 x 4: the object's area
        designer.run(ID_MAKE_ACTIVE);
        QVERIFY(box.hasActiveRegion);
        QCOMPARE(box.activeTopLeft, (MatrixPoint{0, 0}));
        // The corner is part of the region, so an icon of 10 x 4 ends at (9, 3).
        QCOMPARE(box.activeBottomRight, (MatrixPoint{9, 3}));

        // One answer for each run below: the first is accepted, the second is refused as a name
        // and the third because it is already there.
        designer.dialogs.newIdAnswers = {"RX7", "../X", "RX7"};
        designer.run(ID_ADD_CUSTOMISATION);
        designer.run(ID_ADD_CUSTOMISATION);
        // These 13 characters cover the start and the quoted name, which leaves the rest of the
        // message free to change.
        QCOMPARE(designer.messages.texts().back().substr(0, 13), std::string("Error: \"../X\""));
        designer.run(ID_ADD_CUSTOMISATION);
        QCOMPARE(designer.messages.texts().back(),
                 std::string("Error: Object BOX already has the customisation RX7."));
        QCOMPARE(box.customisations.size(), std::size_t(1));
        // The new id joins the object's id and the typed name with a colon, and the customisation
        // points back to the object that holds it.
        QCOMPARE(box.customisations[0]->id, std::string("BOX:RX7"));
        QCOMPARE(box.customisations[0]->parent, &box);

        designer.run(ID_REMOVE_OBJECT);
        QVERIFY(!libraries.screens().find("MAIN")->findItem(designer.boxItem));
        QVERIFY(libraries.objects().find("BOX")); // only the placement goes
    }

    void attachedIconsTooLargeAreRefusedAndOthersArePickedUp() {
        MouseDesigner designer(1, {});
        LibrarySet& libraries = designer.app.libraries();
        designer.icons.addIcon("ICON_HUGE", 100, 4);
        // The icon was added after start-up, so the library has to read the folder again before it
        // can be offered.
        libraries.loadIcons();
        designer.view->selectItem(designer.dotItem);
        // One answer for each of the two runs. ICON_HUGE is 100 wide and cannot fit the screen's
        // 60, while ICON_WIDE can.
        designer.dialogs.iconAnswers = {std::string("ICON_HUGE"), std::string("ICON_WIDE")};
        designer.run(ID_ATTACH_ICON);
        QCOMPARE(designer.messages.texts().back(),
                 std::string("Object would be too large for current matrix. Aborting."));
        QCOMPARE(libraries.objects().find("DOT")->iconId, std::string());

        designer.run(ID_ATTACH_ICON);
        QCOMPARE(designer.view->mouseState().dragMode, DRAG_ITEM);        // picked up to be placed
        QCOMPARE(libraries.objects().find("DOT")->iconId, std::string()); // until the drop
        // While the item follows the mouse a second icon cannot be attached.
        QVERIFY(!designer.enabled(ID_ATTACH_ICON));
        QTest::mouseMove(designer.viewport(), designer.at(40, 30));
        QTest::mouseClick(designer.viewport(), Qt::LeftButton, {}, designer.at(40, 30));
        QCOMPARE(libraries.objects().find("DOT")->iconId, std::string("ICON_WIDE"));
        // The item started at (20, 5) and now has its corner at the clicked pixel. At (40, 30) the
        // 10 x 4 icon still fits in 60 x 40.
        QCOMPARE(libraries.screens().find("MAIN")->findItem(designer.dotItem)->location,
                 (MatrixPoint{40, 30}));
        QVERIFY(designer.enabled(ID_REMOVE_ICON));
    }

    void enterShowsThePropertiesOfAPlacedScreen() {
        MouseDesigner designer(1, {});
        LibrarySet& libraries = designer.app.libraries();
        test::addScreen(libraries, "INNER", 5, 5);
        const std::int16_t inner = test::screensOf(libraries).find("MAIN")->addItem(
            "INNER", {30, 20}, KindScreen, PriorityNormal);
        designer.app.libraries().notifyChanged(LibraryChange::allRecords("Changed by the test"));
        designer.view->selectItem(inner);
        // Cleared after the setup, so that the check at the end shows the change made through the
        // dialog.
        libraries.modified = false;
        designer.dialogs.screenPriorityAnswers = {PriorityHigh};
        QVERIFY(designer.enabled(ID_PROPERTIES)); // as the idle pass after the selection finds
        designer.app.mainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(designer.app.mainFrame()));
        QTest::keyClick(designer.view, Qt::Key_Return);
        QCOMPARE(libraries.screens().find("MAIN")->findItem(inner)->priority, int(PriorityHigh));
        QVERIFY(libraries.modified);
    }

    void aNewObjectWhoseNamingIsCancelledLeavesNothing() {
        MouseDesigner designer(1, {});
        // The tool shows itself twice, by its check mark and by the cross cursor. Both are looked
        // at here because the end of the test expects the arrow back.
        designer.run(ID_DEFINE_OBJECT);
        QVERIFY(designer.app.mainFrame()->action(ID_DEFINE_OBJECT)->isChecked());
        QCOMPARE(designer.viewport()->cursor().shape(), Qt::CrossCursor);
        // Counted beforehand, so the check after the cancelled dialog does not depend on how many
        // items the fixture places.
        const int items = designer.app.libraries().screens().find("MAIN")->items.count();
        // No answer is queued, so the properties dialog that this click opens counts as cancelled.
        QTest::mouseClick(designer.viewport(), Qt::LeftButton, {}, designer.at(30, 30));
        QCOMPARE(designer.dialogs.objectPropertiesShown.size(), std::size_t(1)); // cancelled
        QVERIFY(!designer.app.libraries().objects().find("DEFAULT_ID"));
        QCOMPARE(designer.app.libraries().screens().find("MAIN")->items.count(), items);
        // The tool gives way to selecting even though nothing was made.
        QCOMPARE(designer.view->pixelMatrix().tool, TOOL_SELECTION);
        QCOMPARE(designer.viewport()->cursor().shape(), Qt::ArrowCursor);
    }
};

static RegisterGuiTest<ScreenEditingTests> registration;

} // namespace vude

#include "ScreenEditingTests.moc"
