#pragma once

#include <QList>
#include <QPointer>

class QMdiArea;

namespace vude {

class CVudeDoc;
class LibrarySet;

// The screen windows' document template: makes a screen window from the libraries' pending
// values and knows every screen document open, in the order they were opened.
class ScreenTemplate {
public:
    ScreenTemplate(LibrarySet& libraries, QMdiArea& windows);

    // Makes the document, child frame and view of a new screen window, shows it in the main
    // window's area and gives it its first update. None, after the view's message, when
    // the view could not make or open its screen.
    CVudeDoc* createScreenWindow();

    // The documents still open; a document whose window is closing is left out.
    QList<CVudeDoc*> documents() const;

private:
    LibrarySet& libraries;
    QMdiArea& windows;
    QList<QPointer<CVudeDoc>> opened;
};

// Redraws every open screen window from the libraries: each document of `document`'s
// template updates its views, and a window whose screen has gone closes. Nothing happens
// without a document.
void UpdateAllScreenViews(CVudeDoc* document);

} // namespace vude
