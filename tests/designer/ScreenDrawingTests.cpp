/*
 * Draws screens from a library set into a PixelMatrix and checks the size it takes, the colour,
 * owner and flags of its pixels, and the repairs it finds. openScreen comes first and gives the
 * matrix its screen; drawScreen then only reads the records, while redraw also carries out the
 * repairs and shows their messages. Drawing holds the libraries, the matrix and the pixel lookup;
 * IconDrawing adds icons and compares the bitmap on show with the matrix behind it. Tests that
 * expect questions queue the answers before the draw.
 */
#include "ChildProcess.h"
#include "IconFolder.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "library/ScreenCustomisations.h"
#include "matrix/DrawRepairs.h"
#include "matrix/PixelMatrix.h"

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;
using test::ScriptedMessages;

// Libraries with an object whose extent is its active region, and a matrix to draw them.
class Drawing : public testing::Test {
protected:
    // Corners are offsets from the item's location and both belong to the region: {0, 0} to {9, 0}
    // is ten pixels wide and one high. The reference lets a test go on to change the record in the
    // libraries.
    LibObject& addRegionObject(const std::string& id, MatrixPoint topLeft,
                               MatrixPoint bottomRight) {
        LibObject& object = addObject(libraries, id);
        object.hasActiveRegion = 1;
        object.activeTopLeft = topLeft;
        object.activeBottomRight = bottomRight;
        return object;
    }

    // As a window draws: the screen, and then the repairs the draw found.
    bool draw(const std::string& screenId) {
        // openScreen has to succeed first, or redraw is not called. False therefore means either
        // that the screen could not be opened or that the drawing was not completed.
        return matrix.openScreen(screenId) && matrix.redraw();
    }

    // Pixels lie row by row, so the index depends on the current width, which a draw can change by
    // growing the screen. x and y are not checked and must lie inside the matrix.
    const MatrixPixel& pixelAt(int x, int y) const { return matrix.pixels[x + y * matrix.width]; }

    LibrarySet libraries;
    // Built from libraries, so it must stay declared below it: members are constructed in the
    // order they are declared.
    PixelMatrix matrix{libraries};
};

TEST_F(Drawing, ScreenTooSmallForAnItemGrowsAndIsDrawnAgain) {
    // Ten pixels cannot fit in a width of 8 wherever the item lies, so the screen has to grow to
    // 10; moving the item would not help.
    addRegionObject("WIDE", {0, 0}, {9, 0});
    LibScreen& screen = addScreen(libraries, "SMALL", 8, 4);
    const std::int16_t item = screen.addItem("WIDE", {0, 1}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("SMALL"));
    EXPECT_EQ(screen.width, 10);
    EXPECT_EQ(matrix.width, 10u);
    EXPECT_EQ(matrix.matrixBitmap.GetBMPWidth(), 10);
    EXPECT_EQ(screen.findItem(item)->location.x, 0);
    EXPECT_EQ(pixelAt(9, 1).owner, item);
    // Growing a screen to fit does not count as a change to save, unlike taking off a lost icon or
    // removing a missing item.
    EXPECT_FALSE(libraries.modified);
}

// The items of a customisation made from a screen are copied into the new record: drawing
// them reads that record, not the one they were first put in.
TEST_F(Drawing, ANewCustomisationIsDrawnWithItsItemsWhereTheyLie) {
    addRegionObject("WIDE", {0, 0}, {5, 0});
    addScreen(libraries, "MAIN", 12, 4).addItem("WIDE", {6, 2}, KindObject, PriorityNormal);
    ASSERT_TRUE(addScreenCustomisation(libraries, "MAIN", "RX7"));
    ASSERT_TRUE(draw("MAIN:RX7"));
    const LibScreen& customisation = *libraries.screens().find("MAIN:RX7");
    EXPECT_EQ(customisation.width, 12);
    EXPECT_EQ(customisation.items.begin()->location, (MatrixPoint{6, 2}));
    EXPECT_EQ(pixelAt(11, 2).owner, customisation.items.begin()->itemNumber);
}

// The generated tables name a placed object by its default definition and select its row by
// the customisation's symbol: a build for X shows PAD:X for PAD, nested screens included,
// KEY for KEY:Y where there is no KEY:X, and no object for a placement whose own object is
// missing. A window shows each placement's own object.
TEST_F(Drawing, ABuildDrawsEachObjectAsTheGeneratedTablesSelectIt) {
    // Each definition has another extent, so one pixel tells which was drawn. PAD:X reaches (2, 0)
    // where PAD stops at (0, 0), and KEY:Y placed at (0, 5) reaches (0, 6) where KEY does not.
    addRegionObject("PAD", {0, 0}, {0, 0});
    addRegionObject("PAD:X", {0, 0}, {2, 0});
    addRegionObject("KEY", {0, 0}, {0, 0});
    addRegionObject("KEY:Y", {0, 0}, {0, 1});
    addRegionObject("GONE:X", {0, 0}, {0, 0});
    addScreen(libraries, "INNER", 8, 2).addItem("PAD", {0, 0}, KindObject, PriorityNormal);
    LibScreen& main = addScreen(libraries, "MAIN", 20, 10);
    main.addItem("INNER", {0, 0}, KindScreen, PriorityNormal);
    main.addItem("KEY:Y", {0, 5}, KindObject, PriorityNormal);
    main.addItem("GONE", {10, 5}, KindObject, PriorityNormal);
    const struct {
        const char* build;
        bool padIsCustomised;
        bool keyIsCustomised;
    } cases[] = {{"", false, true}, {"X", true, false}};
    for (const auto& [build, padIsCustomised, keyIsCustomised] : cases) {
        SCOPED_TRACE(build);
        matrix.compiledCustomisation = build;
        // drawScreen leaves the missing GONE as a finding; redraw would ask whether to remove it.
        ASSERT_TRUE(matrix.openScreen("MAIN") && matrix.drawScreen());
        EXPECT_EQ(pixelAt(2, 0).flags == PIXEL_ACTIVE, padIsCustomised);
        EXPECT_EQ(pixelAt(0, 6).flags == PIXEL_ACTIVE, keyIsCustomised);
        EXPECT_EQ(pixelAt(10, 5).flags, 0);
    }
}

TEST_F(Drawing, ItemsAreMovedInsideTheirScreen) {
    addRegionObject("LEFT", {-3, 0}, {0, 0});
    addRegionObject("RIGHT", {0, 0}, {6, 0});
    LibScreen& screen = addScreen(libraries, "TEN", 10, 4);
    // At column 1 the region would run from -2 to 1. Moved to 4 it runs from 1 to 4, so column 0
    // stays free.
    const std::int16_t left = screen.addItem("LEFT", {1, 0}, KindObject, PriorityNormal);
    // Seven pixels from column 5 would end at 11. The item goes back two columns, to 3, and ends
    // at 9, the last one; it fits, so the screen keeps its width.
    const std::int16_t right = screen.addItem("RIGHT", {5, 2}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("TEN"));
    EXPECT_EQ(screen.findItem(left)->location.x, 4);
    EXPECT_EQ(pixelAt(1, 0).owner, left); // the leftmost pixel lands on column 1
    EXPECT_EQ(screen.findItem(right)->location.x, 3);
    EXPECT_EQ(screen.width, 10);
}

TEST_F(Drawing, OverlapBelongsToTheHigherPriorityElseToTheLaterItem) {
    // Each block is 4 x 4. The first two share (2, 2) to (3, 3), where the later item loses by its
    // priority; the last two share (12, 12) to (13, 13), where equal priority lets the later one
    // win.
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
    // DOT at (1, 1) inside INNER at (4, 6) lands on (5, 7). The owner must be this placement's
    // number, since the item number inside INNER belongs to another record.
    const std::int16_t nesting = main.addItem("INNER", {4, 6}, KindScreen, PriorityNormal);
    ASSERT_TRUE(draw("MAIN"));
    EXPECT_EQ(pixelAt(5, 7).flags, PIXEL_ANCHOR);
    EXPECT_EQ(pixelAt(5, 7).owner, nesting);
    // displayColour takes the index into the pixels, here 285, and red is the low byte of a
    // colour, so 0xFF0000 is blue.
    EXPECT_EQ(matrix.displayColour(5 + 7 * 40), 0xFF0000u);
}

TEST_F(Drawing, FilterDrawsOnlyItemsOfItsPriority) {
    addRegionObject("PAD", {0, 0}, {1, 1});
    LibScreen& screen = addScreen(libraries, "MAIN", 20, 20);
    const std::int16_t high = screen.addItem("PAD", {2, 2}, KindObject, PriorityHigh);
    screen.addItem("PAD", {10, 10}, KindObject, PriorityNormal);
    // The filter takes effect while drawing, so it has to be set before. An item it leaves out
    // also leaves its pixels without owner and flags, as if it were not placed.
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
    // With the bitmap held once the draw needs 4 + 12 = 16 MB, and with two copies for every icon
    // more than 70 MB. The limit of 40 MB lies between the two, so these constants and the limit
    // have to be changed together.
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
        // Every icon has an entry and a name of its own but the same file, so sharing has to go by
        // the file and not by the icon.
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
    // -2 to 7 makes ten columns and 0 to 4 five rows, an exact fit. One more column makes WIDER
    // 11, and the size needed is given even when the answer is no.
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
        // Hides the fixture's members, because each answer needs a record that still has both
        // items.
        LibrarySet libraries;
        PixelMatrix matrix(libraries);
        LibScreen& main = addScreen(libraries, "MAIN", 10, 10);
        main.addItem("GONE_OBJ", {1, 1}, KindObject, PriorityNormal);
        main.addItem("GONE_SCR", {2, 2}, KindScreen, PriorityNormal);
        ScriptedMessages messages({answer, answer});
        ASSERT_TRUE(matrix.openScreen("MAIN") && matrix.redraw());
        EXPECT_EQ(messages.texts(),
                  (std::vector<std::string>{
                      "Object GONE_OBJ (used in screen MAIN) not present in library. Remove from "
                      "screen?",
                      "Screen GONE_SCR not present in library. Remove from screen?"}));
        EXPECT_EQ(main.items.count(), answer == MessageAnswer::Yes ? 0 : 2);
        EXPECT_EQ(libraries.modified, answer == MessageAnswer::Yes);
    }
}

// A draw shows the screen as repaired and changes no record; a redraw of that window, or
// of another one, asks no question twice.
TEST_F(Drawing, OnlyReadsTheRecordsAndReportsWhatToRepair) {
    addRegionObject("WIDE", {0, 0}, {9, 0});
    addObject(libraries, "LOST").iconId = "ICON_GONE";
    LibScreen& screen = addScreen(libraries, "MAIN", 8, 4);
    // Ten pixels do not fit in 8 and lie too far right at column 3, so this one item leads to two
    // repairs: a growth to 10 and a move to column 0.
    const std::int16_t wide = screen.addItem("WIDE", {3, 1}, KindObject, PriorityNormal);
    const std::int16_t gone = screen.addItem("GONE", {1, 1}, KindObject, PriorityNormal);
    screen.addItem("LOST", {2, 2}, KindObject, PriorityNormal);
    // A single answer is enough for the draw and the three redraws below, as GONE is asked about
    // once.
    ScriptedMessages messages({MessageAnswer::No});
    ASSERT_TRUE(matrix.openScreen("MAIN") && matrix.drawScreen());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(screen.width, 8);
    EXPECT_EQ(screen.findItem(wide)->location.x, 3);
    EXPECT_EQ(libraries.objects().find("LOST")->iconId, "ICON_GONE");
    EXPECT_EQ(matrix.width, 10u); // drawn as the repairs will have it
    EXPECT_EQ(pixelAt(9, 1).owner, wide);
    const DrawRepairs& found = matrix.repairsFound();
    ASSERT_EQ(found.growths.size(), 1u);
    EXPECT_EQ(found.growths[0].width, 10);
    ASSERT_EQ(found.fits.size(), 1u);
    EXPECT_EQ(found.fits[0].location.x, 0);
    ASSERT_EQ(found.missing.size(), 1u);
    EXPECT_EQ(found.missing[0].itemNumber, gone);
    ASSERT_EQ(found.lostIcons.size(), 1u);

    // Each turn makes a matrix of its own, so the answer No has to outlast the matrix that asked
    // the question.
    for (int window = 0; window < 3; ++window) {
        PixelMatrix shown(libraries);
        ASSERT_TRUE(shown.openScreen("MAIN") && shown.redraw());
    }
    EXPECT_EQ(
        messages.texts(),
        (std::vector<std::string>{
            "Error: Cannot find icon ICON_GONE in library. Icon has been removed from object.",
            "Object GONE (used in screen MAIN) not present in library. Remove from screen?"}));
    EXPECT_EQ(screen.width, 10);
    EXPECT_EQ(screen.items.count(), 3); // GONE kept, as the user said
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
    // OUTER comes before DOT in INNER, so DOT at (6, 6) also shows that only the repeated
    // placement is left out and the items after it are still drawn.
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
    // The draw succeeds all the same: the item is reported, the record keeps its width of 10, and
    // DOT, placed later, is still drawn.
    ASSERT_TRUE(draw("MAIN"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind("Error: HUGE in screen MAIN is larger", 0), 0u);
    EXPECT_EQ(screen.width, 10);
    EXPECT_EQ(pixelAt(5, 5).owner, dot);
}

TEST_F(Drawing, ScreensThatMultiplyTheirItemsStopAtTheBudgetOfADraw) {
    test::addDoublingScreens(libraries, 40);
    ScriptedMessages messages;
    // Running out of the budget makes the draw return false, unlike an item that is too large or a
    // screen inside itself, which are reported and passed over.
    EXPECT_FALSE(draw("S0"));
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Error: Screen S0 places more than 1000000 items, counting "
                                       "each placement of its nested screens. It is drawn only in "
                                       "part."});
    // What was placed before the budget ran out is drawn.
    EXPECT_EQ(pixelAt(0, 0).owner, libraries.screens().find("S0")->items.begin()->itemNumber);
}

// How an icon's pixels are written. These pin the drawing as it was when every icon pixel
// went through setPixel one by one.

std::filesystem::path bitmapFixture(const std::string& name) {
    return std::filesystem::path(VUDE_FIXTURES) / "bitmaps" / name;
}

// How many pixels of the matrix bitmap do not show their matrix pixel as displayColour
// gives it, opaque.
int pixelsShownWrongly(const PixelMatrix& matrix) {
    // Counting gives one failed check with a number instead of a failure for each pixel. It
    // compares the bitmap with the matrix only: a matrix drawn wrongly but shown as it is still
    // counts 0, so the pixels themselves have to be checked apart.
    int wrong = 0;
    for (std::uint32_t y = 0; y < matrix.height; ++y) {
        for (std::uint32_t x = 0; x < matrix.width; ++x) {
            const int column = static_cast<int>(x);
            const int row = static_cast<int>(y);
            if (matrix.matrixBitmap.GetPixel(column, row) !=
                    matrix.displayColour(x + y * matrix.width) ||
                matrix.matrixBitmap.GetTrns(column, row) != 255)
                ++wrong;
        }
    }
    return wrong;
}

// What a test expects of the matrix pixel at (x, y).
struct ExpectedPixel {
    // Colours have red in the low byte, so 0x0000FF is red. A pixel that no item took has the
    // owner NoItem and flags 0.
    int x, y;
    std::uint32_t colour;
    std::int16_t owner;
    std::uint8_t flags;
};

// Icons of several kinds, each shown by an object of the same name without ICON_:
// RED, 4 x 4 opaque red; ALPHA, 2 x 2 of red at opacity 255, green 128, blue 0 and white 1
// (top row first); RLE, 5 x 4 run-length encoded with a palette; PNG, 3 x 2 with opacities
// 0, 90, 255 over 200, 1, 254.
class IconDrawing : public Drawing {
protected:
    void SetUp() override {
        icons.addIcon("ICON_RED", 4, 4, 0x0000FF);
        icons.addIconFile("ICON_ALPHA", bitmapFixture("rgb32_alpha.bmp"));
        icons.addIconFile("ICON_RLE", bitmapFixture("rle8.bmp"));
        // ARGB32 stores colours as they are, not multiplied by the opacity, so even the pixels at
        // opacity 0 and 1 keep the colour given here.
        QImage png(3, 2, QImage::Format_ARGB32);
        const QRgb pngPixels[] = {qRgba(10, 20, 30, 0),  qRgba(200, 100, 50, 90),
                                  qRgba(1, 2, 3, 255),   qRgba(0, 255, 128, 200),
                                  qRgba(255, 255, 0, 1), qRgba(90, 80, 70, 254)};
        for (int i = 0; i < 6; ++i)
            png.setPixel(i % 3, i / 3, pngPixels[i]);
        // A failed assertion in SetUp keeps the test body from running, so no test of this fixture
        // draws without the file.
        ASSERT_TRUE(png.save(QString::fromStdString(pngFolder.path().toStdString() + "/a.png")));
        icons.addIconFile("ICON_PNG", pngFolder.path().toStdString() + "/a.png");
        icons.loadInto(libraries.icons);
        for (const char* name : {"RED", "ALPHA", "RLE", "PNG"})
            addObject(libraries, name).iconId = std::string("ICON_") + name;
    }

    // Each pixel as expected, and the bitmap showing the whole matrix as it is.
    void expectDrawn(std::initializer_list<ExpectedPixel> pixels) const {
        for (const ExpectedPixel& expected : pixels) {
            const MatrixPixel& drawn = pixelAt(expected.x, expected.y);
            EXPECT_EQ(drawn.colour, expected.colour) << expected.x << ", " << expected.y;
            EXPECT_EQ(drawn.owner, expected.owner) << expected.x << ", " << expected.y;
            EXPECT_EQ(drawn.flags, expected.flags) << expected.x << ", " << expected.y;
        }
        EXPECT_EQ(pixelsShownWrongly(matrix), 0);
    }

    QTemporaryDir pngFolder;
    test::IconFolder icons;
};

TEST_F(IconDrawing, AlphaIconIsBlendedOverTheItemBelowAndTakesItsPixels) {
    LibScreen& screen = addScreen(libraries, "MAIN", 10, 10);
    const std::int16_t below = screen.addItem("RED", {0, 0}, KindObject, PriorityNormal);
    const std::int16_t above = screen.addItem("ALPHA", {1, 1}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("MAIN"));
    // The icon takes its whole 2 x 2 square, even the pixel at opacity 0, which keeps the red
    // below but changes its owner. At (2, 1) 0x00807E is green 128 and red 126: the red below is
    // halved and not lost. RED ends at (3, 3), so (4, 4) is still background.
    expectDrawn({
        {1, 1, 0x0000FF, above, PIXEL_GRAPHIC | PIXEL_ANCHOR},
        {2, 1, 0x00807Eu, above, PIXEL_GRAPHIC}, // green at 128 over red
        {1, 2, 0x0000FF, above, PIXEL_GRAPHIC},  // transparent: red stays
        {2, 2, 0x0101FFu, above, PIXEL_GRAPHIC}, // white at 1 over red
        {3, 3, 0x0000FF, below, PIXEL_GRAPHIC},
        {0, 0, 0x0000FF, below, PIXEL_GRAPHIC | PIXEL_ANCHOR},
        {4, 4, White, NoItem, 0},
    });
}

TEST_F(IconDrawing, IconOfLowerPriorityLeavesTheHigherItemsPixels) {
    LibScreen& screen = addScreen(libraries, "MAIN", 10, 10);
    const std::int16_t high = screen.addItem("ALPHA", {1, 1}, KindObject, PriorityHigh);
    const std::int16_t normal = screen.addItem("RED", {0, 0}, KindObject, PriorityNormal);
    ASSERT_TRUE(draw("MAIN"));
    // RED is placed later but has the lower priority, so the square of ALPHA is blended over white
    // and not over red: its transparent pixel at (1, 2) stays white. RED shows only around it.
    expectDrawn({
        {1, 1, 0x0000FF, high, PIXEL_GRAPHIC | PIXEL_ANCHOR},
        {2, 1, 0x7EFF7Eu, high, PIXEL_GRAPHIC}, // green at 128 over white
        {1, 2, White, high, PIXEL_GRAPHIC},
        {2, 2, White, high, PIXEL_GRAPHIC}, // white at 1 over white
        {3, 1, 0x0000FF, normal, PIXEL_GRAPHIC},
        {0, 0, 0x0000FF, normal, PIXEL_GRAPHIC | PIXEL_ANCHOR},
    });

    // The filter leaves out the higher item, and the lower one has the pixels.
    matrix.priorityFilter = FILTER_NORMAL;
    // A second draw starts afresh: (1, 1) now has RED as owner and no longer the anchor flag that
    // ALPHA had put there.
    ASSERT_TRUE(draw("MAIN"));
    expectDrawn({{1, 1, 0x0000FF, normal, PIXEL_GRAPHIC}, {2, 2, 0x0000FF, normal, PIXEL_GRAPHIC}});
}

TEST_F(IconDrawing, IconPartlyOutsideTheMatrixWritesOnlyItsPixelsInside) {
    LibScreen& screen = addScreen(libraries, "MAIN", 10, 10);
    const std::int16_t item = screen.addItem("RLE", {3, 3}, KindObject, PriorityNormal);
    ASSERT_TRUE(matrix.openScreen("MAIN"));
    // The items of the record are not drawn here; the matrix gets its size and a white picture,
    // and the icons are then placed by direct calls.
    matrix.clear(White);
    ASSERT_TRUE(matrix.placeGraphic({-2, -1}, "ICON_RLE", item));
    ASSERT_TRUE(matrix.placeGraphic({7, 8}, "ICON_RLE", item));
    ASSERT_TRUE(matrix.placeGraphic({-100000, 5}, "ICON_RLE", item));
    // The row is the largest 32-bit value, so adding an icon row to it must not wrap round into
    // the matrix. An icon wholly outside still returns true.
    ASSERT_TRUE(matrix.placeGraphic({5, 2147483647}, "ICON_RLE", item));
    kxDIB icon;
    ASSERT_EQ(icon.ReadBMP(bitmapFixture("rle8.bmp")), kxDIBError::None);
    int graphicPixels = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const MatrixPixel& pixel = pixelAt(x, y);
            if (pixel.flags == 0)
                continue;
            ++graphicPixels;
            EXPECT_EQ(pixel.flags, PIXEL_GRAPHIC);
            EXPECT_EQ(pixel.owner, item);
            const bool topLeft = x < 3 && y < 3;
            // Undoes the offset of the placement: matrix (0, 0) shows icon (2, 1) of the first
            // one, and (7, 8) shows icon (0, 0) of the second. Of the 5 x 4 icon, 3 x 3 pixels
            // remain inside at the top left and 3 x 2 at the bottom right.
            EXPECT_EQ(pixel.colour,
                      topLeft ? icon.GetPixel(x + 2, y + 1) : icon.GetPixel(x - 7, y - 8))
                << x << ", " << y;
        }
    }
    EXPECT_EQ(graphicPixels, 3 * 3 + 3 * 2);
    EXPECT_EQ(pixelsShownWrongly(matrix), 0);
}

TEST_F(IconDrawing, IconsOfEveryKindAreBlendedOverWhite) {
    const std::string png = icons.path() + "ICON_PNG.png";
    for (const std::string& file :
         {bitmapFixture("pal1.bmp").string(), bitmapFixture("pal8_full.bmp").string(),
          bitmapFixture("bitfields32_v5_alpha.bmp").string(), png}) {
        LibrarySet libraries;
        PixelMatrix matrix(libraries);
        test::IconFolder folder;
        folder.addIconFile("ICON", file);
        folder.loadInto(libraries.icons);
        addObject(libraries, "OBJ").iconId = "ICON";
        const std::int16_t item =
            addScreen(libraries, "MAIN", 20, 20).addItem("OBJ", {2, 3}, KindObject, PriorityLow);
        ASSERT_TRUE(matrix.openScreen("MAIN") && matrix.drawScreen()) << file;
        kxDIB icon;
        ASSERT_EQ(icon.ReadBMP(file), kxDIBError::None) << file;
        // An icon without pixels would pass the loops below unchecked.
        ASSERT_GT(icon.GetBMPWidth(), 1) << file;
        for (int y = 0; y < icon.GetBMPHeight(); ++y) {
            for (int x = 0; x < icon.GetBMPWidth(); ++x) {
                // The index follows from the placement at (2, 3) and a width of 20. It holds as
                // long as the icon is at most 18 x 17 pixels; a larger one would be moved or make
                // the screen grow.
                const MatrixPixel& pixel = matrix.pixels[x + 2 + (y + 3) * 20];
                // Uses blend itself, so it checks which colours and opacities go in; the results
                // of the blending are pinned by number in the tests above.
                EXPECT_EQ(pixel.colour, blend(White, icon.GetPixel(x, y), icon.GetTrns(x, y)))
                    << file << " " << x << ", " << y;
                EXPECT_EQ(pixel.owner, item);
                EXPECT_EQ(pixel.flags & PIXEL_GRAPHIC, PIXEL_GRAPHIC);
            }
        }
        EXPECT_EQ(pixelsShownWrongly(matrix), 0) << file;
    }
}

TEST_F(IconDrawing, BitmapShowsEveryPixelThroughTheLayers) {
    LibObject& withRegion = addObject(libraries, "PNG_REGION");
    withRegion.iconId = "ICON_PNG";
    withRegion.hasActiveRegion = 1;
    // The region covers columns 1 to 4 and the icon 0 to 2, so there are pixels with the icon
    // alone, with both and with the region alone.
    withRegion.activeTopLeft = {1, 0};
    withRegion.activeBottomRight = {4, 1};
    // With INNER placed at (1, 2), ALPHA lands on (2, 3) to (3, 4). Its upper row lies under
    // PNG_REGION, which has the higher priority, and its lower row is free.
    addScreen(libraries, "INNER", 6, 6).addItem("ALPHA", {1, 1}, KindObject, PriorityNormal);
    LibScreen& screen = addScreen(libraries, "MAIN", 12, 12);
    screen.addItem("RED", {0, 0}, KindObject, PriorityLow);
    screen.addItem("PNG_REGION", {2, 2}, KindObject, PriorityHigh);
    screen.addItem("INNER", {1, 2}, KindScreen, PriorityNormal);
    screen.addItem("RLE", {6, 6}, KindObject, PriorityNormal);
    // Goes through all combinations of five layer bits, from 0 for none to 31 for all, and draws
    // anew for each.
    for (int layers = 0; layers < 32; ++layers) {
        matrix.layers = static_cast<std::uint8_t>(layers);
        ASSERT_TRUE(draw("MAIN"));
        EXPECT_EQ(pixelsShownWrongly(matrix), 0) << "layers " << layers;
    }
    // With every layer on, a graphic pixel shows green and any other red.
    EXPECT_EQ(matrix.matrixBitmap.GetPixel(7, 6), 0x00FF00u);
    EXPECT_EQ(matrix.matrixBitmap.GetPixel(11, 11), 0x0000FFu);
}

// The draw of an icon as it always was: every pixel inside the matrix is the icon's colour
// blended over the picture, written through setPixel.
void placeGraphicPixelByPixel(PixelMatrix& matrix, MatrixPoint origin, const kxDIB& icon,
                              std::int16_t itemNumber) {
    for (int y = 0; y < icon.GetBMPHeight(); ++y) {
        for (int x = 0; x < icon.GetBMPWidth(); ++x) {
            // 64 bits, so that an origin near the end of the 32-bit range cannot overflow, and so
            // that negative values compare rightly with the unsigned width.
            const std::int64_t column = std::int64_t(origin.x) + x;
            const std::int64_t row = std::int64_t(origin.y) + y;
            if (column < 0 || row < 0 || column >= matrix.width || row >= matrix.height)
                continue;
            const MatrixPixel& below = matrix.pixels[column + row * matrix.width];
            matrix.setPixel({static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)},
                            blend(below.colour, icon.GetPixel(x, y), icon.GetTrns(x, y)),
                            PIXEL_GRAPHIC, itemNumber, false);
        }
    }
}

TEST_F(IconDrawing, PlacingAnIconWritesEachPixelAsSetPixelWould) {
    LibScreen& screen = addScreen(libraries, "MAIN", 12, 9);
    std::vector<std::int16_t> owners{NoItem, 0, 77}; // 77 is no item's number
    for (const std::int32_t priority :
         {PriorityLow, PriorityNormal, PriorityHigh, PriorityNormal, PriorityHigh})
        owners.push_back(screen.addItem("RED", {}, KindObject, priority));
    const char* const iconNames[] = {"ICON_RED", "ICON_ALPHA", "ICON_RLE", "ICON_PNG"};
    // The fixed seed makes each run take the same values, so a failing round can be repeated.
    // Adding or moving a call of pick or random changes all that follow.
    std::mt19937 random(2024);
    const auto pick = [&](int count) {
        return static_cast<int>(random() % static_cast<std::uint32_t>(count));
    };
    for (int round = 0; round < 300; ++round) {
        PixelMatrix placed(libraries);
        PixelMatrix expected(libraries);
        ASSERT_TRUE(placed.openScreen("MAIN") && expected.openScreen("MAIN"));
        const std::uint8_t layers = static_cast<std::uint8_t>(pick(32));
        const std::int32_t filter = pick(4);
        for (PixelMatrix* matrix : {&placed, &expected}) {
            matrix->layers = layers;
            matrix->priorityFilter = filter;
        }
        for (MatrixPixel& pixel : placed.pixels)
            pixel = MatrixPixel{static_cast<std::uint32_t>(random() & 0xFFFFFF),
                                owners[static_cast<std::size_t>(pick(int(owners.size())))],
                                static_cast<std::uint8_t>(pick(16))};
        // Both start from the same pixels. Writing them directly does not touch the bitmaps, so
        // refresh has to bring each into line before the icon is placed, or the images compared at
        // the end would not show these pixels.
        expected.pixels = placed.pixels;
        placed.refresh();
        expected.refresh();

        const std::string iconName = iconNames[pick(4)];
        // Columns from -6 to 13 and rows from -6 to 10 on a matrix of 12 x 9: icons can fall
        // inside, across an edge or wholly outside.
        const MatrixPoint origin{pick(20) - 6, pick(17) - 6};
        const std::int16_t item = owners[static_cast<std::size_t>(pick(int(owners.size())))];
        ASSERT_TRUE(placed.placeGraphic(origin, iconName, item));
        const IconEntry* icon = libraries.icons.FindIcon(iconName);
        placeGraphicPixelByPixel(expected, origin, icon->displayBitmap, item);

        for (std::uint32_t index = 0; index < placed.pixelCount; ++index) {
            const MatrixPixel& got = placed.pixels[index];
            const MatrixPixel& want = expected.pixels[index];
            ASSERT_TRUE(got.colour == want.colour && got.owner == want.owner &&
                        got.flags == want.flags)
                << "round " << round << " pixel " << index;
        }
        // Equal pixels do not prove an equal picture, as placeGraphic also has to update the
        // bitmap.
        ASSERT_EQ(placed.matrixBitmap.image(), expected.matrixBitmap.image()) << "round " << round;
    }
}

} // namespace
} // namespace vude
