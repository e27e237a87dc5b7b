/*
 * Holds the designer's commands as one table, and the menus and toolbar as lists of ids that refer
 * to it. Small factory functions make the entries, wrapping each handler in a lambda that picks
 * its target (application object, main window or active view) out of the CommandContext passed at
 * the time of the call. Those lambdas dereference the context's pointers without a test, so
 * commandState() has to be asked first and the command run only when it says enabled. The key
 * named after the tab in a text is for display only; the keys that work are listed beside it, and
 * the two have to be changed together.
 */
#include "ui/CommandTable.h"

#include "editor/CVudeView.h"
#include "library/LibrarySet.h"
#include "ui/ApplicationCommands.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"
#include "ui/HelpWindow.h"

#include <QUndoStack>
#include <optional>

namespace vude {

namespace {

using Keys = std::vector<QKeySequence>;

// Makes a shortcut of one key press with Ctrl held: ctrl(Qt::Key_S) is Ctrl+S. Combinations with
// Shift or the numeric pad are spelled out in the table instead.
QKeySequence ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// A command of the application object.
Command application(int id, const char* text, const char* prompt, Keys keys,
                    void (ApplicationCommands::*handler)(), const char* image = nullptr) {
    // Only the pointer to the member function is stored; the object comes from the context at each
    // call, so the table can be built before any ApplicationCommands exists. The empty braces
    // after the lambda are the update function: with none, commandState() gives the default state
    // once the context has what the command needs.
    return Command{id,
                   text,
                   prompt,
                   std::move(keys),
                   CommandScope::Application,
                   [handler](const CommandContext& context) { (context.application->*handler)(); },
                   {},
                   false,
                   image};
}

// A command of the main window: one of its own, or anything else done with it.
Command frame(int id, const char* text, const char* prompt, Keys keys,
              std::function<void(CMainFrame&)> handler,
              std::function<CommandState(const CommandContext&)> update = {},
              bool checkable = false, const char* image = nullptr) {
    // Because `handler` is a std::function taking the frame, it accepts a member such as
    // &CMainFrame::OnFileSave, which is then called on the frame, as well as a function that is
    // handed the frame, such as &HelpWindow::showFor.
    return Command{id,
                   text,
                   prompt,
                   std::move(keys),
                   CommandScope::Frame,
                   [handler](const CommandContext& context) { handler(*context.frame); },
                   std::move(update),
                   checkable,
                   image};
}

// A command of the active screen window's view.
Command view(int id, const char* text, const char* prompt, Keys keys,
             std::function<void(CVudeView&)> run,
             std::function<CommandState(const CVudeView&)> update = {}, bool checkable = false) {
    // Run and update start out empty and are filled in below, since the functions passed in take a
    // view while the table's take a whole context.
    Command command{id, text, prompt, std::move(keys), CommandScope::View, {}, {}, false, nullptr};
    // The function is moved into the lambda because the command outlives this call. The view is
    // looked up on every run, so the command acts on the view that is active then and not on one
    // remembered from earlier.
    command.run = [run = std::move(run)](const CommandContext& context) { run(*context.view); };
    // A missing update has to stay empty. commandState() tests for that to choose the default
    // state; a lambda wrapped round an empty std::function would pass the test and throw
    // std::bad_function_call when called.
    if (update)
        command.update = [update = std::move(update)](const CommandContext& context) {
            return update(*context.view);
        };
    command.checkable = checkable;
    return command;
}

// The second parameter only selects the overload and its value is never read. tool() passes a null
// pointer of its own Commands type and so gets the part of the view that its member functions
// belong to. Another class of tool commands would need one more overload here.
const MouseTools& partOf(const CVudeView& shown, const MouseTools*) {
    return shown.mouseTools();
}

// Const access is enough, as tool() uses the part only to ask whether a command is enabled. The
// step itself goes through CVudeView::runTool().
const ObjectCommands& partOf(const CVudeView& shown, const ObjectCommands*) {
    return shown.objectCommands();
}

// A command of the active window's mouse tools or object commands, enabled as `enabled`
// says (always without it), with a check mark while the matrix's tool is `checkedTool`.
template <typename Commands>
Command tool(int id, const char* text, const char* prompt, Keys keys,
             MouseOutcome (Commands::*step)(), bool (Commands::*enabled)() const = nullptr,
             std::optional<std::int32_t> checkedTool = std::nullopt, const char* image = nullptr) {
    // Commands is deduced from the member function passed in: &ObjectCommands::copy makes it
    // ObjectCommands, and the `enabled` function must then belong to the same class. The step is
    // handed to runTool() instead of being called here, so the view receives its MouseOutcome.
    Command command = view(
        id, text, prompt, std::move(keys), [step](CVudeView& shown) { shown.runTool(step); },
        [enabled, checkedTool](const CVudeView& shown) {
            const Commands& commands = partOf(shown, static_cast<const Commands*>(nullptr));
            // An empty optional is unequal to every number, so a command without a `checkedTool`
            // is never reported as checked. With TOOL_SELECTION, for example, the mark is on
            // exactly while the matrix's tool has that value. The same optional decides below
            // whether the action is checkable at all.
            return CommandState{!enabled || (commands.*enabled)(),
                                checkedTool == shown.pixelMatrix().tool};
        },
        checkedTool.has_value());
    // Set afterwards because view() has no parameter for an image. Null leaves the action without
    // an icon.
    command.toolbarImage = image;
    return command;
}

// A command that is not built yet: listed so that menus, keys and the toolbar show it,
// disabled until it exists.
Command planned(int id, const char* text, const char* prompt, Keys keys = {},
                CommandScope scope = CommandScope::View, const char* image = nullptr) {
    // The empty run function is what keeps the command disabled: commandState() tests it before
    // anything else. The scope makes no difference until there is something to run.
    return Command{id, text, prompt, std::move(keys), scope, {}, {}, false, image};
}

// Makes a checkable command for one layer, called with Ctrl and the given key. Choosing "Graphics"
// by Ctrl+2, for example, calls OnLayer(LAYER_GRAPHICS), and the mark then shows what
// isLayerShown() answers for the same bit. The command is enabled whenever there is a view.
Command layer(int id, const char* text, const char* prompt, Qt::Key key, std::uint8_t bit) {
    return view(
        id, text, prompt, {ctrl(key)}, [bit](CVudeView& shown) { shown.OnLayer(bit); },
        [bit](const CVudeView& shown) {
            return CommandState{true, shown.isLayerShown(bit)};
        },
        true);
}

// Makes one choice of the priority filter. The mark is read back from the view, so nothing in the
// table makes the choices exclude one another; that rests on isFilter() and the value the view
// keeps.
Command filter(int id, const char* text, const char* prompt, std::int32_t chosen) {
    return view(
        id, text, prompt, {}, [chosen](CVudeView& shown) { shown.OnPriorityFilter(chosen); },
        [chosen](const CVudeView& shown) {
            return CommandState{true, shown.isFilter(chosen)};
        },
        true);
}

// Undo or Redo of the libraries' history, whose menu text names the step it would take:
// "&Undo Move BTN_OK\tCtrl+Z".
Command historyStep(int id, const char* text, const char* prompt, Keys keys,
                    void (CMainFrame::*handler)(), bool (QUndoStack::*possible)() const,
                    QString (QUndoStack::*stepText)() const, const char* image) {
    // A command of the frame, not of a view, because the history belongs to the libraries. It can
    // therefore be enabled with no screen open.
    Command command = frame(
        id, text, prompt, std::move(keys), handler,
        [possible](const CommandContext& context) {
            return CommandState{(context.frame->libraries().history.stack().*possible)(), false};
        },
        false, image);
    // Worked out anew at each update of the states, since the next step changes with every
    // command. Capturing the bare `text` pointer relies on the table passing string literals,
    // which live as long as the program.
    command.currentText = [text, possible, stepText](const CommandContext& context) {
        const QUndoStack& steps = context.frame->libraries().history.stack();
        const QString own = QString::fromLatin1(text);
        // The step's name is asked for only when there is a step. With nothing to undo this is
        // empty and the text stays plain "&Undo" plus its key.
        const QString step = (steps.*possible)() ? QStringLiteral(" ") + (steps.*stepText)() : "";
        // section() drops the tab it splits at, so it is put back between the label and the key.
        // "&Undo\tCtrl+Z" is cut into "&Undo" and "Ctrl+Z", and the step goes in between, ahead of
        // the tab, to remain part of the label.
        return own.section(QLatin1Char('\t'), 0, 0) + step + QLatin1Char('\t') +
               own.section(QLatin1Char('\t'), 1);
    };
    return command;
}

// Makes one choice of output orientation. Like the priority filter, it takes its mark from the
// view after the fact, so a choice that the view does not take up is not left marked.
Command orientation(int id, const char* text, const char* prompt, std::int32_t chosen) {
    return view(
        id, text, prompt, {}, [chosen](CVudeView& shown) { shown.OnOrientation(chosen); },
        [chosen](const CVudeView& shown) {
            return CommandState{true, shown.hasOrientation(chosen)};
        },
        true);
}

// Each id may have one entry only, because CommandActions files actions and commands by id and a
// second entry would displace the first. An id of 0 cannot be used, as it stands for a separator
// in the menus and the toolbar. The order of entries does not affect the menus, which have lists
// of their own.
std::vector<Command> makeCommands() {
    // Ties Save to the libraries' modified flag. It covers all screens together, so Save does not
    // depend on which one is active.
    const auto modified = [](const CommandContext& context) {
        return CommandState{context.frame->libraries().modified, false};
    };
    // This state and the next are for commands that can be chosen at any time and only need a
    // mark. The mark is read from the frame, so it is right also when the bar was shown or hidden
    // by other means.
    const auto toolbarShown = [](const CommandContext& context) {
        return CommandState{true, context.frame->isToolbarShown()};
    };
    const auto statusBarShown = [](const CommandContext& context) {
        return CommandState{true, context.frame->isStatusBarShown()};
    };
    // A prompt with a line break holds the status text first and the tooltip after it; without
    // one, the same text serves for both. A command may have more keys than its text names: Redo
    // shows Ctrl+Y but takes Ctrl+Shift+Z too. Entries with a null text are meant for keys alone
    // and appear in none of the menus. The list copies its entries into the vector, so everything
    // a command captures must be copyable.
    return {
        // File
        application(ID_FILE_NEW, "&New\tCtrl+N", "Create a New Screen\nNew Screen",
                    {ctrl(Qt::Key_N)}, &ApplicationCommands::onFileNew, "new"),
        application(ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an Existing Screen\nOpen a Screen",
                    {ctrl(Qt::Key_O)}, &ApplicationCommands::onFileOpen, "open"),
        view(ID_FILE_CLOSE, "&Close", "Close the active Screen\nClose", {},
             [](CVudeView& shown) { shown.OnFileClose(); }),
        frame(ID_FILE_SAVE, "&Save\tCtrl+S", "Save all Screens\nSave Screens", {ctrl(Qt::Key_S)},
              &CMainFrame::OnFileSave, modified, false, "save"),
        view(ID_FILE_SAVE_BITMAP, "Save as &Bitmap",
             "Save the current view of the matrix as a bitmap", {},
             [](CVudeView& shown) { shown.OnSaveBitmap(); }),
        frame(ID_WRITE_SOURCE, "&Write Source\tCtrl+W",
              "Write header files for the current libraries", {ctrl(Qt::Key_W)},
              &CMainFrame::OnWriteSource),
        frame(ID_PURGE_OBJECTS, "&Purge Unused Objects",
              "List objects that are not used in screens to allow removal", {},
              &CMainFrame::OnPurgeObjects),
        frame(ID_PURGE_EVENTS, "Purge Unused &Events",
              "List events that are not used in objects to allow removal", {},
              &CMainFrame::OnPurgeEvents),
        frame(ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit", {},
              &CMainFrame::OnAppExit),
        // Edit
        historyStep(ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Undo the last action\nUndo", {ctrl(Qt::Key_Z)},
                    &CMainFrame::OnEditUndo, &QUndoStack::canUndo, &QUndoStack::undoText, "undo"),
        historyStep(ID_EDIT_REDO, "&Redo\tCtrl+Y", "Redo the last action undone\nRedo",
                    {ctrl(Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                    &CMainFrame::OnEditRedo, &QUndoStack::canRedo, &QUndoStack::redoText, "redo"),
        planned(ID_EDIT_CUT, nullptr, nullptr, {ctrl(Qt::Key_X)}),
        tool(ID_EDIT_COPY, "&Copy\tCtrl+C", "Copy the selected object\nCopy", {ctrl(Qt::Key_C)},
             &ObjectCommands::copy, &ObjectCommands::canCopy, std::nullopt, "copy"),
        tool(ID_PASTE_OBJECT, "Paste &Object\tCtrl+B",
             "Paste an object of the same type as that copied\nPaste Object", {ctrl(Qt::Key_B)},
             &ObjectCommands::pasteObject, &ObjectCommands::canPasteObject, std::nullopt,
             "paste-object"),
        tool(ID_EDIT_PASTE, "&Paste Copy\tCtrl+V",
             "Paste a copy of the clipboard object\nPaste Copy", {ctrl(Qt::Key_V)},
             &ObjectCommands::pasteCopy, &ObjectCommands::canPasteCopy, std::nullopt, "paste-copy"),
        // View
        frame(ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", {},
              &CMainFrame::OnViewToolbar, toolbarShown, true),
        frame(
            ID_VIEW_UNDO_HISTORY, "Undo &History",
            "Show or hide the steps that Undo and Redo go through\nUndo History", {},
            &CMainFrame::OnViewUndoHistory,
            [](const CommandContext& context) {
                // Reads the frame and not the last click, so the mark follows the history's real
                // visibility.
                return CommandState{true, context.frame->isUndoHistoryShown()};
            },
            true),
        frame(ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar\nToggle StatusBar",
              {}, &CMainFrame::OnViewStatusBar, statusBarShown, true),
        filter(ID_FILTER_ALL, "&All", "Show objects of all priorities", FILTER_ALL),
        filter(ID_FILTER_HIGH, "&High Priority", "Show objects of High priority only", FILTER_HIGH),
        filter(ID_FILTER_NORMAL, "&Normal Priority", "Show objects of Normal priority only",
               FILTER_NORMAL),
        filter(ID_FILTER_LOW, "&Low Priority", "Show objects of Low priority only", FILTER_LOW),
        frame(ID_OPTIONS, "&Options", "View and change VUDE settings", {}, &CMainFrame::OnOptions),
        // Layers
        layer(ID_LAYER_PICTURE, "Layer &0: Picture\tCtrl+0", "Show Picture Layer: shows all pixels",
              Qt::Key_0, LAYER_PICTURE),
        layer(ID_LAYER_ACTIVE_REGIONS, "Layer &1: Active Regions\tCtrl+1",
              "Show Active Region Layer: pixels belonging to active regions are highlighted",
              Qt::Key_1, LAYER_ACTIVE_REGIONS),
        layer(ID_LAYER_GRAPHICS, "Layer &2: Graphics\tCtrl+2",
              "Show Graphic Layer: pixels belonging to object graphics are highlighted", Qt::Key_2,
              LAYER_GRAPHICS),
        layer(ID_LAYER_ANCHORS, "Layer &3: Anchors\tCtrl+3",
              "Show Anchor Layer: Object anchor pixels are highlighted", Qt::Key_3, LAYER_ANCHORS),
        layer(ID_LAYER_UNUSED, "Show &Unused Pixels\tCtrl+4",
              "Highlights pixels not belonging to any object", Qt::Key_4, LAYER_UNUSED),
        // Matrix
        view(
            ID_ZOOM_IN, "&Increase Zoom\t+", "Increase Magnification",
            // "+" as the menu shows it, on the numeric pad and as the main keys give it with
            // Shift, and "=" on the same key without Shift.
            {QKeySequence(Qt::Key_Equal), QKeySequence(Qt::Key_Plus),
             QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)},
            [](CVudeView& shown) { shown.OnIncreaseZoom(); },
            [](const CVudeView& shown) {
                // Disabled when the view reports that it cannot zoom in further. The second value
                // is the check mark, unused here because the command is not checkable.
                return CommandState{shown.canIncreaseZoom(), false};
            }),
        view(
            ID_ZOOM_OUT, "&Decrease Zoom\t-", "Decrease Magnification",
            {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)},
            [](CVudeView& shown) { shown.OnDecreaseZoom(); },
            [](const CVudeView& shown) {
                // The same test for the other direction, so each zoom command can be disabled
                // while the other still works.
                return CommandState{shown.canDecreaseZoom(), false};
            }),
        tool(ID_NEXT_OBJECT, "&Next Object\tTab", "Move the focus to the next object in the screen",
             {QKeySequence(Qt::Key_Tab)}, &MouseTools::nextObject, &MouseTools::canWalkObjects),
        tool(ID_PREVIOUS_OBJECT, "&Previous Object\tShift+Tab",
             "Move the focus to the previous object", {QKeySequence(Qt::SHIFT | Qt::Key_Tab)},
             &MouseTools::previousObject, &MouseTools::canWalkObjects),
        view(ID_REFRESH_MATRIX, "&Refresh Matrix\tF5",
             "Refresh the matrix - clears all unused pixels and redraws objects",
             {QKeySequence(Qt::Key_F5)}, [](CVudeView& shown) { shown.OnRefreshMatrix(); }),
        view(ID_RESIZE_MATRIX, "Resi&ze Matrix\tCtrl+R", "Change matrix dimensions",
             {ctrl(Qt::Key_R)}, [](CVudeView& shown) { shown.OnResizeMatrix(); }),
        view(ID_CLEAR_MATRIX, "Clear &Matrix", "Re-initialise the matrix\nClear Matrix", {},
             [](CVudeView& shown) { shown.OnClearMatrix(); }),
        view(ID_CUSTOMISATIONS, "&Customisations", "View/change screen customisations", {},
             [](CVudeView& shown) { shown.OnCustomisations(); }),
        view(
            ID_FULL_SCREEN, "&Full Screen Handler", "Layout uses entire screen", {ctrl(Qt::Key_F)},
            [](CVudeView& shown) { shown.OnFullScreen(); },
            [](const CVudeView& shown) {
                // The layout can be switched at any time while there is a view; only the mark
                // varies.
                return CommandState{true, shown.isFullScreen()};
            },
            true),
        view(
            ID_INCLUDE_IN_OUTPUT, "Include in &Output", "Include screen when generating output", {},
            [](CVudeView& shown) { shown.OnIncludeInOutput(); },
            [](const CVudeView& shown) {
                // The two answers are independent: a screen that cannot be included is greyed out,
                // yet its mark still shows what isIncludedInOutput() says.
                return CommandState{shown.canIncludeInOutput(), shown.isIncludedInOutput()};
            },
            true),
        orientation(ID_PORTRAIT, "&Portrait", "Screen should be output with a portrait orientation",
                    Portrait),
        orientation(ID_LANDSCAPE, "&Landscape",
                    "Screen should be output with a landscape orientation", Landscape),
        orientation(ID_AUTOMATIC, "&Automatic",
                    "Screen will take whichever orientation is current when displayed", Automatic),
        // Object
        tool(ID_DEFINE_OBJECT, "Define &New Object", "Define a new object\nDefine New Object", {},
             &MouseTools::defineNewObject, &MouseTools::canDefineNewObject, TOOL_NEW_OBJECT,
             "define-object"),
        tool(ID_INSERT_OBJECT, "&Insert from Library\tIns",
             "Insert an object from the library\nInsert Object", {QKeySequence(Qt::Key_Insert)},
             &ObjectCommands::insertFromLibrary, &ObjectCommands::canInsertObject, std::nullopt,
             "insert-object"),
        tool(ID_INSERT_SCREEN, "Insert &Screen\tShift+Ins",
             "Insert a screen from the library\nInsert Screen",
             {QKeySequence(Qt::SHIFT | Qt::Key_Insert)}, &ObjectCommands::insertScreen,
             &ObjectCommands::canInsertScreen, std::nullopt, "insert-screen"),
        tool(ID_ATTACH_ICON, "Attach Icon from &Library", "Attach a library graphic", {},
             &ObjectCommands::attachIcon, &ObjectCommands::canAttachIcon),
        tool(ID_REMOVE_ICON, "&Remove Icon", "Remove the icon from the object", {},
             &ObjectCommands::removeIcon, &ObjectCommands::canRemoveIcon),
        tool(ID_REMOVE_ACTIVE_REGION, "Remove &Active Region",
             "Removes the Active Region attached to the object", {},
             &ObjectCommands::removeActiveRegion, &ObjectCommands::canRemoveActiveRegion),
        tool(ID_REMOVE_OBJECT, "&Remove Object\tDel", "Delete the selected object",
             {QKeySequence(Qt::Key_Delete)}, &ObjectCommands::removeObject,
             &ObjectCommands::canRemoveObject),
        tool(ID_MAKE_ACTIVE, "Make &Active\tCtrl+A",
             "Attach an active region that is the same as the object area", {ctrl(Qt::Key_A)},
             &ObjectCommands::makeActive, &ObjectCommands::canMakeActive),
        tool(ID_ADD_CUSTOMISATION, "Add &Customisation", "Add a custom definition of the object",
             {}, &ObjectCommands::addCustomisation, &ObjectCommands::canAddCustomisation),
        tool(ID_PROPERTIES, "&Properties\tEnter", "Edit object properties",
             {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, &MouseTools::properties,
             &MouseTools::canShowProperties),
        // Tools
        tool(ID_TOOL_SELECTION, "&Selection", "Object Selection Tool\nSelection", {},
             &MouseTools::selectionTool, &MouseTools::canSelectTool, TOOL_SELECTION, "selection"),
        tool(ID_TOOL_REGION_MARKER, "&Region Marker",
             "Define Active Region pixels for the selected object\nDefine Active Region", {},
             &MouseTools::regionMarkerTool, &MouseTools::canMarkRegion, TOOL_REGION_MARKER,
             "region-marker"),
        tool(ID_CANCEL_MOUSE, nullptr, nullptr, {QKeySequence(Qt::Key_Escape)},
             &MouseTools::cancel),
        // Window
        frame(ID_WINDOW_CASCADE, "&Cascade", "Arrange windows so they overlap\nCascade Windows", {},
              &CMainFrame::OnWindowCascade),
        frame(ID_WINDOW_TILE, "&Tile", "Arrange windows as non-overlapping tiles\nTile Windows", {},
              &CMainFrame::OnWindowTile),
        planned(ID_WINDOW_ARRANGE, "&Arrange Icons",
                "Arrange icons at the bottom of the window\nArrange Icons", {},
                CommandScope::Frame),
        planned(ID_NEXT_PANE, nullptr, nullptr, {QKeySequence(Qt::Key_F6)}, CommandScope::Frame),
        planned(ID_PREVIOUS_PANE, nullptr, nullptr, {QKeySequence(Qt::SHIFT | Qt::Key_F6)},
                CommandScope::Frame),
        // Help
        // The user guide, in a window of the main window's own.
        frame(ID_HELP_INDEX, "&Vude Help\tF1", "Show the user guide\nVude Help",
              {QKeySequence(Qt::Key_F1)}, &HelpWindow::showFor),
        application(ID_APP_ABOUT, "&About VUDE...",
                    "Display program information, version number and copyright\nAbout", {},
                    &ApplicationCommands::onAppAbout),
    };
}

// A title marks an entry as a menu with entries of its own; the id stays 0 and is not used. Popups
// may be nested to any depth, as makeMenu() calls itself for each one inside another.
MenuEntry popup(const char* title, std::vector<MenuEntry> entries) {
    return MenuEntry{0, title, std::move(entries)};
}

// Carries only the id, since the text, keys and image belong to the command. An item must have an
// entry in the command table, or no action is found for it.
MenuEntry item(int id) {
    return MenuEntry{id, nullptr, {}};
}

// With neither a title nor an id, makeMenu() draws this as a separator line.
const MenuEntry separator{};
// Belongs between the menus of the bar and not inside one: showMenus() looks for MenuBarGap, while
// makeMenu() would take it for the id of a command.
const MenuEntry gap{MenuBarGap, nullptr, {}};

} // namespace

// The table is built on the first call and lasts until the program ends. It must stay const and be
// returned by reference, since CommandActions keeps the address of each command in it.
const std::vector<Command>& designerCommands() {
    static const std::vector<Command> commands = makeCommands();
    return commands;
}

// Decides whether a command can run now, in two steps: first whether the context holds what its
// scope needs, then what its own update says. With no view, "Increase Zoom" ends at the first
// step, so canIncreaseZoom() is not called through a null pointer; "Options" needs only the frame
// and goes on to the second.
CommandState commandState(const Command& command, const CommandContext& context) {
    // The frame is required for every scope, the application object and the view only for theirs.
    // Each bracket reads "not of that scope, or its object is there". A new scope with an object
    // of its own needs a bracket here before its lambdas may dereference it.
    const bool canRun = command.run && context.frame &&
                        (command.scope != CommandScope::Application || context.application) &&
                        (command.scope != CommandScope::View || context.view);
    // Returned before update is called. It also takes away any check mark, so a layer is not shown
    // as marked when there is no view to have it.
    if (!canRun)
        return CommandState{false, false};
    // Reached only when the objects that the update function dereferences are present.
    return command.update ? command.update(context) : CommandState{};
}

// The short set of menus, made up only of commands that need no view. Leaving a command out
// removes its entry but not its key: the actions stay with the window, so Ctrl+S still saves
// modified libraries while "Save" is not listed here. Keys of view commands are held back by
// commandState().
const std::vector<MenuEntry>& noScreenMenus() {
    static const std::vector<MenuEntry> menus = {
        popup("&File",
              {item(ID_FILE_NEW), item(ID_FILE_OPEN), separator, item(ID_WRITE_SOURCE), separator,
               item(ID_PURGE_OBJECTS), item(ID_PURGE_EVENTS), separator, item(ID_APP_EXIT)}),
        popup("&View", {item(ID_VIEW_TOOLBAR), item(ID_VIEW_STATUS_BAR), item(ID_VIEW_UNDO_HISTORY),
                        separator, item(ID_OPTIONS)}),
        gap,
        popup("&Help", {item(ID_HELP_INDEX), separator, item(ID_APP_ABOUT)}),
    };
    return menus;
}

// The full set of menus, including those whose commands act on the active view. It shares its ids
// with the short set, and both lead to the same actions, so an entry has the same text and state
// in either. A new command shows up only once its id is added here as well as to the table.
const std::vector<MenuEntry>& screenMenus() {
    static const std::vector<MenuEntry> menus = {
        popup("&File",
              {item(ID_FILE_NEW), item(ID_FILE_OPEN), item(ID_FILE_CLOSE), item(ID_FILE_SAVE),
               item(ID_FILE_SAVE_BITMAP), separator, item(ID_WRITE_SOURCE), separator,
               item(ID_PURGE_OBJECTS), item(ID_PURGE_EVENTS), separator, item(ID_APP_EXIT)}),
        popup("&Edit", {item(ID_EDIT_UNDO), item(ID_EDIT_REDO), separator, item(ID_EDIT_COPY),
                        item(ID_PASTE_OBJECT), item(ID_EDIT_PASTE)}),
        popup("&View", {item(ID_VIEW_TOOLBAR), item(ID_VIEW_STATUS_BAR), item(ID_VIEW_UNDO_HISTORY),
                        separator,
                        popup("&Priority Filter", {item(ID_FILTER_ALL), item(ID_FILTER_HIGH),
                                                   item(ID_FILTER_NORMAL), item(ID_FILTER_LOW)}),
                        separator, item(ID_OPTIONS)}),
        popup("&Layers",
              {item(ID_LAYER_PICTURE), item(ID_LAYER_ACTIVE_REGIONS), item(ID_LAYER_GRAPHICS),
               item(ID_LAYER_ANCHORS), separator, item(ID_LAYER_UNUSED)}),
        popup("&Matrix",
              {item(ID_ZOOM_IN), item(ID_ZOOM_OUT), item(ID_NEXT_OBJECT), item(ID_PREVIOUS_OBJECT),
               separator, item(ID_REFRESH_MATRIX), item(ID_RESIZE_MATRIX), item(ID_CLEAR_MATRIX),
               separator, item(ID_CUSTOMISATIONS), separator, item(ID_FULL_SCREEN),
               item(ID_INCLUDE_IN_OUTPUT), separator,
               popup("Or&ientation", {item(ID_PORTRAIT), item(ID_LANDSCAPE), item(ID_AUTOMATIC)})}),
        popup("&Object",
              {popup("&New Object",
                     {item(ID_DEFINE_OBJECT), item(ID_INSERT_OBJECT), item(ID_INSERT_SCREEN)}),
               separator, item(ID_ATTACH_ICON), item(ID_REMOVE_ICON), separator,
               item(ID_REMOVE_ACTIVE_REGION), item(ID_REMOVE_OBJECT), separator,
               item(ID_MAKE_ACTIVE), separator, item(ID_ADD_CUSTOMISATION), item(ID_PROPERTIES)}),
        popup("&Tools", {item(ID_TOOL_SELECTION), item(ID_TOOL_REGION_MARKER)}),
        popup("&Window", {item(ID_WINDOW_CASCADE), item(ID_WINDOW_TILE), item(ID_WINDOW_ARRANGE)}),
        gap,
        popup("&Help", {item(ID_HELP_INDEX), separator, item(ID_APP_ABOUT)}),
    };
    return menus;
}

// Lists the toolbar from left to right, with 0 for a separator. Each command named here has an
// image in the table; an action without one would appear as its text.
const std::vector<int>& toolbarButtons() {
    static const std::vector<int> buttons = {
        ID_FILE_NEW,
        ID_FILE_OPEN,
        ID_FILE_SAVE,
        0,
        ID_EDIT_UNDO,
        ID_EDIT_REDO,
        0,
        ID_EDIT_COPY,
        ID_PASTE_OBJECT,
        ID_EDIT_PASTE,
        0,
        ID_DEFINE_OBJECT,
        ID_INSERT_OBJECT,
        ID_INSERT_SCREEN,
        0,
        ID_TOOL_SELECTION,
        ID_TOOL_REGION_MARKER,
    };
    return buttons;
}

} // namespace vude
