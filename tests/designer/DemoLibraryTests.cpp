#include "ScriptedMessages.h"
#include "library/LibrarySet.h"
#include "matrix/PixelMatrix.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vude {
namespace {

namespace fs = std::filesystem;

// The demo thermostat of examples/demo is the first library a new user opens: it loads
// without a single message, every icon shows its bitmap, and every screen draws as stored.
class DemoLibrary : public testing::Test {
protected:
    // The icon library names its bitmaps under a "#libroot" folder given relative to the
    // repository's root, from where the tools are run on the demo.
    void SetUp() override {
        previousFolder = fs::current_path();
        fs::current_path(VUDE_SOURCE_ROOT);
        libraries.settings.setString(Setting::LibPath, "examples/demo/lib/");
        libraries.settings.setString(Setting::IcoPath, "examples/demo/icons/");
        libraries.loadIcons(IconLibrary::MissingFile::LeaveAlone);
        libraries.loadLibraries();
    }
    void TearDown() override { fs::current_path(previousFolder); }

    fs::path previousFolder;
    test::ScriptedMessages messages;
    LibrarySet libraries;
};

TEST_F(DemoLibrary, LoadsWholeWithoutAMessage) {
    EXPECT_TRUE(libraries.isReadWhole());
    EXPECT_EQ(libraries.objectCount(), 14); // one of them the WIFI model's battery
    EXPECT_EQ(libraries.eventCount(), 7);
    EXPECT_EQ(libraries.screenCount(), 5); // one of them the WIFI model's status bar
    EXPECT_EQ(libraries.icons.CountIcons(), 10);
    EXPECT_TRUE(libraries.screenFileNewFormat);
    EXPECT_FALSE(libraries.modified);

    const LibScreen* wifiBar = libraries.screens().find("SCR_STATUS_BAR:WIFI");
    ASSERT_NE(wifiBar, nullptr);
    EXPECT_EQ(wifiBar->parent, libraries.screens().find("SCR_STATUS_BAR"));
    std::vector<std::string> placed;
    for (const ScreenItem& item : wifiBar->items)
        placed.push_back(item.id);
    EXPECT_EQ(placed, (std::vector<std::string>{"TXT_CLOCK", "IND_HEATING", "IND_SIGNAL",
                                                "IND_BATTERY:WIFI"}));

    for (IconEntry& icon : libraries.icons.entries) {
        libraries.icons.LoadIconBitmaps(icon, "Default", 0);
        EXPECT_GT(icon.displayBitmap.GetBMPWidth(), 0) << icon.name << " " << icon.bitmapPath;
    }
    EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(messages.texts());
}

TEST_F(DemoLibrary, EveryScreenDrawsWithItsItemsWhereTheyAreStored) {
    for (const LibScreen& screen : libraries.screens()) {
        std::vector<std::pair<int, int>> stored;
        for (const ScreenItem& item : screen.items)
            stored.emplace_back(item.location.x, item.location.y);
        const std::pair<int, int> storedSize{screen.width, screen.height};

        PixelMatrix matrix(libraries);
        ASSERT_TRUE(matrix.openScreen(screen.id)) << screen.id;
        EXPECT_TRUE(matrix.drawScreen()) << screen.id;

        // Drawing moves an item that sticks out of its screen, and enlarges a screen that
        // is too small for an item: the demo has neither.
        std::vector<std::pair<int, int>> drawn;
        for (const ScreenItem& item : screen.items)
            drawn.emplace_back(item.location.x, item.location.y);
        EXPECT_EQ(drawn, stored) << screen.id;
        EXPECT_EQ((std::pair<int, int>{screen.width, screen.height}), storedSize) << screen.id;
    }
    EXPECT_FALSE(libraries.modified);
    EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(messages.texts());
}

} // namespace
} // namespace vude
