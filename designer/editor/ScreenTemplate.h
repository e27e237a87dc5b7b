#pragma once

#include <QList>
#include <QPointer>

class QMdiArea;

namespace vude {

class CVudeDoc;
class LibrarySet;

// The screen windows' document template: makes a screen window from the libraries' pending
// values and knows every screen document open, in the order they were opened. It listens
// to the libraries: when they change, every window shows them again.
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
    // Redraws every open screen window from the libraries; a window whose screen has gone
    // closes.
    void updateAllViews();

    LibrarySet& libraries;
    QMdiArea& windows;
    QList<QPointer<CVudeDoc>> opened;
};

} // namespace vude
