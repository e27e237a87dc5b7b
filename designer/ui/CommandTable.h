#pragma once

#include <QKeySequence>
#include <functional>
#include <vector>

namespace vude {

class ApplicationCommands;
class CMainFrame;
class CVudeView;

// Whether a command can run now, and whether it shows a check mark.
struct CommandState {
    bool enabled = true;
    bool checked = false;
};

// Who answers commands: the application object, the main window and the view of the
// active screen window.
struct CommandContext {
    ApplicationCommands* application = nullptr; // none when the frame runs on its own
    CMainFrame* frame = nullptr;
    CVudeView* view = nullptr; // none while no screen window is active
};

// Which of them a command needs; it is disabled while that one is missing.
enum class CommandScope { Application, Frame, View };

// One command of the designer: how menus, the toolbar and the status bar show it, its keys,
// what it does and when it can. A command without `run` is not built yet and shows disabled.
struct Command {
    int id;
    const char* text;   // menu text; after a tab, the key shown beside it
    const char* prompt; // status bar text; after a line break, the tooltip
    std::vector<QKeySequence> keys;
    CommandScope scope = CommandScope::Frame;
    std::function<void(const CommandContext&)> run;
    // None: enabled whenever it can run, without a check mark.
    std::function<CommandState(const CommandContext&)> update;
    bool checkable = false;
    const char* toolbarImage = nullptr;
    // The menu text as it stands now, for a command whose text names what it would do;
    // none: `text` always.
    std::function<QString(const CommandContext&)> currentText = {};
};

// Every command of the designer, menus and keys alike.
const std::vector<Command>& designerCommands();

// The state a command has in `context`: disabled when it is not built or what it needs is
// missing, otherwise as its update rule says.
CommandState commandState(const Command& command, const CommandContext& context);

// An entry of a menu: a command, a separator, or a popup with entries of its own.
struct MenuEntry {
    int id = 0; // 0 with no title: a separator
    const char* title = nullptr;
    std::vector<MenuEntry> entries;
};

// The menu bar while no screen window is open, and while one is active. The menus before
// a `MenuBarGap` entry stand at the left, those after it at the right.
const std::vector<MenuEntry>& noScreenMenus();
const std::vector<MenuEntry>& screenMenus();
constexpr int MenuBarGap = -1;

// The toolbar's buttons in order; 0 is a separator.
const std::vector<int>& toolbarButtons();

} // namespace vude
