#include "ChildProcess.h"
#include "IconFolder.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "matrix/PixelMatrix.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;
using test::ScriptedMessages;

// Libraries with an object whose extent is its active region, and a matrix to draw them.
class Drawing : public testing::Test {
protected:
    LibObject& addRegionObject(const std::string& id, MatrixPoint topLeft,
                               MatrixPoint bottomRight) {
        LibObject& object = addObject(libraries, id);
        object.hasActiveRegion = 1;
        object.activeTopLeft = topLeft;
        object.activeBottomRight = bottomRight;
        return object;
    }

    bool draw(const std::string& screenId) {
        return matrix.openScreen(screenId) && matrix.drawScreen();
    }

    const MatrixPixel& pixelAt(int x, int y) const { return matrix.pixels[x + y * matrix.width]; }

    LibrarySet libraries;
    PixelMatrix matrix{libraries};
};

TEST_F(Drawing, ScreenTooSmallForAnItemGrowsAndIsDrawnAgain) {
    addRegionObject("WIDE", {0, 0}, {9, 0});
    LibScreen& screen = addScreen(libraries, "SMALL", 8, 4);
    const std::int16_t item = screen.addItem("WIDE", {0, 1}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("SMALL"));
    EXPECT_EQ(screen.width, 10);
    EXPECT_EQ(matrix.width, 10u);
    EXPECT_EQ(matrix.matrixBitmap.GetBMPWidth(), 10);
    EXPECT_EQ(screen.findItem(item)->location.x, 0);
    EXPECT_EQ(pixelAt(9, 1).owner, item);
    EXPECT_FALSE(libraries.modified);
}

TEST_F(Drawing, ItemsAreMovedInsideTheirScreen) {
    addRegionObject("LEFT", {-3, 0}, {0, 0});
    addRegionObject("RIGHT", {0, 0}, {6, 0});
    LibScreen& screen = addScreen(libraries, "TEN", 10, 4);
    const std::int16_t left = screen.addItem("LEFT", {1, 0}, KindObject, PriorityNormal);
    const std::int16_t right = screen.addItem("RIGHT", {5, 2}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("TEN"));
    EXPECT_EQ(screen.findItem(left)->location.x, 4);
    EXPECT_EQ(pixelAt(1, 0).owner, left); // the leftmost pixel lands on column 1
    EXPECT_EQ(screen.findItem(right)->location.x, 3);
    EXPECT_EQ(screen.width, 10);
}

TEST_F(Drawing, OverlapBelongsToTheHigherPriorityElseToTheLaterItem) {
    addRegionObject("BLOCK", {0, 0}, {3, 3});
    LibScreen& screen = addScreen(libraries, "MAIN", 20, 20);
    const std::int16_t high = screen.addItem("BLOCK", {0, 0}, KindObject, PriorityHigh);
    screen.addItem("BLOCK", {2, 2}, KindObject, PriorityNormal);
    const std::int16_t first = screen.addItem("BLOCK", {10, 10}, KindObject, PriorityNormal);
    const std::int16_t second = screen.addItem("BLOCK", {12, 12}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("MAIN"));
    EXPECT_EQ(pixelAt(3, 3).owner, high);
    EXPECT_EQ(pixelAt(11, 11).owner, first);
    EXPECT_EQ(pixelAt(13, 13).owner, second);
}

TEST_F(Drawing, NestedScreenBelongsToItsPlacement) {
    addObject(libraries, "DOT");
    addScreen(libraries, "INNER", 20, 10).addItem("DOT", {1, 1}, KindObject, PriorityNormal);
    LibScreen& main = addScreen(libraries, "MAIN", 40, 30);
    const std::int16_t nesting = main.addItem("INNER", {4, 6}, KindScreen, PriorityNormal);
    ASSERT_TRUE(draw("MAIN"));
    EXPECT_EQ(pixelAt(5, 7).flags, PIXEL_ANCHOR);
    EXPECT_EQ(pixelAt(5, 7).owner, nesting);
    EXPECT_EQ(matrix.displayColour(5 + 7 * 40), 0xFF0000u);
}

TEST_F(Drawing, FilterDrawsOnlyItemsOfItsPriority) {
    addRegionObject("PAD", {0, 0}, {1, 1});
    LibScreen& screen = addScreen(libraries, "MAIN", 20, 20);
    const std::int16_t high = screen.addItem("PAD", {2, 2}, KindObject, PriorityHigh);
    screen.addItem("PAD", {10, 10}, KindObject, PriorityNormal);
    matrix.priorityFilter = FILTER_HIGH;
    ASSERT_TRUE(draw("MAIN"));
    EXPECT_EQ(pixelAt(2, 2).owner, high);
    EXPECT_EQ(pixelAt(3, 3).flags, PIXEL_ACTIVE);
    EXPECT_EQ(pixelAt(10, 10).owner, NoItem);
    EXPECT_EQ(pixelAt(10, 10).flags, 0);
}

TEST_F(Drawing, IconIsBlendedIntoThePictureAsGraphicPixels) {
    test::IconFolder icons;
    icons.addIcon("ICON_BOX", 3, 2);
    icons.loadInto(libraries.icons);
    addObject(libraries, "BOX").iconId = "ICON_BOX";
    LibScreen& screen = addScreen(libraries, "MAIN", 10, 10);
    const std::int16_t item = screen.addItem("BOX", {2, 2}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("MAIN"));
    EXPECT_EQ(pixelAt(4, 3).owner, item);
    EXPECT_EQ(pixelAt(4, 3).flags, PIXEL_GRAPHIC);
    EXPECT_EQ(pixelAt(2, 2).flags, PIXEL_GRAPHIC | PIXEL_ANCHOR);
    EXPECT_EQ(pixelAt(5, 3).flags, 0);
}

TEST_F(Drawing, IconsShowingOneFileHoldItsPixelsOnce) {
    if (!test::AddressSpaceCanBeLimited)
        GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
    // Eight icons show one bitmap of 1024 x 1024 pixels, 4 MB in memory, each placed once on
    // a small screen, which grows to the bitmap's size. The draw needs the bitmap once and
    // the matrix (12 MB); with two copies for every icon it would need 64 MB more.
    constexpr int Side = 1024;
    constexpr int IconCount = 8;
    constexpr std::size_t Megabyte = 1 << 20;
    QTemporaryDir iconFolder;
    const std::string folder = iconFolder.path().toStdString() + "/";
    kxDIB bitmap;
    ASSERT_EQ(bitmap.CreateDIB(Side, Side, 0x0000FF), kxDIBError::None);
    ASSERT_EQ(bitmap.StoreBMP(folder + "large.bmp"), kxDIBError::None);
    std::string iconFile;
    LibScreen& screen = addScreen(libraries, "MAIN", 8, 8);
    std::int16_t lastItem = NoItem;
    for (int number = 0; number < IconCount; ++number) {
        const std::string icon = "ICON_" + std::to_string(number);
        iconFile += "#icon\n" + icon + "\n" + folder + "large.bmp\nG\nNIL\n#endicon\n";
        const std::string object = "OBJ_" + std::to_string(number);
        addObject(libraries, object).iconId = icon;
        lastItem = screen.addItem(object, {0, 0}, KindObject, PriorityNormal);
    }
    test::writeBytes(folder + "im_icons.dat", iconFile);
    ASSERT_TRUE(libraries.icons.Load(folder));

    const test::ChildRun child = test::runWithAddressSpaceLimit(40 * Megabyte, [&] {
        if (!draw("MAIN") || matrix.width != Side)
            return std::string("not drawn at the bitmap's size");
        // An icon that could not be read would leave the far corner to an earlier one.
        const MatrixPixel& corner = pixelAt(Side - 1, Side - 1);
        return corner.owner == lastItem && corner.flags == PIXEL_GRAPHIC &&
                       corner.colour == 0x0000FFu
                   ? std::string("drawn")
                   : std::string("the far corner is not the last icon's");
    });
    if (!child.skipReason.empty())
        GTEST_SKIP() << child.skipReason;
    EXPECT_EQ(child.failure, "");
    EXPECT_EQ(child.answer, "drawn");
}

TEST_F(Drawing, FitsInMatrixAtItsSizeAndNotOnePixelMore) {
    addScreen(libraries, "MAIN", 10, 5);
    ASSERT_TRUE(matrix.openScreen("MAIN"));
    addRegionObject("EXACT", {-2, 0}, {7, 4});
    addRegionObject("WIDER", {-2, 0}, {8, 4});
    MatrixPoint needed;
    EXPECT_TRUE(matrix.fitsInMatrix(KindObject, "EXACT", needed));
    EXPECT_EQ(needed.x, 10);
    EXPECT_EQ(needed.y, 5);
    EXPECT_FALSE(matrix.fitsInMatrix(KindObject, "WIDER", needed));
    EXPECT_EQ(needed.x, 11);
    addScreen(libraries, "SAME", 10, 5);
    addScreen(libraries, "TALLER", 10, 6);
    EXPECT_TRUE(matrix.fitsInMatrix(KindScreen, "SAME", needed));
    EXPECT_FALSE(matrix.fitsInMatrix(KindScreen, "TALLER", needed));
    EXPECT_FALSE(matrix.fitsInMatrix(KindObject, "NONE", needed));
    EXPECT_EQ(needed.x, 0);
}

TEST_F(Drawing, MissingObjectsAndScreensAreRemovedOnlyWhenTheUserSaysYes) {
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        LibrarySet libraries;
        PixelMatrix matrix(libraries);
        LibScreen& main = addScreen(libraries, "MAIN", 10, 10);
        main.addItem("GONE_OBJ", {1, 1}, KindObject, PriorityNormal);
        main.addItem("GONE_SCR", {2, 2}, KindScreen, PriorityNormal);
        ScriptedMessages messages({answer, answer});
        ASSERT_TRUE(matrix.openScreen("MAIN") && matrix.drawScreen());
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{
                      "Object GONE_OBJ (used in screen MAIN) not present in library. Remove from "
                      "screen?",
                      "Screen GONE_SCR not present in library. Remove from screen?"}));
        EXPECT_EQ(main.items.count(), answer == MessageAnswer::Yes ? 0 : 2);
        EXPECT_EQ(libraries.modified, answer == MessageAnswer::Yes);
    }
}

TEST_F(Drawing, MissingIconIsTakenOffItsObject) {
    LibObject& object = addRegionObject("BTN", {0, 0}, {1, 0});
    object.iconId = "ICON_GONE";
    LibScreen& screen = addScreen(libraries, "MAIN", 10, 10);
    const std::int16_t item = screen.addItem("BTN", {3, 3}, KindObject, PriorityNormal);
    ScriptedMessages messages;
    ASSERT_TRUE(draw("MAIN"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Error: Cannot find icon ICON_GONE in library. Icon has been removed from object.");
    EXPECT_EQ(messages.shown[0].kind, MessageExclamation);
    EXPECT_EQ(object.iconId, "");
    EXPECT_TRUE(libraries.modified);
    EXPECT_EQ(pixelAt(4, 3).owner, item); // the active region is still drawn
}

TEST_F(Drawing, ScreenInsideItselfIsReportedAndTheRestIsDrawn) {
    // Screens inside each other have the same size, each at the other's top-left pixel.
    addObject(libraries, "DOT");
    LibScreen& outer = addScreen(libraries, "OUTER", 30, 30);
    LibScreen& inner = addScreen(libraries, "INNER", 30, 30);
    inner.addItem("OUTER", {0, 0}, KindScreen, PriorityNormal);
    inner.addItem("DOT", {6, 6}, KindObject, PriorityNormal);
    const std::int16_t nesting = outer.addItem("INNER", {0, 0}, KindScreen, PriorityNormal);
    const std::int16_t dot = outer.addItem("DOT", {20, 20}, KindObject, PriorityNormal);
    ScriptedMessages messages;
    ASSERT_TRUE(draw("OUTER"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Error: Screen OUTER includes itself, "
                                                         "directly or through other screens."});
    EXPECT_EQ(pixelAt(6, 6).owner, nesting);
    EXPECT_EQ(pixelAt(20, 20).owner, dot);
}

TEST_F(Drawing, ScreenGrownPastWhatCanBeShownStopsTheDraw) {
    addRegionObject("HUGE", {0, 0}, {PixelMatrix::MaxSide + 10, 0});
    addRegionObject("DOT", {0, 0}, {0, 0});
    LibScreen& screen = addScreen(libraries, "MAIN", 10, 10);
    screen.addItem("HUGE", {0, 0}, KindObject, PriorityNormal);
    const std::int16_t dot = screen.addItem("DOT", {5, 5}, KindObject, PriorityNormal);
    ScriptedMessages messages;
    ASSERT_TRUE(draw("MAIN"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("Error: HUGE in screen MAIN is larger", 0), 0u);
    EXPECT_EQ(screen.width, 10);
    EXPECT_EQ(pixelAt(5, 5).owner, dot);
}

TEST_F(Drawing, ScreensThatMultiplyTheirItemsStopAtTheBudgetOfADraw) {
    test::addDoublingScreens(libraries, 40);
    ScriptedMessages messages;
    EXPECT_FALSE(draw("S0"));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error: Screen S0 places more than 1000000 items, counting "
                                       "each placement of its nested screens. It is drawn only in "
                                       "part."});
    // What was placed before the budget ran out is drawn.
    EXPECT_EQ(pixelAt(0, 0).owner, libraries.screens.find("S0")->items.begin()->itemNumber);
}

} // namespace
} // namespace vude
