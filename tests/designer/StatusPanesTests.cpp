/*
 * Checks the text that each status bar pane shows for a matrix with an open screen, a selection
 * and a mouse state. The fixture builds the library, opens and draws the screen, and the tests
 * then change the selection, the drag or the screen's fields and ask for the panes again. An empty
 * string clears a pane, while no value at all leaves its old text standing.
 */
#include "TestLibrary.h"
#include "matrix/PixelMatrix.h"
#include "matrix/StatusPanes.h"
#include "matrix/ViewMouseState.h"

#include <gtest/gtest.h>

namespace vude {
namespace {

// A 118 x 256 screen at zoom 3 with the placed object ABC (a 5 x 3 area, high priority) at
// (7, 9) and the placed screen INNER at (20, 30).
class StatusPanes : public testing::Test {
protected:
    void SetUp() override {
        LibObject& abc = test::addObject(libraries, "ABC");
        abc.hasActiveRegion = 1;
        abc.activeTopLeft = {0, 0};
        // The corners are both part of the region: 0 to 4 and 0 to 2 make 5 x 3.
        abc.activeBottomRight = {4, 2};
        test::addScreen(libraries, "INNER", 10, 10);
        LibScreen& main = test::addScreen(libraries, "MAIN", 118, 256);
        object = main.addItem("ABC", {7, 9}, KindObject, PriorityHigh);
        nested = main.addItem("INNER", {20, 30}, KindScreen, PriorityLow);
        main.fullScreen = 0;
        main.orientation = Portrait;
        ASSERT_TRUE(matrix.openScreen("MAIN"));
        ASSERT_TRUE(matrix.drawScreen());
        matrix.zoom = 3;
        screen = &main;
    }

    std::optional<std::string> text(StatusPane pane) const {
        return statusPaneText(pane, matrix, mouse, screen);
    }

    LibrarySet libraries;
    // Built on the libraries, so it has to be declared after them.
    PixelMatrix matrix{libraries};
    ViewMouseState mouse;
    LibScreen* screen = nullptr;
    std::int16_t object = NoItem;
    std::int16_t nested = NoItem;
};

TEST_F(StatusPanes, DescribeTheSelectedItem) {
    matrix.select(object);
    EXPECT_EQ(text(PaneSelection), "O:   ABC");
    EXPECT_EQ(text(PaneItemSize), "  5 x 3");
    EXPECT_EQ(text(PaneLocation), "  7, 9");
    EXPECT_EQ(text(PanePriority), "HIGH");
    EXPECT_EQ(text(PaneMatrixSize), "118 x 256");
    EXPECT_EQ(text(PaneZoom), "3x");
    // The first letter stands for full screen or not, the second is blank while the screen is part
    // of the output, and the third gives the orientation.
    EXPECT_EQ(text(PaneScreenFlags), "P P");

    matrix.select(nested);
    EXPECT_EQ(text(PaneSelection), "S:   INNER");
    EXPECT_EQ(text(PanePriority), "LOW");
}

TEST_F(StatusPanes, LocationShowsTheBandThenTheMovingItemThenTheSelection) {
    matrix.select(object);
    mouse.dragMode = DRAG_ITEM;
    // The moving item differs from the selected one, and its drop location from its placed one, so
    // each possible source would give another text.
    mouse.movingItem = nested; // placed at (20, 30), and about to be dropped at (21, 31)
    mouse.dropLocation = {21, 31};
    EXPECT_EQ(text(PaneLocation), " 21, 31");
    mouse.bandWidth = 12;
    mouse.bandHeight = 4;
    EXPECT_EQ(text(PaneLocation), " 12 x 4");
    mouse = ViewMouseState{};
    EXPECT_EQ(text(PaneLocation), "  7, 9");
}

TEST_F(StatusPanes, NothingSelectedEmptiesTheItemPanes) {
    matrix.deselect();
    for (StatusPane pane : {PaneSelection, PaneItemSize, PaneLocation, PanePriority})
        EXPECT_EQ(text(pane), "") << pane;
}

TEST_F(StatusPanes, ScreenFlagsAndPrioritiesOutsideTheirRange) {
    screen->fullScreen = 1;
    screen->includeInOutput = 0;
    screen->orientation = Automatic;
    // All three letters change: F for full screen, X for left out of the output, and L for the
    // automatic orientation of this screen.
    EXPECT_EQ(text(PaneScreenFlags), "FXL");
    screen->findItem(object)->priority = 7;
    matrix.select(object);
    EXPECT_EQ(text(PanePriority), std::nullopt); // keeps the text it had
}

} // namespace
} // namespace vude
