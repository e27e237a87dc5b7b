#pragma once

#include <QObject>
#include <QString>

namespace vude {

class CChildFrame;
class ScreenTemplate;

// A screen window's document: the window onto one screen of the screen library. It holds
// no data of its own (edits go straight into the library records), so closing it never
// asks to save; its title is the identifier of the screen shown.
class CVudeDoc : public QObject {
    Q_OBJECT

public:
    // The document lives as long as its child frame, which owns it.
    CVudeDoc(ScreenTemplate& docTemplate, CChildFrame& frame);

    ScreenTemplate& docTemplate() const { return owner; }
    CChildFrame& frame() const { return childFrame; }

    QString title() const { return documentTitle; }
    void setTitle(const QString& title);

    // Has every view reload its screen from the libraries and redraw.
    void UpdateAllViews();
    // Closes the document's window; it goes once control returns to the event loop.
    void OnCloseDocument();
    bool isClosing() const { return closing; }

signals:
    void titleChanged(const QString& title);

private:
    ScreenTemplate& owner;
    CChildFrame& childFrame;
    QString documentTitle;
    bool closing = false;
};

} // namespace vude
