#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>

class QMdiArea;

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
