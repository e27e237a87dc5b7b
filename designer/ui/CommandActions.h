#pragma once

#include "ui/CommandTable.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace vude {

// The widgets' side of the command table: one action per command, carrying its text,
// prompt, keys and toolbar image, and the menus and toolbar made of them. States are
// worked out again by updateStates(), before a menu shows and after every command; a
// command that is disabled by then never runs, from a key either.
class CommandActions : public QObject {
    Q_OBJECT

public:
    using ContextSource = std::function<CommandContext()>;

    // The actions take their keys in `window`, whatever menu shows.
    CommandActions(QWidget& window, ContextSource context);

    QAction* action(int id) const { return actions.value(id); }

    // Replaces the menu bar's menus with `menus`.
    void showMenus(QMenuBar& menuBar, const std::vector<MenuEntry>& menus);
    void fillToolbar(QToolBar& toolbar) const;

    void updateStates();
    // Runs the command when its state allows it, then brings every state up to date.
    void run(int id);

signals:
    // After every command that ran.
    void commandRan();

private:
    QMenu* makeMenu(const MenuEntry& entry, QWidget* parent);

    QWidget& window;
    ContextSource context;
    QHash<int, QAction*> actions;
    QHash<int, const Command*> commands;
    std::vector<QMenu*> shownMenus;
};

} // namespace vude
