#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "matrix/MouseTools.h"
#include "matrix/ObjectCommands.h"
#include "matrix/PixelMatrix.h"
#include "matrix/ViewMouseState.h"

#include <functional>
#include <gtest/gtest.h>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;

// A window's matrix and mouse state, without the window, on screen MAIN (20 x 10), which
// places object BTN (its active region 2 x 2) at (2, 2); screen OTHER can be inserted.
struct WindowCore {
    WindowCore() {
        LibObject& button = addObject(libraries, "BTN");
        button.hasActiveRegion = 1;
        button.activeBottomRight = {1, 1};
        item = addScreen(libraries, "MAIN", 20, 10)
                   .addItem("BTN", {2, 2}, KindObject, PriorityNormal);
        addScreen(libraries, "OTHER", 4, 4);
        drawn = matrix.openScreen("MAIN") && matrix.drawScreen();
    }

    const ScreenItem& placed() const { return *libraries.screens().find("MAIN")->findItem(item); }

    LibrarySet libraries;
    PixelMatrix matrix{libraries};
    ViewMouseState mouse;
    MouseTools tools{libraries, matrix, mouse};
    ObjectCommands commands{libraries, matrix, mouse};
    std::int16_t item = NoItem;
    bool drawn = false;
};

class ScreenWindowCore : public testing::Test, protected WindowCore {
protected:
    void SetUp() override { ASSERT_TRUE(drawn); }
};

TEST_F(ScreenWindowCore, EscDuringADragLeavesRecordAndPictureAsTheyWere) {
    const MatrixPoint origin{};
    // Grabbed by its lower right pixel, the item would go to (6, 5).
    tools.buttonDown({3, 3}, origin);
    tools.mouseMove({3, 3}, origin, true, false);
    ASSERT_EQ(mouse.dragMode, DRAG_ITEM);
    ASSERT_TRUE(tools.mouseMove({7, 6}, origin, true, false).dragRectMoved);
    tools.cancel();
    EXPECT_EQ(placed().location, (MatrixPoint{2, 2}));
    EXPECT_FALSE(libraries.modified);
    EXPECT_EQ(matrix.pixels[2 + 2 * 20].owner, item);
    EXPECT_EQ(matrix.pixels[6 + 5 * 20].owner, NoItem);
    tools.leftButtonUp({7, 6}, origin); // the button comes up after Esc: nothing moves
    EXPECT_EQ(placed().location, (MatrixPoint{2, 2}));
}

TEST_F(ScreenWindowCore, ADropMovesTheRecordAndThePicture) {
    const MatrixPoint origin{};
    tools.buttonDown({3, 3}, origin);
    tools.mouseMove({3, 3}, origin, true, false);
    tools.mouseMove({7, 6}, origin, true, false);
    EXPECT_EQ(placed().location, (MatrixPoint{2, 2})); // until the drop
    tools.leftButtonUp({7, 6}, origin);
    EXPECT_EQ(placed().location, (MatrixPoint{6, 5}));
    EXPECT_TRUE(libraries.modified);
    EXPECT_EQ(matrix.pixels[6 + 5 * 20].owner, item);
    EXPECT_EQ(matrix.pixels[2 + 2 * 20].owner, NoItem);
}

// Every command of a screen window that opens a dialog, while another part of the
// designer deletes or renames the shown screen under the open dialog (the library browser
// offers both). The command must find its records again afterwards: under the sanitizers,
// nothing may read what was freed.
TEST(ScreenWindowCommands, FindTheirRecordsAgainAfterTheirDialog) {
    struct Command {
        const char* name;
        std::function<void(test::ScriptedDialogs&)> script;
        std::function<MouseOutcome(WindowCore&)> run;
    };
    const Command commandTable[] = {
        {"insert from library", [](auto& d) { d.choiceAnswers = {"BTN"}; },
         [](WindowCore& w) { return w.commands.insertFromLibrary(); }},
        {"insert screen", [](auto& d) { d.choiceAnswers = {"OTHER"}; },
         [](WindowCore& w) { return w.commands.insertScreen(); }},
        {"attach icon", [](auto& d) { d.iconAnswers = {"ICON"}; },
         [](WindowCore& w) { return w.commands.attachIcon(); }},
        {"add customisation", [](auto& d) { d.newIdAnswers = {"RX7"}; },
         [](WindowCore& w) { return w.commands.addCustomisation(); }},
        {"properties",
         [](auto& d) {
             d.objectPropertiesAnswers = {
                 test::ScriptedDialogs::ObjectPropertiesAnswer{"BTN", "EVT", "", "", AreaActive}};
         },
         [](WindowCore& w) { return w.tools.properties(); }},
    };
    const std::pair<const char*, std::function<void(LibrarySet&)>> changes[] = {
        {"deleted", [](LibrarySet& libraries) { test::screensOf(libraries).remove("MAIN"); }},
        {"renamed",
         [](LibrarySet& libraries) {
             test::screensOf(libraries).rename(*test::screensOf(libraries).find("MAIN"), "RENAMED");
         }},
    };
    for (const Command& command : commandTable)
        for (const auto& [changeName, change] : changes) {
            WindowCore window;
            ASSERT_TRUE(window.drawn);
            window.matrix.select(window.item);
            test::ScriptedDialogs dialogs;
            const test::ScriptedMessages messages;
            command.script(dialogs);
            dialogs.whileOpen = [&window, &change = change] { change(window.libraries); };
            command.run(window);
            const std::string what = std::string(command.name) + ", shown screen " + changeName;
            EXPECT_TRUE(dialogs.whileOpen == nullptr) << what << ": the dialog was not shown";
            EXPECT_EQ(window.matrix.shownScreen(), nullptr) << what;
            EXPECT_EQ(window.mouse.dragMode, DRAG_NONE) << what;
            EXPECT_EQ(window.matrix.tool, TOOL_SELECTION) << what;
        }
}

} // namespace
} // namespace vude
