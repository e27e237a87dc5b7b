/*
 * Checks the commands that edit a screen's record or save its picture, by calling them and reading
 * the results back. Each test queues the dialog answers first, since a command takes them while it
 * runs, then looks at the dialogs and messages recorded, the record, and the flags on the library
 * set. A cancelled command or an unknown screen id must leave the modified flag as it was.
 */
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "icons/kxDIB.h"
#include "library/LibrarySet.h"
#include "matrix/ScreenCommands.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vude {
namespace {

namespace fs = std::filesystem;

// The commands are not passed messages or dialogs, so both objects have to exist before one is
// called. googletest builds a new fixture for each test, so no answer or record carries over.
class ScreenCommands : public testing::Test {
protected:
    test::ScriptedMessages messages;
    test::ScriptedDialogs dialogs;
    LibrarySet libraries;
};

TEST_F(ScreenCommands, ResizeAsksAgainWithTheValuesAsTypedUntilTheSizeIsAccepted) {
    LibScreen& main = test::addScreen(libraries, "MAIN", 80, 20);
    main.orientation = Landscape;
    // MatrixSize takes the height first: {7, 9} ends as 9 wide and 7 high. {0, 10} fails the
    // minimum, and {10, 9000} the limit on a side, though its 90000 pixels are far below the limit
    // in all.
    dialogs.matrixSizeAnswers = {MatrixSize{0, 10}, MatrixSize{10, 9000}, MatrixSize{7, 9}};
    ASSERT_TRUE(resizeScreen(libraries, "MAIN"));

    ASSERT_EQ(dialogs.matrixSizeShown.size(), 3u);
    EXPECT_EQ(dialogs.matrixSizeShown[0].height, 20);
    EXPECT_EQ(dialogs.matrixSizeShown[0].width, 80);
    EXPECT_EQ(dialogs.matrixSizeShown[1].height, 0);
    EXPECT_EQ(dialogs.matrixSizeShown[1].width, 10);
    EXPECT_EQ(dialogs.matrixSizeShown[2].width, 9000);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "A screen needs a width and a height of at least 1 pixel.",
                  "A screen can have at most 8192 pixels a side and 16777216 pixels in all."}));
    EXPECT_EQ(main.width, 9);
    EXPECT_EQ(main.height, 7);
    EXPECT_EQ(main.orientation, Landscape);
    EXPECT_TRUE(libraries.modified);
}

TEST_F(ScreenCommands, ResizeCancelledAfterARefusalChangesNothing) {
    LibScreen& main = test::addScreen(libraries, "MAIN", 80, 20);
    // The empty optional is the user cancelling. The first answer breaks the minimum on both sides
    // but brings only one message.
    dialogs.matrixSizeAnswers = {MatrixSize{-3, 0}, std::nullopt};
    EXPECT_FALSE(resizeScreen(libraries, "MAIN"));
    EXPECT_EQ(dialogs.matrixSizeShown.size(), 2u);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(main.width, 80);
    EXPECT_EQ(main.height, 20);
    EXPECT_FALSE(libraries.modified);
    // An unknown id fails before a dialog opens: the count stays at 2.
    EXPECT_FALSE(resizeScreen(libraries, "GONE"));
    EXPECT_EQ(dialogs.matrixSizeShown.size(), 2u);
}

TEST_F(ScreenCommands, IncludeInOutputCarriesToTheCustomisationsByNameOnly) {
    // SUBMAIN and MAINX contain the name MAIN but are other screens; a customisation shares the
    // whole part before the colon. New screens start included, so the toggle leaves 0 for the
    // three that belong to MAIN.
    for (const char* id : {"MAIN", "MAIN:RX7", "MAIN:TX9", "SUBMAIN", "SUBMAIN:RX7", "MAINX"})
        test::addScreen(libraries, id);
    ASSERT_TRUE(toggleIncludeInOutput(libraries, "MAIN"));
    std::vector<int> included;
    for (const LibScreen& screen : libraries.screens())
        included.push_back(screen.includeInOutput);
    EXPECT_EQ(included, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(libraries.newFormatOnSave);
    EXPECT_TRUE(libraries.screenFileNewFormat);
    EXPECT_TRUE(libraries.modified);

    ASSERT_TRUE(toggleIncludeInOutput(libraries, "MAIN"));
    EXPECT_EQ(libraries.screens().find("MAIN:TX9")->includeInOutput, 1);

    EXPECT_TRUE(canIncludeInOutput("MAIN"));
    EXPECT_FALSE(canIncludeInOutput("MAIN:RX7"));
}

TEST_F(ScreenCommands, FlagsOrientationAndClearChangeTheRecordOnly) {
    LibScreen& main = test::addScreen(libraries, "MAIN", 30, 20);
    test::addObject(libraries, "ABC");
    main.addItem("ABC", {1, 2}, KindObject, PriorityNormal);
    main.addItem("ABC", {5, 6}, KindObject, PriorityNormal);

    ASSERT_TRUE(toggleFullScreen(libraries, "MAIN"));
    EXPECT_EQ(main.fullScreen, 0);
    EXPECT_TRUE(libraries.modified);
    ASSERT_TRUE(setOrientation(libraries, "MAIN", Automatic));
    EXPECT_EQ(main.orientation, Automatic);
    ASSERT_TRUE(clearScreen(libraries, "MAIN"));
    EXPECT_TRUE(main.items.empty());
    EXPECT_EQ(main.width, 30);
    EXPECT_NE(libraries.objects().find("ABC"), nullptr);
    EXPECT_FALSE(libraries.newFormatOnSave);

    // Cleared so that the failing calls below can show that they do not set it.
    libraries.modified = false;
    EXPECT_FALSE(toggleFullScreen(libraries, "GONE"));
    EXPECT_FALSE(setOrientation(libraries, "GONE", Portrait));
    EXPECT_FALSE(clearScreen(libraries, "GONE"));
    EXPECT_FALSE(libraries.modified);
}

TEST(BitmapFilePath, AddsBmpOnlyWhenTheFileNameHasNoExtension) {
    // A dot counts only in the file name: v1.2 is a folder, so its screen1 still gets .bmp. An
    // extension that is there stays as typed, even .png.
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"screen1", "screen1.bmp"},
        {"screen1.png", "screen1.png"},
        {"screen1.BMP", "screen1.BMP"},
        {"/tmp/v1.2/screen1", "/tmp/v1.2/screen1.bmp"},
    };
    for (const auto& [chosen, path] : cases)
        EXPECT_EQ(bitmapFilePath(chosen), path) << chosen;
}

TEST_F(ScreenCommands, SaveAsBitmapWritesTheBitmapOrNamesThePathItCouldNotWrite) {
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString() + "/";
    kxDIB bitmap;
    bitmap.CreateDIB(2, 3, 0x123456);
    ASSERT_EQ(bitmap.StoreBMP(base + "expected.bmp"), kxDIBError::None);

    // The first answer cancels, and the folder must then still hold expected.bmp alone; the second
    // lacks an extension and is written as shot.bmp.
    dialogs.saveFileAnswers = {std::nullopt, base + "shot"};
    EXPECT_FALSE(saveMatrixBitmap(bitmap));
    EXPECT_EQ(test::folderContents(base).size(), 1u);
    EXPECT_TRUE(saveMatrixBitmap(bitmap));
    EXPECT_EQ(test::readBytes(base + "shot.bmp"), test::readBytes(base + "expected.bmp"));
    EXPECT_EQ(dialogs.saveFileFilters,
              (std::vector<std::string>{"Bitmaps (*.bmp)", "Bitmaps (*.bmp)"}));
    EXPECT_TRUE(messages.shown.empty());

    // A folder that is a regular file cannot be written into, even by root.
    test::writeBytes(base + "file", "x");
    dialogs.saveFileAnswers = {base + "file/shot"};
    EXPECT_FALSE(saveMatrixBitmap(bitmap));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Could not write the bitmap " + base + "file/shot.bmp.");
    EXPECT_EQ(messages.shown[0].kind, MessageError);
}

} // namespace
} // namespace vude
