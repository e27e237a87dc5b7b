// Help > Vude Help (F1) shows the user guide beside the designer: its sections, the pictures
// built in with it, its links between sections, from the keyboard, and links to the web,
// which the desktop opens.
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "ui/HeadingAnchors.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace vude {

namespace {

// The tests find the help window by this text, so it must equal the window's title exactly.
const QString HelpCaption = QStringLiteral("Vude Help");

// Hidden windows are found too, which lets a test prove that closing and asking again makes no
// second one. A window with this caption that is not a QDialog goes in as null, so callers have to
// check.
QList<QDialog*> helpWindows() {
    QList<QDialog*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == HelpCaption)
            found.append(qobject_cast<QDialog*>(window));
    return found;
}

QDialog* shownHelpWindow() {
    for (QDialog* window : helpWindows())
        if (window && window->isVisible())
            return window;
    return nullptr;
}

// Takes null and returns null, so the result of shownHelpWindow() can be passed straight in and
// one check covers both.
QTextBrowser* guideIn(QWidget* window) {
    return window ? window->findChild<QTextBrowser*>(QStringLiteral("guide")) : nullptr;
}

// The heading blocks of the guide by their text.
QHash<QString, QTextBlock> headingsOf(const QTextDocument& guide) {
    // Ordinary paragraphs have heading level 0 and are left out. Of two headings with the same
    // text, the later one replaces the earlier. The blocks refer into the document and are valid
    // only while it lives.
    QHash<QString, QTextBlock> headings;
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            headings.insert(block.text(), block);
    return headings;
}

// The link targets of the guide, in order, with where each link's text begins.
QList<std::pair<QString, int>> linksOf(const QTextDocument& guide) {
    // A fragment is a run of text in one format, so a link with mixed formatting gives several
    // entries. The size of the list is therefore at least the number of links.
    QList<std::pair<QString, int>> links;
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // A named place that links lead to also counts as an anchor but has no target, hence
            // the second condition.
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.append({format.anchorHref(), fragment.fragment().position()});
        }
    return links;
}

// A picture as the guide's document holds it: the file's bytes until it has been drawn,
// then the decoded picture.
QImage imageOf(const QVariant& resource) {
    // Bytes that cannot be decoded, and a resource that is missing, both come out as a null image,
    // which is what the callers test for.
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return resource.value<QImage>();
}

// Stands in for the desktop's browser while it lives.
class WebBrowserStandIn : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its name through the meta-object system, so open() must stay
    // invokable, keep this name and take a QUrl.
    WebBrowserStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler is set for the whole process, so it is taken away here to let https links go
    // their usual way again.
    ~WebBrowserStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }

    QList<QUrl> opened;
};

} // namespace

// Each test starts a designer of its own and opens the guide with F1. What the guide contains is
// read from the browser's document, while keys and clicks go to the widget itself.
class HelpWindowTests : public QObject {
    Q_OBJECT

private slots:
    void f1ShowsTheGuideBesideTheDesigner() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        designer.press(Qt::Key_F1);
        QDialog* window = shownHelpWindow();
        QVERIFY(window);
        // The help window must not block the designer; the second check also catches any other
        // dialog that would.
        QVERIFY(!window->isModal());
        QVERIFY(!QApplication::activeModalWidget());

        const QTextBrowser* guide = guideIn(window);
        QVERIFY(guide);
        const QHash<QString, QTextBlock> headings = headingsOf(*guide->document());
        for (const char* section :
             {"Getting started", "The library files", "Screens and customisations",
              "The mouse tools", "Write Source and vudegen", "Movies with reelmake",
              "Movies to share"})
            QVERIFY2(headings.contains(QLatin1String(section)), section);

        // Every picture of the guide is built in with it.
        QStringList pictures;
        // A picture in the text is a fragment with an image format, whose name is the one the
        // guide refers to it by.
        for (QTextBlock block = guide->document()->begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
                if (fragment.fragment().charFormat().isImageFormat())
                    pictures.append(fragment.fragment().charFormat().toImageFormat().name());
        // Without a picture known to be there, an empty list would let the loop below pass with
        // nothing checked.
        QVERIFY(pictures.contains(QStringLiteral("main-window.png")));
        for (const QString& picture : pictures) {
            const QVariant resource =
                guide->document()->resource(QTextDocument::ImageResource, QUrl(picture));
            QVERIFY2(!imageOf(resource).isNull(), qPrintable(picture));
        }

        // Closed and asked for again, the one window shows again.
        QTest::keyClick(window, Qt::Key_Escape);
        // The pointer is used again after Escape, so closing must hide the window and not delete
        // it. The comparison of pointers below then shows that F1 brings back the same one.
        QVERIFY(!window->isVisible());
        designer.press(Qt::Key_F1);
        QCOMPARE(shownHelpWindow(), window);
        QCOMPARE(helpWindows().size(), 1);
    }

    void tabAndReturnFollowALinkToItsSectionAndBackReturns() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        designer.press(Qt::Key_F1);
        QDialog* window = shownHelpWindow();
        QTextBrowser* guide = guideIn(window);
        QVERIFY(guide);
        // The guide takes the keys at once.
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QVERIFY(guide->hasFocus());

        const QString target = QStringLiteral("#movies-with-reelmake");
        // Each Tab moves to the next link, so this is limit enough to reach the target. If it is
        // never reached the loop still ends, and the check after it fails.
        const qsizetype links = linksOf(*guide->document()).size();
        for (qsizetype tabs = 0; tabs < links; ++tabs) {
            // Looked at before pressing Tab, so a link that is already current is not passed over.
            if (guide->textCursor().charFormat().anchorHref() == target)
                break;
            QTest::keyClick(guide, Qt::Key_Tab);
        }
        QCOMPARE(guide->textCursor().charFormat().anchorHref(), target);
        QTest::keyClick(guide, Qt::Key_Return);

        // The fragment of a URL comes without the "#" that the link's target has.
        QCOMPARE(guide->source().fragment(), QStringLiteral("movies-with-reelmake"));
        const QTextBlock heading =
            headingsOf(*guide->document()).value(QStringLiteral("Movies with reelmake"));
        // The rectangle is measured from the top of the visible area, so 0 is its upper edge. The
        // heading may start less than its own height below that: at 30 pixels high, tops from 0 to
        // 29 pass.
        const QRect shown = guide->cursorRect(QTextCursor(heading));
        QVERIFY(guide->verticalScrollBar()->value() > 0);
        QVERIFY2(shown.top() >= 0 && shown.top() < shown.height(),
                 "the section's heading is not at the top");

        // Alt+Left is the text browser's key for going back, here to the guide without a fragment,
        // scrolled to its start.
        QTest::keyClick(guide, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(guide->source().fragment(), QString());
        QCOMPARE(guide->verticalScrollBar()->value(), 0);
    }

    void everyLinkWithinTheGuideLeadsToAHeading() {
        // Letters become small, spaces become hyphens and the comma goes. In the next example the
        // colon and the dots go, while the hyphen and the underscore already there stay.
        QCOMPARE(gitHubAnchor(QStringLiteral("Saving, undoing and recovering")),
                 QStringLiteral("saving-undoing-and-recovering"));
        QCOMPARE(gitHubAnchor(QStringLiteral("reelmake-cli: .mp4 or .gif_movies")),
                 QStringLiteral("reelmake-cli-mp4-or-gif_movies"));

        test::FreshDesigner designer;
        QVERIFY(designer.start());
        designer.press(Qt::Key_F1);
        const QTextBrowser* guide = guideIn(shownHelpWindow());
        QVERIFY(guide);
        QStringList anchors;
        for (const QTextBlock& heading : headingsOf(*guide->document()))
            anchors += heading.begin().fragment().charFormat().anchorNames();
        // Counted so that a guide in which no inner link was found fails instead of passing
        // unchecked.
        int within = 0;
        for (const auto& [target, position] : linksOf(*guide->document()))
            if (target.startsWith(QLatin1Char('#'))) {
                ++within;
                // mid(1) drops the "#", as the anchor names are held without it:
                // "#movies-with-reelmake" is looked up as "movies-with-reelmake".
                QVERIFY2(anchors.contains(target.mid(1)), qPrintable(target));
            }
        QVERIFY(within > 0);
    }

    void aLinkToTheWebOpensOnTheDesktop() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        designer.press(Qt::Key_F1);
        QTextBrowser* guide = guideIn(shownHelpWindow());
        QVERIFY(guide);
        // Has to exist before the click, so that the address arrives here and no real browser
        // starts.
        WebBrowserStandIn webBrowser;

        const QUrl web(QStringLiteral("https://ffmpeg.org/"));
        // Stays at -1 if the guide lacks the link. If several entries match, the last one is used.
        int linkAt = -1;
        for (const auto& [target, position] : linksOf(*guide->document()))
            if (QUrl(target) == web)
                linkAt = position;
        QVERIFY(linkAt >= 0);
        QTextCursor link(guide->document());
        link.setPosition(linkAt + 2); // inside the link's text
        guide->setTextCursor(link);
        // The guide is scrolled before the point is worked out, because cursorRect() depends on
        // the scroll position and the click must land in the visible part.
        guide->ensureCursorVisible();
        const QPoint onLink = guide->cursorRect(link).center();
        // Kept to show that the click leaves the guide on its own page and does not load the
        // address in it.
        const QUrl guideSource = guide->source();
        QTest::mouseClick(guide->viewport(), Qt::LeftButton, {}, onLink);

        // Comparing the whole list also checks that the address was handed over exactly once.
        QCOMPARE(webBrowser.opened, QList<QUrl>{web});
        QCOMPARE(guide->source(), guideSource);
    }
};

static RegisterGuiTest<HelpWindowTests> registration;

} // namespace vude

#include "HelpWindowTests.moc"
