/*
 * Drives the designer's main window through key presses, menu actions and scripted answers, and
 * checks menus, titles, status panes, drawn pixels, window placement and saved files. A test
 * builds its own designer, so nothing carries over from one to the next. Profile values must be
 * written before start(), which reads them. Records are then edited directly in the library, and
 * open windows show such an edit only after notifyChanged() or a command that redraws. Answers for
 * dialogs and messages are queued before the command that asks, since the command does not return
 * until it has them.
 */
#include "DialogDriving.h"
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "app/CVudeApp.h"
#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "settings/MemoryProfile.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

namespace vude {

namespace {

// The designer started on an empty library folder of its own.
struct Designer : test::FreshDesigner {
    explicit Designer(int defaultZoom = 3) : FreshDesigner(defaultZoom) {}

    // Walks the menu bar in order and writes a separator as "|", so that one list comparison
    // checks the titles, their order and where the separators stand.
    QStringList menuTitles() const {
        QStringList titles;
        for (const QAction* menu : frame()->menuBar()->actions())
            titles.append(menu->isSeparator() ? QStringLiteral("|") : menu->text());
        return titles;
    }
};

// The menu bar with no screen window open. A window adds further menus such as &Matrix, so
// comparing against this list after a close also shows that they went away again.
const QStringList noScreenMenus{"&File", "&View", "|", "&Help"};

} // namespace

// Qt Test runs the private slots as separate test functions. A failing QVERIFY or QCOMPARE returns
// from its slot at once, which is why pointers are checked before the lines that dereference them.
class ScreenWindowTests : public QObject {
    Q_OBJECT

private slots:
    void firstStartShowsNoScreenSwallowsTheFirstNewAndCountsNothing() {
        Designer designer;
        QVERIFY(designer.start());
        QVERIFY(designer.dialogs.matrixShown.empty()); // the start-up's own File New
        QCOMPARE(designer.openWindows(), 0);
        QCOMPARE(designer.menuTitles(), noScreenMenus);
        QCOMPARE(designer.frame()->windowTitle(), QStringLiteral("Vude"));
        // Save follows the library's modified state: it is off here because nothing has changed,
        // and on once a screen has been made.
        QVERIFY(!designer.enabled(ID_FILE_SAVE));
        QCOMPARE(designer.frame()->action(ID_FILE_SAVE)->text(), QStringLiteral("&Save\tCtrl+S"));
        QCOMPARE(designer.frame()->action(ID_FILE_OPEN)->statusTip(),
                 QStringLiteral("Open an Existing Screen"));
        QCOMPARE(designer.frame()->action(ID_FILE_OPEN)->toolTip(),
                 QStringLiteral("Open a Screen"));

        // Help is at the right of the menu bar.
        QMenuBar& bar = *designer.frame()->menuBar();
        // Comparing the left edge of the last menu with the middle of the bar proves the right
        // alignment without depending on font or style widths.
        QVERIFY(bar.actionGeometry(bar.actions().last()).left() > bar.width() / 2);

        QStringList counts;
        // Has to be set up before onAppAbout(), because that call blocks while the dialog is open.
        // The callback copies the label texts while the dialog exists, and accept() lets the call
        // return. Had it not run, counts would be empty and the comparison below would fail.
        whenModal([&](QDialog& about) {
            for (const char* field :
                 {"objectLibrary", "eventLibrary", "screenLibrary", "iconLibrary"})
                counts.append(child<QLabel>(about, field).text());
            about.accept();
        });
        designer.app.onAppAbout();
        QCOMPARE(counts, QStringList({"0", "0", "0", "0"}));

        designer.press(Qt::Key_N, Qt::ControlModifier); // the user's first File New
        // No size answer was queued, so the dialog is recorded as shown and then cancelled. The
        // recorded values are therefore the defaults offered to the user.
        QCOMPARE(designer.dialogs.matrixShown.size(), std::size_t(1));
        const MatrixParameters shown = designer.dialogs.matrixShown[0];
        QCOMPARE(shown.width, 118u);
        QCOMPARE(shown.height, 256u);
        QVERIFY(shown.fullScreen && shown.includeInOutput);
        QCOMPARE(designer.openWindows(), 0); // cancelled
    }

    // One File New command asks for a size until it is usable, then for an identifier until it is
    // free. The first half ends in a cancel and must leave no trace; the second is accepted and
    // followed through close and save.
    void fileNewAsksAgainUntilTheSizeAndTheIdentifierAreAccepted() {
        Designer designer;
        QVERIFY(designer.start());
        // An object takes the identifier EVT, to show that a new screen may not share its
        // identifier with a record of another kind.
        test::addObject(designer.libraries(), "EVT");
        // The fields are height, width, fullScreen and includeInOutput. So empty has height 0 and
        // is refused, while wide makes a screen 128 pixels wide and 64 high.
        MatrixParameters empty{0, 10, true, false};
        MatrixParameters wide{64, 128, false, true};
        designer.dialogs.matrixAnswers = {empty, wide};
        // DEFAULT_ID and EVT are both refused as not unique, and the empty optional then cancels,
        // which ends the asking. That gives three identifier dialogs but only two messages about
        // identifiers.
        designer.dialogs.newIdAnswers = {"DEFAULT_ID", "EVT", std::nullopt};
        designer.frame()->action(ID_FILE_NEW)->trigger();

        QCOMPARE(designer.dialogs.matrixShown.size(), std::size_t(2));
        QCOMPARE(designer.dialogs.matrixShown[1].height, 0u); // as typed
        // After a refusal the dialog opens again with the refused text, so entry 1 shows the first
        // answer and entry 2 the second.
        QCOMPARE(designer.dialogs.newIdShown.size(), std::size_t(3));
        QCOMPARE(designer.dialogs.newIdShown[0].caption, std::string("New Screen Id"));
        QCOMPARE(designer.dialogs.newIdShown[1].text, std::string("DEFAULT_ID"));
        QCOMPARE(designer.dialogs.newIdShown[2].text, std::string("EVT"));
        QCOMPARE(
            designer.messages.texts(),
            std::vector<std::string>({"A screen needs a width and a height of at least 1 pixel.",
                                      "ID must be unique.", "ID must be unique."}));
        QCOMPARE(designer.openWindows(), 0);
        QCOMPARE(designer.libraries().screenCount(), 0);
        // Cancelling at the identifier must also drop the new screen that was waiting for its
        // name, not just leave the library's count at 0.
        QVERIFY(!designer.libraries().pendingNew);

        // Accepted: the screen is made and stays in the library when its window closes.
        designer.dialogs.matrixAnswers = {wide};
        designer.dialogs.newIdAnswers = {"MAIN2"};
        designer.frame()->action(ID_FILE_NEW)->trigger();
        QCOMPARE(designer.openWindows(), 1);
        QCOMPARE(designer.frame()->windowTitle(), QStringLiteral("Vude - MAIN2"));
        QVERIFY(designer.menuTitles().contains(QStringLiteral("&Matrix")));
        const LibScreen* made = designer.libraries().screens().find("MAIN2");
        QVERIFY(made);
        QCOMPARE(made->width, 128);
        QCOMPARE(made->height, 64);
        QVERIFY(!made->fullScreen && made->includeInOutput);

        designer.frame()->action(ID_FILE_CLOSE)->trigger();
        QCOMPARE(designer.openWindows(), 0);
        // Brings the menus and command states up to date with the closed window before they are
        // compared.
        designer.frame()->updateCommandUi();
        QCOMPARE(designer.menuTitles(), noScreenMenus);
        QCOMPARE(designer.frame()->windowTitle(), QStringLiteral("Vude"));
        QVERIFY(designer.libraries().screens().find("MAIN2"));
        // The new screen is still an unsaved change although its window is gone, so Save has to
        // stay available with no window open.
        QVERIFY(designer.enabled(ID_FILE_SAVE));

        designer.press(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!designer.libraries().modified);
        // The file name is appended directly, so path() has to end in a separator.
        QVERIFY(std::filesystem::exists(designer.path() + "vude_scr.dat"));
        QVERIFY(!designer.enabled(ID_FILE_SAVE));
    }

    void fileOpenOpensTheChosenScreen() {
        Designer designer;
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 20, 10);
        // The answers are used in order: the first Ctrl+O is cancelled and opens nothing, the
        // second picks MAIN.
        designer.dialogs.choiceAnswers = {std::nullopt, std::string("MAIN")};
        designer.press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(designer.openWindows(), 0);
        designer.press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(designer.dialogs.choiceCaptions,
                 std::vector<std::string>({"Open Screen", "Open Screen"}));
        QCOMPARE(designer.openWindows(), 1);
        QCOMPARE(designer.frame()->activeDocument()->title(), QStringLiteral("MAIN"));
    }

    void zoomStopsAtItsLimitsAndSetsTheScrollExtent() {
        Designer designer(3);
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 118, 256);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        // At zoom 3 the 118 x 256 matrix takes 118 * 3 = 354 by 256 * 3 = 768 view pixels.
        QCOMPARE(view->matrixViewSize(), QSize(354, 768));
        // A scroll bar's maximum is the content length less one page, so adding the page step
        // gives the full extent whatever size the window happens to have.
        QCOMPARE(view->horizontalScrollBar()->maximum() + view->horizontalScrollBar()->pageStep(),
                 354);
        QCOMPARE(view->verticalScrollBar()->maximum() + view->verticalScrollBar()->pageStep(), 768);
        QCOMPARE(designer.pane(101), QStringLiteral("118 x 256"));
        QCOMPARE(designer.pane(102), QStringLiteral("3x"));

        // In whole steps, 3 to 1 takes at most two presses, so the remaining ones check that the
        // zoom stays at its lower limit.
        for (int press = 0; press < 4; ++press)
            designer.press(Qt::Key_Minus);
        QCOMPARE(int(view->pixelMatrix().zoom), 1);
        QVERIFY(!designer.enabled(ID_ZOOM_OUT));
        // Key_Equal is the plus key without Shift. At most 15 whole steps lead from 1 to 16, so at
        // least five of the 20 presses arrive at the upper limit and must change nothing.
        for (int press = 0; press < 20; ++press)
            designer.press(Qt::Key_Equal);
        QCOMPARE(int(view->pixelMatrix().zoom), 16);
        QVERIFY(!designer.enabled(ID_ZOOM_IN));
        QVERIFY(designer.enabled(ID_ZOOM_OUT));
        QCOMPARE(designer.pane(102), QStringLiteral("16x"));
        QCOMPARE(view->matrixViewSize(), QSize(118 * 16, 256 * 16));
    }

    void statusPanesDescribeTheActiveWindow() {
        Designer designer;
        QVERIFY(designer.start());
        LibrarySet& libraries = designer.libraries();
        test::addObject(libraries, "ABC");
        // main refers to the record inside the library, not to a copy. Changing its fields below
        // changes the library, but the window learns of it only through notifyChanged().
        LibScreen& main = test::addScreen(libraries, "MAIN", 40, 30);
        main.fullScreen = 0;
        main.orientation = Portrait;
        // addItem() returns the number that identifies the item on this screen; selectItem() takes
        // the same number.
        const std::int16_t abc = main.addItem("ABC", {7, 9}, KindObject, PriorityNormal);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        QCOMPARE(designer.pane(105), QString());
        view->selectItem(abc);
        QCOMPARE(designer.pane(105), QStringLiteral("O:   ABC"));
        QCOMPARE(designer.pane(103), QStringLiteral("  7, 9"));
        QCOMPARE(designer.pane(104), QStringLiteral("NORM"));
        // The three characters stand for fullScreen, includeInOutput and orientation. A screen
        // that is not full, is in the output and is Portrait reads "P P"; after the changes below
        // it reads "FXL", with L for Automatic on this 40 x 30 screen.
        QCOMPARE(designer.pane(108), QStringLiteral("P P"));

        main.fullScreen = 1;
        main.includeInOutput = 0;
        main.orientation = Automatic;
        designer.libraries().notifyChanged(LibraryChange::allRecords("Changed by the test"));
        QCOMPARE(designer.pane(108), QStringLiteral("FXL"));
        QCOMPARE(designer.pane(105), QStringLiteral("O:   ABC")); // the selection survives

        // Closing the last window must blank the panes, or they would go on describing a screen
        // that is no longer shown. view is not used after this line.
        view->OnFileClose();
        QCOMPARE(designer.openWindows(), 0);
        for (int pane : {101, 102, 103, 104, 105, 107, 108})
            QCOMPARE(designer.pane(pane), QString());
    }

    // Moves an item without telling the window and uses its old position as a probe: as long as
    // the old pixel still belongs to the item, the items have not been redrawn.
    void layersNeverRedrawItemsWhileFiltersDo() {
        Designer designer;
        QVERIFY(designer.start());
        test::addObject(designer.libraries(), "DOT");
        LibScreen& main = test::addScreen(designer.libraries(), "MAIN", 8, 6);
        const std::int16_t dot = main.addItem("DOT", {1, 1}, KindObject, PriorityNormal);
        const CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        // The pixels are stored row by row, so on this 8 pixel wide screen (4, 3) is found at
        // index 4 + 3 * 8 = 28. The matrix is fetched on each call, so the lambda sees the state
        // after a redraw.
        const auto ownerAt = [view](int x, int y) {
            const PixelMatrix& matrix = view->pixelMatrix();
            return matrix.pixels[static_cast<std::size_t>(x + y * int(matrix.width))].owner;
        };
        QCOMPARE(ownerAt(1, 1), dot);
        // Moved behind the window's back: only a redraw shows it.
        main.findItem(dot)->location = {4, 3};

        designer.press(Qt::Key_1, Qt::ControlModifier);
        QVERIFY(designer.frame()->action(ID_LAYER_ACTIVE_REGIONS)->isChecked());
        QCOMPARE(ownerAt(1, 1), dot);

        // The item has normal priority, so this filter still draws it, but from its record: the
        // old pixel becomes free and the new one is owned.
        designer.frame()->action(ID_FILTER_NORMAL)->trigger();
        QVERIFY(designer.frame()->action(ID_FILTER_NORMAL)->isChecked());
        QVERIFY(!designer.frame()->action(ID_FILTER_ALL)->isChecked());
        QCOMPARE(ownerAt(1, 1), NoItem);
        QCOMPARE(ownerAt(4, 3), dot);
    }

    // The windows draw and only the first repairs: it asks once, and the others draw the
    // records as repaired, or as the user chose to keep them.
    void threeWindowsOnAScreenThatNeedsRepairAskOnce() {
        Designer designer;
        QVERIFY(designer.start());
        // Sets up two different faults: an object whose icon is missing, which is repaired with
        // just a notice, and below it an item whose object is missing, which needs the user's
        // decision.
        test::addObject(designer.libraries(), "LOST").iconId = "ICON_GONE";
        LibScreen& main = test::addScreen(designer.libraries(), "MAIN", 8, 6);
        main.addItem("GONE", {1, 1}, KindObject, PriorityNormal);
        main.addItem("LOST", {2, 2}, KindObject, PriorityNormal);
        for (int window = 0; window < 3; ++window) // the question is answered No
            QVERIFY(designer.open("MAIN"));
        designer.libraries().notifyChanged(LibraryChange::allRecords("Redraw every window"));
        QCOMPARE(designer.openWindows(), 3);
        // Three openings and a redraw of three windows still give one message for each fault. The
        // outer parentheses keep the commas in the braces from being read as macro arguments.
        QCOMPARE(designer.messages.texts(),
                 (std::vector<std::string>{
                     "Error: Cannot find icon ICON_GONE in library. Icon has been removed from "
                     "object.",
                     "Object GONE (used in screen MAIN) not present in library. Remove from "
                     "screen?"}));
        QCOMPARE(designer.libraries().objects().find("LOST")->iconId, std::string());
        // The answer No keeps the GONE item, and repairing the icon of LOST leaves its item in
        // place, so both items remain.
        QCOMPARE(main.items.count(), 2);
    }

    void unusedPixelsStayRedAfterARedraw() {
        Designer designer(2);
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 4, 3);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        designer.press(Qt::Key_4, Qt::ControlModifier);
        // Redraws in two ways, through a library change and through a filter, since either could
        // paint over the red with the plain background.
        designer.libraries().notifyChanged(LibraryChange::allRecords("Changed by the test"));
        designer.frame()->action(ID_FILTER_ALL)->trigger();
        // The bitmap keeps red in the lowest byte, so 0x0000FF is pure red here, not blue as it
        // would be in a Qt RGB value.
        QCOMPARE(view->pixelMatrix().matrixBitmap.GetPixel(3, 2), 0x0000FFu);
        // Grabs what the widget paints, not just what the bitmap stores. At zoom 2, matrix pixel
        // (3, 2) covers x 6 to 7 and y 4 to 5, so (7, 5) is its bottom right corner.
        const QImage shown = view->viewport()->grab().toImage();
        QCOMPARE(shown.pixelColor(7, 5), QColor(Qt::red)); // matrix pixel (3, 2) at zoom 2
    }

    void windowsFollowTheLibraryAndCloseWhenTheirScreenGoes() {
        Designer designer;
        QVERIFY(designer.start());
        LibScreen& main = test::addScreen(designer.libraries(), "MAIN", 20, 10);
        CVudeView* first = designer.open("MAIN");
        // Opening a screen that is already open adds a second window on the same record, so both
        // have to follow a change.
        CVudeView* second = designer.open("MAIN");
        QVERIFY(first && second);
        main.width = 30;
        designer.libraries().notifyChanged(LibraryChange::allRecords("Changed by the test"));
        QCOMPARE(first->pixelMatrix().width, 30u);
        QCOMPARE(second->pixelMatrix().width, 30u);

        // main refers to the record removed here, so nothing below may use it. The windows close
        // on the notification that follows, when their screen can no longer be found.
        test::screensOf(designer.libraries()).remove("MAIN");
        designer.libraries().notifyChanged(LibraryChange::allRecords("Changed by the test"));
        QCOMPARE(designer.openWindows(), 0);
        designer.frame()->updateCommandUi();
        QCOMPARE(designer.menuTitles(), noScreenMenus);
    }

    void closingWithChangesAsksAndSavesOnYesOnly() {
        // Either answer closes the window; only the file on disk tells them apart. Each answer
        // gets a fresh designer, so a file saved for Yes cannot be mistaken for one saved for No.
        for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
            Designer designer;
            QVERIFY(designer.start());
            test::addScreen(designer.libraries(), "MAIN", 20, 10);
            designer.libraries().markModified();
            // Created after start(), so it takes over from the designer's own message script and
            // its texts hold just what closing asks.
            test::ScriptedMessages messages({answer});
            QVERIFY(designer.frame()->close());
            QCOMPARE(messages.texts(),
                     std::vector<std::string>({"Libraries have changed. Save now?"}));
            const bool saved = std::filesystem::exists(designer.path() + "vude_scr.dat");
            QCOMPARE(saved, answer == MessageAnswer::Yes);
        }
    }

    void aSaveThatFailsKeepsTheWindowOpen() {
        Designer designer;
        QVERIFY(designer.start());
        // A library folder under a regular file cannot be written, even by root.
        const std::string blocked = designer.path() + "file";
        test::writeBytes(blocked, "x");
        designer.libraries().settings.setString(Setting::LibPath, blocked + "/lib/");
        test::addScreen(designer.libraries(), "MAIN", 20, 10);
        designer.libraries().markModified();
        test::ScriptedMessages messages({MessageAnswer::Yes});
        // The user answers Yes, but the save fails, so close() must report false. Closing anyway
        // would lose the changes; the window stays and the library stays marked as modified, so
        // saving can be tried again.
        QVERIFY(!designer.frame()->close());
        QVERIFY(designer.frame()->isVisible());
        QVERIFY(designer.libraries().modified);
    }

    void placementIsKeptFromANormalCloseOnly() {
        {
            Designer designer;
            QVERIFY(designer.start());
            designer.frame()->move(40, 50);
            designer.frame()->resize(700, 500);
            QVERIFY(designer.frame()->close());
            QCOMPARE(designer.libraries().settings.getInt(Setting::X), 40);
            QCOMPARE(designer.libraries().settings.getInt(Setting::Y), 50);
            QCOMPARE(designer.libraries().settings.getInt(Setting::W), 700);
            QCOMPARE(designer.libraries().settings.getInt(Setting::H), 500);

            // The same window is shown again after its close, so the settings still hold the 700 x
            // 500 written above when the maximized close follows.
            designer.frame()->show();
            designer.frame()->showMaximized();
            // The window system may apply the maximized state later, so this waits for it; closing
            // too early would test another normal close.
            QTRY_VERIFY(designer.frame()->isMaximized());
            QVERIFY(designer.frame()->close());
            // The width is still 700: closing while maximized must not replace the normal size
            // with that of the maximized window.
            QCOMPARE(designer.libraries().settings.getInt(Setting::W), 700);
        }
        {
            Designer designer;
            // The other direction: values already in the profile when start() runs must give the
            // window this position and size.
            designer.profile.writeInt("Settings\\Window", "X", 40);
            designer.profile.writeInt("Settings\\Window", "Y", 50);
            designer.profile.writeInt("Settings\\Window", "W", 700);
            designer.profile.writeInt("Settings\\Window", "H", 500);
            QVERIFY(designer.start());
            QCOMPARE(designer.frame()->pos(), QPoint(40, 50));
            QCOMPARE(designer.frame()->size(), QSize(700, 500));
        }
    }

    // New windows cascade inside the visible area, starting again at its top left when the
    // next step would leave it; a window larger than the area is reached by scrolling.
    void newWindowsCascadeInsideTheAreaWhichScrollsToTheRest() {
        // The demo screen's window fits the area at zoom 2 and is larger than it at zoom 12, so
        // the two passes cover cascading and scrolling.
        for (const int zoom : {2, 12}) {
            test::RunningDesigner designer(VUDE_SOURCE_ROOT "/examples/demo/lib/",
                                           VUDE_SOURCE_ROOT "/examples/demo/icons/", zoom);
            QVERIFY(designer.start());
            designer.frame()->resize(800, 600);
            QMdiArea& area = designer.frame()->screenWindows();
            // Sub-window positions are relative to the viewport, so the visible area starts at (0,
            // 0).
            const QRect visible(QPoint(0, 0), area.viewport()->size());
            QPoint last(-1, -1);
            for (int opened = 0; opened < 8; ++opened) {
                QVERIFY(designer.open("SCR_STATUS_BAR"));
                const QWidget& window = designer.frame()->activeDocument()->frame();
                // Screen windows show the document's icon, not the application's.
                const QIcon document(QStringLiteral(":/window-icons/vude-document.ico"));
                QVERIFY(!document.isNull());
                QCOMPARE(window.windowIcon().pixmap(32).toImage(), document.pixmap(32).toImage());
                const QRect placed(window.pos(), window.size());
                const bool fits =
                    window.width() <= visible.width() && window.height() <= visible.height();
                // Pins down which case each zoom is meant to cover. Without it, a changed demo
                // screen could send both passes through the same branch unnoticed.
                QCOMPARE(fits, zoom == 2);
                if (fits)
                    QVERIFY2(visible.contains(placed), qPrintable(QString::number(opened)));
                else
                    QCOMPARE(window.pos(), visible.topLeft());
                // A window either starts again at the top left or moves right and down by equal
                // amounts: (20, 20) followed by (40, 40) passes, followed by (40, 30) it does not.
                QVERIFY(placed.topLeft() == visible.topLeft() ||
                        (placed.x() > last.x() && placed.x() - last.x() == placed.y() - last.y()));
                last = placed.topLeft();
            }
            // Lets pending layout and resize events run first, so that the scroll bar ranges read
            // below are current.
            QApplication::processEvents();
            QScrollBar& across = *area.horizontalScrollBar();
            if (zoom == 12) {
                QVERIFY(across.maximum() > 0);
                across.setValue(across.maximum());
                const QWidget& window = *area.activeSubWindow();
                // Scrolled fully right, the window ends at the viewport's last column.
                // QRect::right() is left + width - 1, hence the - 1 on the other side.
                QCOMPARE(window.geometry().right(), area.viewport()->width() - 1);
            } else {
                QCOMPARE(across.maximum(), 0);
            }
        }
    }

    // The lock panes show the lock keys' states where the platform can tell them (X11);
    // elsewhere, as on the offscreen platform, they stay empty.
    void lockPanesShowTheLockKeysWhereThePlatformTells() {
        Designer designer;
        QVERIFY(designer.start());
        constexpr int Caps = 59137, Num = 59138, Scroll = 59139;
        for (const int pane : {Caps, Num, Scroll})
            QCOMPARE(designer.pane(pane), QString());
        // Replaces the platform's key state with a fixed one, in the order caps, num, scroll. The
        // second reader below reverses all three, so each pane is seen both filled and empty.
        designer.frame()->setLockKeyReader([] { return LockKeyStates{true, false, true}; });
        QCOMPARE(designer.pane(Caps), QStringLiteral("CAP"));
        QCOMPARE(designer.pane(Num), QString());
        QCOMPARE(designer.pane(Scroll), QStringLiteral("SCRL"));
        designer.frame()->setLockKeyReader([] { return LockKeyStates{false, true, false}; });
        QCOMPARE(designer.pane(Caps), QString());
        QCOMPARE(designer.pane(Num), QStringLiteral("NUM"));
        QCOMPARE(designer.pane(Scroll), QString());
    }

    void nonsenseInTheProfileStillOpensANormalWindow() {
        // The default zoom of 99 and the placement below are out of range and written before
        // start(), so start-up itself has to cope with them.
        Designer designer(99);
        designer.profile.writeInt("Settings\\Window", "X", -30000);
        designer.profile.writeInt("Settings\\Window", "Y", 90000);
        designer.profile.writeInt("Settings\\Window", "W", 5);
        designer.profile.writeInt("Settings\\Window", "H", -7);
        QVERIFY(designer.start());
        const QRect screen = designer.frame()->screen()->availableGeometry();
        // An overlap is enough: the test asks that part of the window can be seen on the screen,
        // not for one exact position.
        QVERIFY(screen.intersects(designer.frame()->frameGeometry()));
        QVERIFY(designer.frame()->width() >= 300);
        test::addScreen(designer.libraries(), "MAIN", 20, 10);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        // The 99 is cut to 16, the same upper limit at which the zoom-in command stops.
        QCOMPARE(int(view->pixelMatrix().zoom), 16);
    }
};

// A static object, so its constructor runs at program start and registers the class before the
// tests are run. The moc file is included below because a Q_OBJECT class defined in a .cpp file
// needs its generated code in the same translation unit.
static RegisterGuiTest<ScreenWindowTests> registration;

} // namespace vude

#include "ScreenWindowTests.moc"
