#include "ui/HelpWindow.h"

#include "ui/HeadingAnchors.h"
#include "ui/NamedButton.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vude {

namespace {

// The buttons leave Return to the guide, where it follows the link that has the focus.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    QPushButton* made = namedButton(text, QLatin1String(name), parent);
    made->setAutoDefault(false);
    return made;
}

} // namespace

HelpWindow::HelpWindow(QWidget* mainWindow) : QDialog(mainWindow) {
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("guide"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl(QStringLiteral("qrc:/docs/guide/README.md")),
                       QTextDocument::MarkdownResource);
    {
        // The guide is one page, which following its links never reads again, so the names
        // stay: unless the browser hears of the change, which it would take for an edit,
        // reading the page again without the names at the next link followed.
        const QSignalBlocker unheard(browser->document());
        nameHeadingsAsGitHubDoes(*browser->document());
    }

    QPushButton* back = button(tr("&Back"), "backButton", this);
    QPushButton* forward = button(tr("&Forward"), "forwardButton", this);
    QPushButton* contents = button(tr("&Contents"), "contentsButton", this);
    QPushButton* close = button(tr("Close"), "closeButton", this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, browser, &QTextBrowser::home);
    connect(close, &QPushButton::clicked, this, &HelpWindow::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser, 1);
    layout->addLayout(buttons);

    setWindowTitle(tr("Vude Help"));
    // Wide enough for the guide's pictures beside its margins, within the screen.
    resize(QSize(880, 720).boundedTo(screen()->availableSize()));
    browser->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::showFor(QWidget& mainWindow) {
    auto* window = mainWindow.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(&mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vude
