/*
 * Drives the library browser with real key and mouse events, then checks what it shows and what it
 * leaves in the libraries. A test first hands its steps to whenModal and only then makes the call
 * that opens the dialog; the steps run while that call blocks, and the checks after it see the
 * outcome. Some tests call chooseWithLibraryBrowser on a bare LibrarySet, while others start the
 * whole application and install the browser as the handler that opening a screen reaches. Widgets
 * are found by object name, so renaming one in the dialog breaks these tests.
 */
#include "DialogDriving.h"
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "app/CVudeApp.h"
#include "editor/CVudeDoc.h"
#include "settings/MemoryProfile.h"
#include "ui/CLibraryBrowserDlg.h"
#include "ui/CMainFrame.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

namespace vude {

namespace {

QTreeView& treeOf(QDialog& browser) {
    return child<QTreeView>(browser, "libraryTree");
}

// Reads the current index, which is not the same as the selection. With no current index the model
// gives an invalid QVariant, so the result is an empty string.
QString currentText(QDialog& browser) {
    return treeOf(browser).currentIndex().data().toString();
}

// Selects the node with `text` as a click on it would.
void selectNode(QDialog& browser, const QString& text) {
    QTreeView& tree = treeOf(browser);
    // A node under a collapsed parent has an empty visualRect, so all branches are opened before
    // the click position is worked out.
    tree.expandAll();
    // The recursive search also reaches customisations below their objects, and the limit of 1
    // stops at the first hit. The exact match keeps "MAIN" from finding an id that merely begins
    // with it.
    const QModelIndexList found = tree.model()->match(
        tree.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // Scrolling moves the node, so it has to come before visualRect is read. That rectangle is in
    // viewport coordinates, which is why the click goes to the viewport.
    tree.scrollTo(found.first());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(found.first()).center());
    QCOMPARE(currentText(browser), text);
}

// A disabled button ignores clicks, so its state is checked first; otherwise the test would only
// fail later, away from the cause. The button's name serves as the failure message.
void click(QDialog& browser, const char* button) {
    QPushButton& pushed = child<QPushButton>(browser, button);
    QVERIFY2(pushed.isEnabled(), button);
    QTest::mouseClick(&pushed, Qt::LeftButton);
}

// The browser answers the core's choices while it lives.
class BrowserInstalled {
public:
    BrowserInstalled() {
        // Only chooseEntry is filled in. The handlers that were in force come back from the
        // install call and are kept for the destructor.
        LibraryDialogHandlers handlers;
        handlers.chooseEntry = chooseWithLibraryBrowser;
        previous = installLibraryDialogHandlers(std::move(handlers));
    }
    ~BrowserInstalled() { installLibraryDialogHandlers(std::move(previous)); }

private:
    LibraryDialogHandlers previous;
};

} // namespace

class LibraryBrowserTests : public QObject {
    Q_OBJECT

private slots:
    void keyboardAloneOpensAScreen() {
        test::FreshDesigner designer;
        CVudeApp& app = designer.app;
        QVERIFY(app.initInstance());
        // SETTINGS and STATUS share their first letter, so the "SE" typed below needs both letters
        // to reach the right one.
        for (const char* id : {"MAIN", "SETTINGS", "STATUS"})
            test::addScreen(app.libraries(), id, 20, 10);
        const BrowserInstalled browser;
        // Shortcuts fire only in the active window, so Ctrl+O would be lost without this wait.
        app.mainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.mainFrame()));
        whenModal([](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Open Screen"));
            dialog.activateWindow();
            // Activation comes from the window system with a delay, hence the retry. The
            // application has a focus widget only once a window is active.
            QTRY_COMPARE(QApplication::activeWindow(), &dialog);
            QCOMPARE(QApplication::focusWidget(), &treeOf(dialog));
            QTest::keyClicks(QApplication::focusWidget(), "SE");
            QCOMPARE(currentText(dialog), QStringLiteral("SETTINGS"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // The call returns after the dialog has closed, so the new document can be checked
        // straight away.
        QTest::keyClick(app.mainFrame(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(app.mainFrame()->activeDocument());
        QCOMPARE(app.mainFrame()->activeDocument()->title(), QStringLiteral("SETTINGS"));
        QCOMPARE(app.libraries().settings.getString(Setting::LastSelScr), std::string("SETTINGS"));
        app.mainFrame()->close();
        app.exitInstance();
    }

    // Cancel returns no choice but does not undo a rename made before it: the library, the places
    // that use the screen and the remembered selection all carry the new id.
    void renameThenCancelStillReportsTheChange() {
        LibrarySet libraries;
        test::addScreen(libraries, "MAIN");
        LibScreen& outer = test::addScreen(libraries, "OUTER");
        // OUTER places MAIN, so the rename has to follow this reference too; the item reads HOME
        // afterwards.
        outer.addItem("MAIN", {0, 0}, KindScreen, PriorityNormal);
        test::ScriptedDialogs dialogs;
        dialogs.newIdAnswers = {"OUTER", "HOME"}; // the first is taken: asked again
        whenModal([](QDialog& browser) {
            selectNode(browser, QStringLiteral("MAIN"));
            click(browser, "renameButton");
            QCOMPARE(currentText(browser), QStringLiteral("HOME"));
            click(browser, "cancelButton");
        });
        LibraryChoice choice;
        QVERIFY(!chooseWithLibraryBrowser(libraries, LibraryPart::Screens, "Open Screen", choice));
        QVERIFY(libraries.screens().find("HOME"));
        QCOMPARE(dialogs.newIdShown.size(), std::size_t(2));
        QCOMPARE(dialogs.newIdShown[0].caption, std::string("Enter New Id"));
        // The second question starts from the refused id, so that it can be corrected instead of
        // typed again.
        QCOMPARE(dialogs.newIdShown[1].text, std::string("OUTER"));
        QCOMPARE(outer.items.begin()->id, std::string("HOME"));
        QCOMPARE(libraries.settings.getString(Setting::LastSelScr), std::string("HOME"));
    }

    void deletingAShownScreenClosesItsWindow() {
        test::FreshDesigner designer;
        CVudeApp& app = designer.app;
        QVERIFY(app.initInstance());
        test::addScreen(app.libraries(), "MAIN", 20, 10);
        test::addScreen(app.libraries(), "OTHER", 20, 10);
        // The screen to open is passed through these two fields and not as an argument, so both
        // are set before createScreenWindow.
        app.libraries().pendingNew = false;
        app.libraries().pendingScreenId = "MAIN";
        QVERIFY(app.mainFrame()->createScreenWindow());
        const BrowserInstalled browser;
        whenModal([](QDialog& dialog) {
            selectNode(dialog, QStringLiteral("MAIN"));
            click(dialog, "deleteButton");
            // The deletion leaves nothing selected and the dialog open, so Select has nothing to
            // give and only Cancel ends it here.
            QVERIFY(!child<QPushButton>(dialog, "selectButton").isEnabled());
            QVERIFY(treeOf(dialog).selectionModel()->selectedIndexes().isEmpty());
            click(dialog, "cancelButton");
        });
        app.onFileOpen();
        // The windows follow once the dialog has closed.
        QTRY_VERIFY(app.mainFrame()->screenWindows().subWindowList().isEmpty());
        QVERIFY(!app.libraries().screens().find("MAIN"));
        app.mainFrame()->close();
        app.exitInstance();
    }

    void newEventIsAskedForAgainUntilAccepted() {
        LibrarySet libraries;
        test::eventsOf(libraries).append("EVT_OK", "");
        libraries.settings.setString(Setting::LastSelEvt, "NIL");
        test::ScriptedDialogs dialogs;
        dialogs.newIdAnswers = {"1BAD", "EVT_NEW"};
        whenModal([](QDialog& browser) {
            // "NIL" selects nothing
            QVERIFY(treeOf(browser).selectionModel()->selectedIndexes().isEmpty());
            QVERIFY(!child<QPushButton>(browser, "renameButton").isEnabled());
            click(browser, "newButton");
            // The accepted event becomes the current node at once, so Select can return it without
            // another click.
            QCOMPARE(currentText(browser), QStringLiteral("EVT_NEW"));
            click(browser, "selectButton");
        });
        LibraryChoice choice;
        QVERIFY(chooseWithLibraryBrowser(libraries, LibraryPart::Events, "Select Event", choice));
        QCOMPARE(choice.chosen, std::string("EVT_NEW"));
        QCOMPARE(dialogs.newIdShown[0].caption, std::string(""));
        QCOMPARE(dialogs.newIdShown[1].text, std::string("1BAD"));
        QVERIFY(libraries.events().contains("EVT_NEW"));
        QVERIFY(libraries.modified);
    }

    void customisationsAreChildrenAndObjectsAreNeverRenamed() {
        LibrarySet libraries;
        LibObject& base = test::addObject(libraries, "BTN");
        LibObject& custom = test::addObject(libraries, "BTN:RX7");
        // The link between object and customisation runs both ways, and the test sets each side
        // itself.
        base.addCustomisation(&custom);
        custom.parent = &base;
        libraries.settings.setString(Setting::LastSelObj, "BTN:RX7");
        whenModal([](QDialog& browser) {
            QTreeView& tree = treeOf(browser);
            // rowCount without an argument counts top-level rows only: two objects but one row
            // means that BTN:RX7 hangs below BTN.
            QCOMPARE(tree.model()->rowCount(), 1);
            QCOMPARE(currentText(browser), QStringLiteral("BTN:RX7"));
            QCOMPARE(tree.currentIndex().parent().data().toString(), QStringLiteral("BTN"));
            QVERIFY(child<QPushButton>(browser, "selectButton").isEnabled());
            QVERIFY(!child<QPushButton>(browser, "renameButton").isEnabled());
            QVERIFY(!child<QPushButton>(browser, "newButton").isEnabled());
            QTest::keyClick(&tree, Qt::Key_Escape);
        });
        LibraryChoice choice;
        QVERIFY(!chooseWithLibraryBrowser(libraries, LibraryPart::Objects, "Select Library Object",
                                          choice));
        // The dialog was left with Escape, and the remembered object stays as it was.
        QCOMPARE(libraries.settings.getString(Setting::LastSelObj), std::string("BTN:RX7"));
    }
};

static RegisterGuiTest<LibraryBrowserTests> registration;

} // namespace vude

#include "LibraryBrowserTests.moc"
