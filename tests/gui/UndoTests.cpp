/*
 * Checks undo and redo in a running designer by what the user sees: menu texts, enabled commands,
 * the drawn screen and the open windows. The first test removes one item and goes back and forth
 * over that step. The second undoes the creation of a screen while a window shows it.
 */
#include "GuiTests.h"
#include "RunningDesigner.h"
#include "TestLibrary.h"
#include "library/LibrarySet.h"
#include "library/ScreenCustomisations.h"
#include "ui/CommandIds.h"

#include <QTest>
#include <QUndoView>

namespace vude {

class UndoTests : public QObject {
    Q_OBJECT

private slots:
    // Undo names its step, takes the libraries back to the saved point, where there is
    // nothing to save and closing asks nothing; Redo and the history follow.
    void undoToTheSavedPointLeavesNothingToSave() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        LibScreen& main = test::addScreen(designer.libraries(), "MAIN", 20, 10);
        test::addObject(designer.libraries(), "BOX");
        // Placed directly on the screen, which records no step, as the disabled Undo below
        // confirms. The removal is therefore the only step in the history.
        const std::int16_t box = main.addItem("BOX", {2, 2}, KindObject, PriorityNormal);
        CVudeView* view = designer.open("MAIN");
        QVERIFY(view);
        QVERIFY(!designer.enabled(ID_EDIT_UNDO));
        QCOMPARE(designer.action(ID_EDIT_UNDO)->text(), QStringLiteral("&Undo\tCtrl+Z"));

        view->selectItem(box);
        designer.action(ID_REMOVE_OBJECT)->trigger();
        QVERIFY(!main.findItem(box));
        QVERIFY(designer.enabled(ID_FILE_SAVE));
        QCOMPARE(designer.action(ID_EDIT_UNDO)->text(),
                 QStringLiteral("&Undo Remove BOX from MAIN\tCtrl+Z"));

        designer.press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(main.findItem(box));
        QVERIFY(!designer.libraries().modified);
        QVERIFY(!designer.enabled(ID_FILE_SAVE));
        QVERIFY(!designer.enabled(ID_EDIT_UNDO));
        QCOMPARE(designer.action(ID_EDIT_REDO)->text(),
                 QStringLiteral("&Redo Remove BOX from MAIN\tCtrl+Y"));
        // Pixels lie row by row and the screen is 20 wide, so the item's corner at (2, 2) is index
        // 2 + 2 * 20 = 42.
        QCOMPARE(view->pixelMatrix().pixels[2 + 2 * 20].owner, box); // the window shows it

        designer.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!main.findItem(box));
        QVERIFY(designer.enabled(ID_FILE_SAVE));
        // Goes back to the saved point once more; otherwise closing the frame below would find the
        // removal unsaved.
        designer.press(Qt::Key_Z, Qt::ControlModifier);

        designer.action(ID_VIEW_UNDO_HISTORY)->trigger();
        QVERIFY(designer.action(ID_VIEW_UNDO_HISTORY)->isChecked());
        QVERIFY(designer.frame()->findChild<QUndoView*>()->isVisible());

        // Compares the count before and after closing, so messages shown earlier do not matter.
        const std::size_t asked = designer.messages.shown.size();
        designer.frame()->close();
        QCOMPARE(designer.messages.shown.size(), asked);
    }

    // An undo that takes away the screen a window shows closes the window; redo brings the
    // screen back, and File Open shows it again.
    void undoingAShownScreenClosesItsWindow() {
        test::FreshDesigner designer;
        QVERIFY(designer.start());
        test::addScreen(designer.libraries(), "MAIN", 20, 10);
        // Unlike addScreen, this call records a step, and that step is what Ctrl+Z takes back
        // below.
        QVERIFY(addScreenCustomisation(designer.libraries(), "MAIN", "RX7"));
        QVERIFY(designer.open("MAIN:RX7"));
        QCOMPARE(designer.openWindows(), 1);
        designer.press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!designer.libraries().screens().find("MAIN:RX7"));
        QCOMPARE(designer.openWindows(), 0);
        designer.press(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(designer.libraries().screens().find("MAIN:RX7"));
        QVERIFY(designer.open("MAIN:RX7"));
        QCOMPARE(designer.openWindows(), 1);
    }
};

static RegisterGuiTest<UndoTests> registration;

} // namespace vude

#include "UndoTests.moc"
