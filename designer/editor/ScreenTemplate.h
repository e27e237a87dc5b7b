#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>

class QMdiArea;
class QMdiSubWindow;

namespace vude {

class CVudeDoc;
class LibrarySet;

// The screen windows' document template: makes a screen window from the libraries' pending
// values and knows every screen document open, in the order they were opened. It is the
// libraries' one change listener: when they change, every window shows them again, once.
class ScreenTemplate {
public:
    ScreenTemplate(LibrarySet& libraries, QMdiArea& windows);
    ~ScreenTemplate();
    ScreenTemplate(const ScreenTemplate&) = delete;
    ScreenTemplate& operator=(const ScreenTemplate&) = delete;

    // Makes the document, child frame and view of a new screen window, shows it in the main
    // window's area and gives it its first update. None, after the view's message, when
    // the view could not make or open its screen.
    CVudeDoc* createScreenWindow();

    // The documents still open; a document whose window is closing is left out.
    QList<CVudeDoc*> documents() const;

private:
    // Where a new window goes: one title bar's height below and right of the window opened
    // before it, as the area's cascade lays windows out, or at the top left of the visible
    // area when it would not lie wholly inside it there. A window larger than the area
    // goes to the top left too, and the area's scroll bars reach the rest.
    QPoint cascadePosition(const QMdiSubWindow& window, const QMdiSubWindow* previous) const;

    // Every window shows the change at once, unless a dialog is open: a command may be
    // waiting on that dialog with a window's records in hand, so the windows follow once
    // it has closed. A change made while the windows update waits for them likewise.
    void librariesChanged();
    // Redraws every open screen window from the libraries; a window whose screen has gone
    // closes.
    void updateAllViews();

    LibrarySet& libraries;
    QMdiArea& windows;
    QList<QPointer<CVudeDoc>> opened;
    QTimer waitingUpdate; // a change the windows have not shown yet
    bool updating = false;
};

} // namespace vude
