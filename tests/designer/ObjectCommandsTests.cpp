#include "IconFolder.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "library/LibraryBrowsing.h"
#include "library/PurgeUnused.h"
#include "library/ScreenCustomisations.h"
#include "matrix/MouseTools.h"
#include "matrix/ObjectCommands.h"
#include "matrix/PixelMatrix.h"
#include "matrix/ScreenCommands.h"
#include "matrix/ViewMouseState.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;

// A window's matrix and mouse state, without the window, on screen MAIN (20 x 10), which
// places object BTN (its active region 2 x 2) at (2, 2); screen OTHER can be inserted.
// Every committed edit is kept in `changes`, and redraws the matrix as the window's change
// listener would. Icon ICON (2 x 2) is in the icon library.
struct WindowCore {
    WindowCore() {
        icons.addIcon("ICON", 2, 2);
        icons.loadInto(libraries.icons);
        LibObject& button = addObject(libraries, "BTN");
        button.hasActiveRegion = 1;
        button.activeBottomRight = {1, 1};
        item =
            addScreen(libraries, "MAIN", 20, 10).addItem("BTN", {2, 2}, KindObject, PriorityNormal);
        addScreen(libraries, "OTHER", 4, 4);
        drawn = matrix.openScreen("MAIN") && matrix.drawScreen();
        libraries.installChangeListener([this](const LibraryChange& change) {
            changes.push_back(change);
            if (matrix.shownScreen() && matrix.openScreen(matrix.screenId))
                matrix.redraw();
        });
    }

    const ScreenItem& placed() const { return *libraries.screens().find("MAIN")->findItem(item); }

    // Drags the item under client point `from` to `to`, and drops it there.
    void drag(MatrixPoint from, MatrixPoint to) {
        const MatrixPoint origin{};
        tools.buttonDown(from, origin);
        tools.mouseMove(from, origin, true, false);
        tools.mouseMove(to, origin, true, false);
        tools.leftButtonUp(to, origin);
    }
    // Clicks client point `at`, as the drop of an item being placed.
    void click(MatrixPoint at) {
        tools.buttonDown(at, {});
        tools.mouseMove(at, {}, true, false);
        tools.leftButtonUp(at, {});
    }

    test::IconFolder icons;
    LibrarySet libraries;
    std::vector<LibraryChange> changes;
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
    // As the library browser does it, each an edit of its own.
    const std::pair<const char*, std::function<void(LibrarySet&)>> changes[] = {
        {"deleted",
         [](LibrarySet& libraries) {
             deleteLibraryEntry(libraries, LibraryPart::Screens, "MAIN");
         }},
        {"renamed",
         [](LibrarySet& libraries) {
             renameLibraryEntry(libraries, LibraryPart::Screens, "MAIN", "RENAMED");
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

// What an edit reported, as one line: "objects changed BTN; screens changed MAIN".
std::string described(const LibraryChange& change) {
    std::string text;
    const auto list = [&text](const char* kind, const char* what, std::vector<std::string> ids) {
        if (ids.empty())
            return;
        std::sort(ids.begin(), ids.end());
        text += std::string(text.empty() ? "" : "; ") + kind + " " + what;
        for (const std::string& id : ids)
            text += " " + id;
    };
    for (const auto& [kind, records] :
         {std::pair{"objects", &change.objects}, std::pair{"events", &change.events},
          std::pair{"screens", &change.screens}}) {
        list(kind, "added", records->added);
        list(kind, "changed", records->changed);
        list(kind, "removed", records->removed);
    }
    return text;
}

// A command, gesture or dialog of a screen window that changes the libraries, or a library
// dialog; the edit it makes, and what that edit reports.
struct WindowCommand {
    const char* name;
    std::function<void(WindowCore&, test::ScriptedDialogs&)> run;
    const char* editName;
    const char* reported;
    // What the window's libraries need for the command, made before it runs; none: nothing.
    std::function<void(WindowCore&)> arrange = {};
};

// Object BTN, changeable, for arranging a command.
LibObject& arrangedButton(WindowCore& window) {
    return *test::objectsOf(window.libraries).find("BTN");
}

const std::vector<WindowCommand>& windowCommands() {
    static const std::vector<WindowCommand> commands = {
        {"drag",
         [](WindowCore& w, auto&) {
             w.drag({3, 3}, {7, 6});
         },
         "Move BTN", "screens changed MAIN"},
        {"attach icon",
         [](WindowCore& w, auto& d) {
             d.iconAnswers = {"ICON"};
             w.commands.attachIcon();
             w.click({5, 5});
         },
         "Attach icon ICON to BTN", "objects changed BTN; screens changed MAIN"},
        {"remove icon", [](WindowCore& w, auto&) { w.commands.removeIcon(); }, "Remove icon of BTN",
         "objects changed BTN", [](WindowCore& w) { arrangedButton(w).iconId = "ICON"; }},
        {"remove active region", [](WindowCore& w, auto&) { w.commands.removeActiveRegion(); },
         "Remove active region of BTN", "objects changed BTN"},
        {"make active", [](WindowCore& w, auto&) { w.commands.makeActive(); }, "Make BTN active",
         "objects changed BTN", [](WindowCore& w) { arrangedButton(w).hasActiveRegion = 0; }},
        {"remove object", [](WindowCore& w, auto&) { w.commands.removeObject(); },
         "Remove BTN from MAIN", "screens changed MAIN"},
        {"add customisation",
         [](WindowCore& w, auto& d) {
             d.newIdAnswers = {"RX7"};
             w.commands.addCustomisation();
         },
         "Add customisation BTN:RX7", "objects added BTN:RX7; objects changed BTN"},
        {"insert from library",
         [](WindowCore& w, auto& d) {
             d.choiceAnswers = {"BTN"};
             w.commands.insertFromLibrary();
             w.click({9, 5});
         },
         "Insert BTN", "screens changed MAIN"},
        {"insert screen",
         [](WindowCore& w, auto& d) {
             d.choiceAnswers = {"OTHER"};
             w.commands.insertScreen();
             w.click({9, 5});
         },
         "Insert OTHER", "screens changed MAIN"},
        {"paste copy",
         [](WindowCore& w, auto& d) {
             d.objectPropertiesAnswers = {
                 test::ScriptedDialogs::ObjectPropertiesAnswer{"COPY", "", "", "", AreaActive}};
             w.commands.copy();
             w.commands.pasteCopy();
             w.click({9, 5});
         },
         "New object COPY", "objects added COPY; screens changed MAIN"},
        {"new object",
         [](WindowCore& w, auto& d) {
             d.objectPropertiesAnswers = {
                 test::ScriptedDialogs::ObjectPropertiesAnswer{"NEW", "", "", "", AreaActive}};
             w.tools.defineNewObject();
             w.click({9, 5});
         },
         "New object NEW", "objects added NEW; screens changed MAIN"},
        {"object properties",
         [](WindowCore& w, auto& d) {
             d.objectPropertiesAnswers = {
                 test::ScriptedDialogs::ObjectPropertiesAnswer{"BTN_OK", "", "", "", AreaActive}};
             w.tools.properties();
         },
         "Properties of BTN", "objects added BTN_OK; objects removed BTN; screens changed MAIN"},
        {"region marker",
         [](WindowCore& w, auto&) {
             w.tools.regionMarkerTool();
             w.click({12, 7});
             w.tools.regionMarkerTool();
         },
         "Active region of BTN", "objects changed BTN",
         [](WindowCore& w) { arrangedButton(w).hasActiveRegion = 0; }},
        {"screen properties",
         [](WindowCore& w, auto& d) {
             d.screenPriorityAnswers = {PriorityHigh};
             for (const ScreenItem& placed : w.libraries.screens().find("MAIN")->items)
                 if (placed.kind == KindScreen)
                     editScreenProperties(w.libraries, {"MAIN", placed.itemNumber});
         },
         "Priority of OTHER", "screens changed MAIN",
         [](WindowCore& w) {
             test::screensOf(w.libraries)
                 .find("MAIN")
                 ->addItem("OTHER", {10, 2}, KindScreen, PriorityNormal);
         }},
        {"resize",
         [](WindowCore& w, auto& d) {
             d.matrixSizeAnswers = {MatrixSize{30, 40}};
             resizeScreen(w.libraries, "MAIN");
         },
         "Resize MAIN to 40 x 30", "screens changed MAIN"},
        {"clear", [](WindowCore& w, auto&) { clearScreen(w.libraries, "MAIN"); }, "Clear MAIN",
         "screens changed MAIN"},
        {"full screen", [](WindowCore& w, auto&) { toggleFullScreen(w.libraries, "MAIN"); },
         "Full Screen MAIN", "screens changed MAIN"},
        {"include in output",
         [](WindowCore& w, auto&) { toggleIncludeInOutput(w.libraries, "MAIN"); },
         "Include in Output MAIN", "screens changed MAIN"},
        {"orientation",
         [](WindowCore& w, auto&) { setOrientation(w.libraries, "MAIN", Landscape); },
         "Orientation of MAIN", "screens changed MAIN"},
        {"screen customisation",
         [](WindowCore& w, auto&) { addScreenCustomisation(w.libraries, "MAIN", "RX7"); },
         "Add customisation RX7", "screens added MAIN:RX7; screens changed MAIN"},
        {"purge",
         [](WindowCore& w, auto&) { purgeEntries(w.libraries, PurgeMode::Objects, {"UNUSED"}); },
         "Purge 1 objects", "objects removed UNUSED",
         [](WindowCore& w) { addObject(w.libraries, "UNUSED"); }},
        {"remove screen customisation",
         [](WindowCore& w, auto&) { removeScreenCustomisation(w.libraries, "OTHER", "RX7"); },
         "Remove customisation RX7", "screens changed OTHER; screens removed OTHER:RX7",
         [](WindowCore& w) {
             addScreenCustomisation(w.libraries, "OTHER", "RX7");
             w.changes.clear();
         }},
        {"browser delete",
         [](WindowCore& w, auto&) {
             deleteLibraryEntry(w.libraries, LibraryPart::Screens, "OTHER");
         },
         "Delete OTHER", "screens removed OTHER"},
        {"browser new", [](WindowCore& w, auto&) { addLibraryEvent(w.libraries, "EVT_NEW"); },
         "New event EVT_NEW", "events added EVT_NEW"},
        {"browser rename",
         [](WindowCore& w, auto&) {
             renameLibraryEntry(w.libraries, LibraryPart::Screens, "OTHER", "SPARE");
         },
         "Rename OTHER to SPARE", "screens added SPARE; screens removed OTHER"},
    };
    return commands;
}

// A new window for a command, with BTN selected; it answers what the command asks as
// scripted.
struct CommandRun : WindowCore {
    explicit CommandRun(const WindowCommand& command) : command(command) {
        if (command.arrange)
            command.arrange(*this);
        matrix.select(item);
    }
    void run() { command.run(*this, dialogs); }

    const WindowCommand& command;
    test::ScriptedDialogs dialogs;
};

// Every command, gesture and dialog of a screen window that changes the libraries, and the
// library dialogs, change them through exactly one edit, named for the user, that reports
// the records it touched.
TEST(ScreenWindowCommands, EachChangeIsOneEditThatNamesItsRecords) {
    for (const WindowCommand& command : windowCommands()) {
        const test::ScriptedMessages messages;
        CommandRun window(command);
        ASSERT_TRUE(window.drawn);
        window.run();
        ASSERT_EQ(window.changes.size(), 1u) << command.name;
        EXPECT_EQ(window.changes[0].name, command.editName) << command.name;
        EXPECT_EQ(described(window.changes[0]), command.reported) << command.name;
        EXPECT_TRUE(window.libraries.modified) << command.name;
        EXPECT_EQ(messages.shown.size(), 0u) << command.name;
    }
}

// A new object joins the library only once its name is accepted: cancelled, nothing of it
// is left, in the records or the picture.
TEST_F(ScreenWindowCore, ACancelledNewObjectLeavesNothing) {
    test::ScriptedDialogs dialogs;
    dialogs.objectPropertiesAnswers = {std::nullopt};
    matrix.select(item);
    commands.copy();
    commands.pasteCopy();
    click({9, 5});
    ASSERT_EQ(dialogs.objectPropertiesShown.size(), 1u);
    EXPECT_EQ(dialogs.objectPropertiesShown[0].newObject->id, "DEFAULT_ID");
    EXPECT_EQ(libraries.objectCount(), 1);
    EXPECT_EQ(libraries.screens().find("MAIN")->items.count(), 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(libraries.modified);
    EXPECT_EQ(matrix.tool, TOOL_SELECTION);
}

// Undo and redo are exact: after each change and its undo, a save writes the files as they
// were before the change, and after redo as they were after it.
TEST(ScreenWindowCommands, UndoAndRedoOfEachChangeSaveTheFilesOfBeforeAndAfter) {
    for (const WindowCommand& command : windowCommands()) {
        const test::ScriptedMessages messages;
        const QTemporaryDir folder;
        CommandRun window(command);
        LibrarySet& libraries = window.libraries;
        libraries.settings.setString(Setting::LibPath, folder.path().toStdString() + "/");
        const auto saved = [&] {
            EXPECT_TRUE(libraries.saveLibraries()) << command.name;
            return test::folderContents(folder.path().toStdString());
        };
        libraries.markModified();
        const auto before = saved();
        QUndoStack& steps = libraries.history.stack();
        const int stepsBefore = steps.index();
        window.run();
        const int taken = steps.index() - stepsBefore;
        ASSERT_GE(taken, 1) << command.name;
        const auto after = saved();
        ASSERT_NE(after, before) << command.name;

        for (int step = 0; step < taken; ++step)
            steps.undo();
        EXPECT_EQ(saved(), before) << command.name;
        for (int step = 0; step < taken; ++step)
            steps.redo();
        EXPECT_TRUE(libraries.modified) << command.name;
        EXPECT_EQ(saved(), after) << command.name;
        EXPECT_EQ(messages.shown.size(), 0u) << command.name;
    }
}

} // namespace
} // namespace vude
