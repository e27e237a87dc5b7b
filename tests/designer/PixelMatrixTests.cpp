/*
 * Checks how a pixel matrix decides what each pixel shows and who owns it, how view positions map
 * to pixels, and which screen sizes it accepts. The fixture opens one screen, and tests then write
 * pixels directly or through setPixel and read back the stored pixel, displayColour or the bitmap.
 * Layers, priority filter and zoom are plain state of the matrix that the later calls depend on.
 * Changing the tool also acts on that state: leaving the region marker turns marks into an
 * object's active region.
 */
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "matrix/PixelMatrix.h"

#include <gtest/gtest.h>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;
using test::ScriptedMessages;

// A matrix showing the empty 118 x 256 screen MAIN.
class Matrix : public testing::Test {
protected:
    void SetUp() override {
        main = &addScreen(libraries, "MAIN");
        // The screen has to be in the library before it can be opened. Clearing afterwards gives
        // each test white pixels without an owner to start from.
        ASSERT_TRUE(matrix.openScreen("MAIN"));
        matrix.clear(White);
    }

    // Pixels lie row by row, so (3, 2) is index 3 + 2 * 118 = 239. There is no range check here.
    MatrixPixel& pixelAt(int x, int y) { return matrix.pixels[x + y * matrix.width]; }

    // An item of MAIN with this priority, known to the matrix as a draw would make it.
    std::int16_t addItem(std::int32_t priority) {
        const std::int16_t number = main->addItem("OBJ", {}, KindObject, priority);
        matrix.openScreen("MAIN");
        return number;
    }

    // Declared before the matrix, which is built on it and works with its screens; members are
    // constructed in this order and destroyed in reverse.
    LibrarySet libraries;
    PixelMatrix matrix{libraries};
    LibScreen* main = nullptr;
};

TEST_F(Matrix, DisplayColourFollowsTheLayers) {
    struct Case {
        std::uint8_t layers;
        std::uint8_t flags;
        std::uint32_t shown;
    };
    const std::uint32_t picture = 0x123456;
    // A mark shows even with all layers off and lies above an anchor; an anchor lies above
    // graphics and picture, and graphics above an active region. A flag whose layer is off has no
    // effect, and with nothing to show the pixel is white. LAYER_UNUSED changes the colour of a
    // mark to 0x0000FF, but only where the pixel has no graphic.
    const Case cases[] = {
        {LAYER_PICTURE | LAYER_ANCHORS, PIXEL_GRAPHIC | PIXEL_ANCHOR, 0xFF0000},
        {LAYER_PICTURE, PIXEL_GRAPHIC | PIXEL_ANCHOR, picture},
        {0, PIXEL_GRAPHIC | PIXEL_ACTIVE | PIXEL_ANCHOR, 0xFFFFFF},
        {0, PIXEL_MARKED, 0xFF00FF},
        {LAYER_PICTURE | LAYER_ACTIVE_REGIONS, PIXEL_ACTIVE, 0x000060},
        {LAYER_ACTIVE_REGIONS | LAYER_GRAPHICS, PIXEL_ACTIVE | PIXEL_GRAPHIC, 0x00FF00},
        {LAYER_GRAPHICS | LAYER_ANCHORS, PIXEL_GRAPHIC | PIXEL_ANCHOR, 0xFF0000},
        {LAYER_ANCHORS, PIXEL_ANCHOR | PIXEL_MARKED, 0xFF00FF},
        {LAYER_UNUSED | LAYER_PICTURE, PIXEL_MARKED, 0x0000FF},
        {LAYER_UNUSED | LAYER_PICTURE, PIXEL_MARKED | PIXEL_GRAPHIC, 0xFF00FF},
        {LAYER_UNUSED | LAYER_PICTURE, PIXEL_GRAPHIC, picture},
    };
    for (const Case& c : cases) {
        pixelAt(3, 2) = MatrixPixel{picture, NoItem, c.flags};
        matrix.layers = c.layers;
        EXPECT_EQ(matrix.displayColour(3 + 2 * 118), c.shown)
            << "layers " << int(c.layers) << " flags " << int(c.flags);
    }
    // Valid indices end at 118 * 256 - 1 = 30207. The first one past the end gives black instead
    // of reading beyond the pixels.
    EXPECT_EQ(matrix.displayColour(118 * 256), 0x000000u);
}

TEST_F(Matrix, SetPixelKeepsPixelsWithTheHigherPriorityAndPassesTheFilter) {
    const std::int16_t high = addItem(PriorityHigh);
    const std::int16_t normal = addItem(PriorityNormal);
    const std::int16_t alsoNormal = addItem(PriorityNormal);

    matrix.setPixel({5, 5}, 0x111111, PIXEL_GRAPHIC, high, false);
    matrix.setPixel({5, 5}, 0x222222, PIXEL_GRAPHIC | PIXEL_ACTIVE, normal, false);
    EXPECT_EQ(pixelAt(5, 5).owner, high);
    EXPECT_EQ(pixelAt(5, 5).colour, 0x111111u);

    matrix.setPixel({6, 5}, 0x111111, PIXEL_GRAPHIC | PIXEL_ACTIVE, normal, false);
    // With equal priority the later write takes the pixel. The colour passed here is not stored
    // either, since the write carries PIXEL_ANCHOR without PIXEL_GRAPHIC.
    matrix.setPixel({6, 5}, 0x333333, PIXEL_ANCHOR, alsoNormal, false);
    EXPECT_EQ(pixelAt(6, 5).owner, alsoNormal);
    EXPECT_EQ(pixelAt(6, 5).flags, PIXEL_ANCHOR); // the other item's flags are gone
    EXPECT_EQ(pixelAt(6, 5).colour, 0xFFFFFFu);   // and so is its colour

    matrix.priorityFilter = FILTER_HIGH;
    // The pixel has no owner yet, so priority alone would let this write through; it is the filter
    // that stops it.
    matrix.setPixel({7, 5}, 0x444444, PIXEL_GRAPHIC, normal, false);
    EXPECT_EQ(pixelAt(7, 5).owner, NoItem);
    matrix.setPixel({7, 5}, 0x444444, PIXEL_GRAPHIC, high, false);
    EXPECT_EQ(pixelAt(7, 5).owner, high);

    matrix.setPixel({-1, 0}, 0, PIXEL_GRAPHIC, high, false); // outside: ignored
    // Column 118 is one past the last. Without a check on x, its index 118 + 0 * 118 would fall on
    // pixel (0, 1) in the next row.
    matrix.setPixel({118, 0}, 0, PIXEL_GRAPHIC, high, false);
}

TEST_F(Matrix, ViewCoordinatesAtZoomThree) {
    matrix.zoom = 3;
    // Each pixel covers 3 x 3 view positions: 5 / 3 = 1 and 7 / 3 = 2, which gives 1 + 2 * 118 =
    // 237. The view ends at 118 * 3 = 354, so 353 is the last valid position across. Negative
    // positions need their own test, because integer division would turn -1 / 3 into column 0.
    EXPECT_EQ(matrix.viewToIndex({5, 7}), 237);
    EXPECT_EQ(matrix.viewToIndex({354, 0}), -1);
    EXPECT_EQ(matrix.viewToIndex({-1, 0}), -1);
    EXPECT_EQ(matrix.viewToMatrix({353, 767}).x, 117);
    EXPECT_EQ(matrix.viewToMatrix({353, 767}).y, 255);
}

TEST_F(Matrix, MarksBecomeTheActiveRegionOfTheSelectedObject) {
    LibObject& object = addObject(libraries, "OBJ");
    const std::int16_t item = main->addItem("OBJ", {8, 4}, KindObject, PriorityNormal);
    // The marks go to the object of the selected item, so the selection has to be made before the
    // marker tool is left.
    matrix.select(item);
    matrix.setTool(TOOL_REGION_MARKER, false);
    matrix.markRect({10, 5}, {10, 5}, false);
    matrix.markRect({12, 8}, {12, 8}, false);
    // Marked and then unmarked, these pixels must not widen the region.
    matrix.markRect({20, 20}, {21, 21}, false);
    matrix.markRect({20, 20}, {21, 21}, true); // unmarked again
    EXPECT_EQ(matrix.displayColour(10 + 5 * 118), 0xFF00FFu);

    // Leaving the marker stores the smallest rectangle around the marks, relative to the item's
    // place. Marks from (10, 5) to (12, 8) less the item's (8, 4) give (2, 1) to (4, 4), both
    // corners inclusive.
    matrix.setTool(TOOL_SELECTION, true);
    EXPECT_EQ(object.hasActiveRegion, 1);
    EXPECT_EQ(object.activeTopLeft.x, 2);
    EXPECT_EQ(object.activeTopLeft.y, 1);
    EXPECT_EQ(object.activeBottomRight.x, 4);
    EXPECT_EQ(object.activeBottomRight.y, 4);

    // Without marks the object keeps what it had.
    object.hasActiveRegion = 0;
    matrix.setTool(TOOL_REGION_MARKER, false);
    matrix.setTool(TOOL_SELECTION, true);
    EXPECT_EQ(object.hasActiveRegion, 0);
}

TEST_F(Matrix, ToggleLayerTwiceRestoresTheBitmap) {
    pixelAt(1, 1) = MatrixPixel{0x00AA00, NoItem, PIXEL_GRAPHIC | PIXEL_ANCHOR};
    pixelAt(2, 1) = MatrixPixel{0x0000AA, NoItem, PIXEL_ACTIVE};
    // The pixels above were written directly, so the bitmap has to be redrawn before it is
    // compared.
    matrix.refresh();
    // A deep copy, so that later drawing into the bitmap cannot alter the picture kept for
    // comparison.
    const QImage before = matrix.matrixBitmap.image().copy();
    matrix.toggleLayer(LAYER_ANCHORS);
    EXPECT_NE(matrix.matrixBitmap.image(), before);
    matrix.toggleLayer(LAYER_ANCHORS);
    EXPECT_EQ(matrix.matrixBitmap.image(), before);
}

TEST(NewScreen, OrientationFollowsItsShape) {
    const struct {
        int width, height;
        // Portrait needs a height greater than the width; a square counts as landscape.
        std::int32_t orientation;
    } cases[] = {{118, 256, Portrait}, {256, 118, Landscape}, {100, 100, Landscape}};
    for (const auto& c : cases) {
        LibrarySet libraries;
        PixelMatrix matrix(libraries);
        // One call both adds the screen to the library and opens it in the matrix, which is why
        // the bitmap and the pixel count already have the new size.
        ASSERT_TRUE(matrix.createScreen(c.width, c.height, "NEW", 1, 1));
        EXPECT_EQ(libraries.screens().find("NEW")->orientation, c.orientation);
        EXPECT_TRUE(libraries.modified);
        EXPECT_EQ(matrix.matrixBitmap.GetBMPWidth(), c.width);
        EXPECT_EQ(matrix.pixelCount, std::uint32_t(c.width * c.height));
    }
}

TEST(NewScreen, SizesThatCannotBeShownAreRefused) {
    // The last pair keeps to the limit of 8192 a side but comes to 67108864 pixels, above the
    // 16777216 allowed in all. Every refusal gives one message and adds no screen.
    const std::pair<int, int> sizes[] = {{0, 10}, {10, -1}, {1000000, 1}, {8192, 8192}};
    for (const auto& [width, height] : sizes) {
        LibrarySet libraries;
        PixelMatrix matrix(libraries);
        ScriptedMessages messages;
        EXPECT_FALSE(matrix.createScreen(width, height, "NEW", 1, 1));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, MessageError);
        EXPECT_EQ(libraries.screenCount(), 0);
        EXPECT_FALSE(libraries.modified);
    }
}

TEST(OpenScreen, SizeReadFromAFileThatCannotBeShownIsRefused) {
    LibrarySet libraries;
    // Put into the library directly, these sizes do not pass through createScreen, so openScreen
    // has to check them itself. WIDE fails on its side alone, as its 2000000 pixels are within the
    // total.
    addScreen(libraries, "WIDE", 1000000, 2);
    addScreen(libraries, "FLAT", 10, 0);
    PixelMatrix matrix(libraries);
    ScriptedMessages messages;
    EXPECT_FALSE(matrix.openScreen("WIDE"));
    EXPECT_FALSE(matrix.openScreen("FLAT"));
    EXPECT_EQ(messages.texts().front(),
              "Error: Screen WIDE is 1000000 x 2 pixels. A screen can have at most 8192 pixels "
              "a side and 16777216 pixels in all.");
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(matrix.pixelsAllocated);
}

// The copy joins the library only once it is named (see the mouse tools' tests).
TEST_F(Matrix, PasteCopyToolPutsNothingIntoTheLibraryAndItemRectanglesFollowTheZoom) {
    addObject(libraries, "BTN").iconId = "ICON_X";
    matrix.pendingId = "BTN";
    matrix.setTool(TOOL_PASTE_COPY, true);
    EXPECT_EQ(libraries.objectCount(), 1);
    EXPECT_EQ(matrix.pendingId, "BTN");
    // The pending identifier survives the change to the paste tool, which needs it, and is dropped
    // on the change back to selection.
    matrix.setTool(TOOL_SELECTION, true);
    EXPECT_EQ(matrix.pendingId, "");

    matrix.zoom = 3;
    const Extent extent{{-2, -1}, {3, 4}};
    // Left is (10 - 2) * 3 = 24 and top (20 - 1) * 3 = 57. Right and bottom include the whole of
    // the last pixel: (10 + 3) * 3 + 2 = 41 and (20 + 4) * 3 + 2 = 74. Nothing is clipped to the
    // view, so an item at the origin may start at -6.
    const PixelMatrix::ViewRect rect = matrix.viewRectOf(extent, {10, 20});
    EXPECT_EQ(rect.left, 24);
    EXPECT_EQ(rect.top, 57);
    EXPECT_EQ(rect.right, 41);
    EXPECT_EQ(rect.bottom, 74);
    EXPECT_EQ(matrix.viewRectOf(extent, MatrixPoint{0, 0}).left, -6);
}

TEST(Blend, MixesEachChannel) {
    // The weight runs from 0, exactly the first colour, to 255, exactly the second. Rounding is
    // not symmetric at 128: a channel falls from 255 to 126 but rises from 0 to 128.
    EXPECT_EQ(blend(0xFFFFFF, 0x000000, 128), 0x7E7E7Eu);
    EXPECT_EQ(blend(0x000000, 0xFFFFFF, 128), 0x808080u);
    EXPECT_EQ(blend(0x123456, 0xABCDEF, 0), 0x123456u);
    EXPECT_EQ(blend(0x123456, 0xABCDEF, 255), 0xABCDEFu);
}

} // namespace
} // namespace vude
