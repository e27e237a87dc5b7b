/*
 * Turns the command table into Qt actions and builds the menu bar's menus and the toolbar from
 * them. The constructor makes the actions once, owned by the window, so a set of menus can be
 * thrown away and replaced without touching them. A triggered action goes by its id to run(),
 * which asks the context source for the current state of affairs, runs the command if allowed and
 * refreshes the actions.
 */
#include "ui/CommandActions.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

namespace vude {

namespace {

// "Status text\nTooltip": the part before the line break, and the one after it (the
// status text when there is no line break).
QString statusTextOf(const char* prompt) {
    return QString::fromLatin1(prompt).section(QLatin1Char('\n'), 0, 0);
}

QString tooltipOf(const char* prompt) {
    const QString text = QString::fromLatin1(prompt);
    return text.contains(QLatin1Char('\n')) ? text.section(QLatin1Char('\n'), 1) : text;
}

} // namespace

CommandActions::CommandActions(QWidget& window, ContextSource context)
    : QObject(&window), window(window), context(std::move(context)) {
    for (const Command& command : designerCommands()) {
        auto* action = new QAction(&window);
        if (command.text) {
            // Menus show the text after the tab as the key, in place of the shortcut's own
            // name ("+" for a key that is "=" unshifted).
            action->setText(QString::fromLatin1(command.text));
            action->setStatusTip(statusTextOf(command.prompt));
            action->setToolTip(tooltipOf(command.prompt));
        }
        // Any key in the list triggers the command; the first is the one Qt treats as primary. An
        // empty list leaves the action without a key.
        action->setShortcuts(QList<QKeySequence>(command.keys.begin(), command.keys.end()));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setCheckable(command.checkable);
        if (command.toolbarImage)
            action->setIcon(QIcon(
                QStringLiteral(":/toolbar/%1.xpm").arg(QString::fromLatin1(command.toolbarImage))));
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { run(id); });
        // Adding the action to the window itself keeps its keys working while no menu or toolbar
        // holds it.
        window.addAction(action);
        actions.insert(id, action);
        // Keeps a pointer into the table, which designerCommands() holds unchanged for the life of
        // the program.
        commands.insert(id, &command);
    }
}

void CommandActions::showMenus(QMenuBar& menuBar, const std::vector<MenuEntry>& menus) {
    menuBar.clear();
    // Deleting later lets a menu whose own command led here finish its work first. Submenus go
    // with their parent menu.
    for (QMenu* menu : shownMenus)
        menu->deleteLater();
    shownMenus.clear();
    for (const MenuEntry& entry : menus) {
        if (entry.id == MenuBarGap) {
            menuBar.addSeparator();
            continue;
        }
        QMenu* menu = makeMenu(entry, &window);
        menuBar.addMenu(menu);
        shownMenus.push_back(menu);
    }
}

QMenu* CommandActions::makeMenu(const MenuEntry& entry, QWidget* parent) {
    auto* menu = new QMenu(QString::fromLatin1(entry.title), parent);
    connect(menu, &QMenu::aboutToShow, this, &CommandActions::updateStates);
    for (const MenuEntry& child : entry.entries) {
        // The title has to be tested first, since a submenu has id 0 just like a separator.
        if (child.title)
            menu->addMenu(makeMenu(child, menu));
        else if (child.id == 0)
            menu->addSeparator();
        else
            menu->addAction(actions.value(child.id));
    }
    return menu;
}

void CommandActions::fillToolbar(QToolBar& toolbar) const {
    for (int id : toolbarButtons()) {
        if (id == 0)
            toolbar.addSeparator();
        else
            toolbar.addAction(actions.value(id));
    }
}

void CommandActions::updateStates() {
    const CommandContext now = context();
    for (auto each = commands.cbegin(); each != commands.cend(); ++each) {
        const CommandState state = commandState(*each.value(), now);
        QAction* action = actions.value(each.key());
        action->setEnabled(state.enabled);
        if (const auto& currentText = each.value()->currentText)
            action->setText(currentText(now));
        // Qt flips a checkable action when it is clicked; this sets the mark back to what the
        // command reports.
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CommandActions::run(int id) {
    const Command* command = commands.value(id);
    const CommandContext now = context();
    if (command && commandState(*command, now).enabled)
        command->run(now);
    // Asks for a new context, as the command may have closed the view that `now` refers to.
    updateStates();
    emit commandRan();
}

} // namespace vude
