#pragma once

#include "editor/ScreenTemplate.h"
#include "ui/LockKeys.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QDockWidget;
class QToolBar;

namespace vude {

class ApplicationCommands;
class CommandActions;
class CVudeDoc;
class CVudeView;
class LibraryFolderWatch;
class LibrarySet;
struct MenuEntry;

// The designer's main window: the screen windows, the menus, toolbar and status bar, and
// the commands that act on all libraries. Menus, toolbar buttons and keys come from the
// command table; their states and the status panes follow the active screen window
// whenever input goes idle, before a menu shows and after every command.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Warns when the bitmap component is too old, builds the window and takes its
    // placement from the settings. File New, File Open and About go to `application`;
    // without one they stay disabled.
    explicit CMainFrame(LibrarySet& libraries, ApplicationCommands* application = nullptr,
                        QWidget* parent = nullptr);
    ~CMainFrame() override;

    LibrarySet& libraries() const { return librarySet; }
    QAction* action(int id) const;
    // The text of a status bar pane, by its number.
    QString paneText(int pane) const;

    // Opens a screen window onto what the libraries' pending values say; none when the
    // screen could not be made or opened.
    CVudeDoc* createScreenWindow();
    CVudeView* activeView() const;
    CVudeDoc* activeDocument() const;
    QMdiArea& screenWindows() const { return *windows; }

    // Brings the command states, the status panes, the menus and the title up to date.
    void updateCommandUi();
    // Where the lock panes take the lock keys' states from; readLockKeys unless replaced.
    void setLockKeyReader(LockKeyReader reader) { lockKeys = std::move(reader); }

    void OnFileSave();
    void OnWriteSource();
    void OnPurgeObjects();
    void OnPurgeEvents();
    // The settings dialog; afterwards the settings are written and what they name is
    // loaded again: the libraries when no screen is open, the icon library when its
    // matching changed. The folders they name are watched from then on.
    void OnOptions();
    void OnAppExit();
    void OnViewToolbar();
    void OnEditUndo();
    void OnEditRedo();
    void OnViewUndoHistory();
    bool isUndoHistoryShown() const;
    void OnViewStatusBar();
    bool isToolbarShown() const;
    bool isStatusBarShown() const;
    void OnWindowCascade();
    void OnWindowTile();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatusBar();
    void buildUndoHistory();
    void applyPlacement();
    void storePlacement();
    void updateStatusPanes();
    void scheduleIdleUpdate();
    // After another program's change was read: every window shows what was read, and the
    // status bar says `status`.
    void showLibraryFilesReread(const QString& status);

    LibrarySet& librarySet;
    ApplicationCommands* application;
    QMdiArea* windows;
    ScreenTemplate screens;
    CommandActions* commands;
    QToolBar* toolbar;
    QDockWidget* undoHistory; // the history's steps, hidden until asked for
    QHash<int, QLabel*> panes;
    LibraryFolderWatch* folderWatch;
    const std::vector<MenuEntry>* shownMenus = nullptr;
    bool idleUpdatePending = false;
    LockKeyReader lockKeys = readLockKeys;
};

} // namespace vude
