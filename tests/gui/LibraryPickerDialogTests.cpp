#include "DialogDriving.h"
#include "GuiTests.h"
#include "IconFolder.h"
#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "TestLibrary.h"
#include "app/CVudeApp.h"
#include "common/DialogRequests.h"
#include "editor/CVudeDoc.h"
#include "library/LibraryDialogs.h"
#include "settings/MemoryProfile.h"
#include "ui/CMainFrame.h"
#include "ui/LibraryWidgetDialogs.h"
#include "ui/WidgetDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace vude {

namespace {

// Answers the core's questions and the dialogs on the libraries with the designer's
// dialogs while it lives.
class WidgetDialogsInstalled {
public:
    // Two sets of handlers are replaced, and each install call returns the set it displaces. The
    // second set has to be filled before it is installed, so that happens in the body and not in
    // the initializer list.
    WidgetDialogsInstalled() : previous(installDialogHandlers(widgetDialogHandlers())) {
        LibraryDialogHandlers libraryDialogs;
        addLibraryWidgetDialogs(libraryDialogs);
        previousLibraryDialogs = installLibraryDialogHandlers(std::move(libraryDialogs));
    }
    ~WidgetDialogsInstalled() {
        installDialogHandlers(std::move(previous));
        installLibraryDialogHandlers(std::move(previousLibraryDialogs));
    }
    // A copy would put the earlier handlers back a second time when it went, so copying is ruled
    // out.
    WidgetDialogsInstalled(const WidgetDialogsInstalled&) = delete;
    WidgetDialogsInstalled& operator=(const WidgetDialogsInstalled&) = delete;

private:
    DialogHandlers previous;
    LibraryDialogHandlers previousLibraryDialogs;
};

// Opens screen windows with `opener` while it lives, and then the previous opener again.
class ScreenWindowOpenerInstalled {
public:
    // The opener may be empty: a test then uses the guard only to get the earlier opener back at
    // the end, whatever is installed in between.
    explicit ScreenWindowOpenerInstalled(ScreenWindowOpener opener)
        : previous(installScreenWindowOpener(std::move(opener))) {}
    ~ScreenWindowOpenerInstalled() { installScreenWindowOpener(std::move(previous)); }
    ScreenWindowOpenerInstalled(const ScreenWindowOpenerInstalled&) = delete;
    ScreenWindowOpenerInstalled& operator=(const ScreenWindowOpenerInstalled&) = delete;

private:
    ScreenWindowOpener previous;
};

// Keys go where a user's would: to the focused widget of the active dialog.
void activate(QDialog& dialog) {
    // The application's focus widget belongs to the active window, so tests call this before they
    // look at the focus or send keys to it.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

// Keeps the row order, so comparing the result with a list checks the sorting as well as the
// content.
QStringList entries(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts.append(list.item(row)->text());
    return texts;
}

// Asks for the selection and not the current row, because a list can have a current item while
// nothing is selected. An empty string means no selection.
QString selected(const QListWidget& list) {
    const QList<QListWidgetItem*> items = list.selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void clickEntry(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // The scroll comes first because it changes visualItemRect, which is measured in the viewport
    // that receives the click.
    list.scrollToItem(found.first());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(found.first()).center());
}

// Icons in four groups, listed out of order, with an icon of a group whose name begins
// with another group's name. No bitmap file is needed to choose an icon.
const char* const IconFile = "#group\nTOOLS\nARROWS_OLD\nmisc\nARROWS\n#endgroup\n"
                             "#icon\nPEN\npen.bmp\nTOOLS\nNIL\n#endicon\n"
                             "#icon\nUP\nup.bmp\nARROWS\nNIL\n#endicon\n"
                             "#icon\nOLD_UP\nold_up.bmp\nARROWS_OLD\nNIL\n#endicon\n"
                             "#icon\nleft\nleft.bmp\nARROWS\nNIL\n#endicon\n"
                             "#icon\nDOWN\ndown.bmp\nARROWS\nNIL\n#endicon\n"
                             "#icon\nBRUSH\nbrush.bmp\nTOOLS\nNIL\n#endicon\n";

// Sorted without regard to letter case: "misc" stands before TOOLS, while a plain character
// comparison would put it last, after all the capitals.
const QStringList SortedGroups{"ARROWS", "ARROWS_OLD", "misc", "TOOLS"};
// OLD_UP is absent although its group name begins with ARROWS, and "left" sorts between DOWN and
// UP because case is ignored.
const QStringList ArrowIcons{"DOWN", "left", "UP"};

// Libraries whose icon library is read from IconFile.
struct IconLibraries {
    IconLibraries() {
        // The file has to exist before Load reads the folder. The result goes into `loaded`, which
        // tests verify before they rely on the icons.
        test::writeBytes(folder.path().toStdString() + "/im_icons.dat", test::crlf(IconFile));
        loaded = libraries.icons.Load(folder.path().toStdString() + "/");
    }

    // Puts the libraries in the state an earlier insertion would have left, so it has to be called
    // before the dialog opens. The dialog's starting selection depends on both values together.
    void remember(const std::string& group, const std::string& icon) {
        libraries.settings.setString(Setting::LastIconGrp, group);
        libraries.settings.setString(Setting::LastIconIco, icon);
    }
    // Returned as a pair so that one comparison covers the group and the icon.
    std::pair<std::string, std::string> remembered() const {
        return {libraries.settings.getString(Setting::LastIconGrp),
                libraries.settings.getString(Setting::LastIconIco)};
    }

    // Deletes the folder when it is destroyed. As the first member it goes last, after the
    // libraries that were loaded from it.
    QTemporaryDir folder;
    LibrarySet libraries;
    bool loaded = false;
};

// A screen MAIN that places object DOT and, at (5, 7) with normal priority, screen INNER.
struct PlacedScreen {
    PlacedScreen() {
        test::addObject(libraries, "DOT");
        test::addScreen(libraries, "INNER", 16, 8);
        LibScreen& main = test::addScreen(libraries, "MAIN");
        // DOT comes first and has another priority, so a dialog that took the wrong item of MAIN
        // would show the wrong values.
        main.addItem("DOT", {1, 2}, KindObject, PriorityLow);
        // addItem returns the number by which the item is found again, and the dialog is given
        // that number together with the screen id.
        item.itemNumber = main.addItem("INNER", {5, 7}, KindScreen, PriorityNormal);
    }

    // Looks the item up afresh, so it sees what the dialog wrote. Neither lookup is checked for
    // null: call it only while MAIN still holds the item. The test that removes the item counts
    // the remaining items instead.
    std::int32_t priority() const {
        return libraries.screens().find("MAIN")->findItem(item.itemNumber)->priority;
    }

    LibrarySet libraries;
    // NoItem holds only until the constructor has placed INNER and stored its number.
    PlacedItem item{"MAIN", NoItem};
};

} // namespace

class LibraryPickerDialogTests : public QObject {
    Q_OBJECT

private slots:
    void newMatrixSizeGivesTheOpenerWhatWasTyped_data() {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<int>("newWidth");
        // Zero goes through as typed; the dialog sets no lower limit of one.
        QTest::newRow("zero is accepted") << "0"
                                          << "0" << 0 << 0;
        QTest::newRow("one of them zero") << "0"
                                          << "64" << 0 << 64;
        // Characters that are not digits never reach the field: "-12" arrives as 12 and "3a" as 3.
        QTest::newRow("digits only") << "-12"
                                     << "3a" << 12 << 3;
    }

    void newMatrixSizeGivesTheOpenerWhatWasTyped() {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(int, newHeight);
        QFETCH(int, newWidth);
        const WidgetDialogsInstalled dialogs;
        whenModal([&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("New Matrix Size"));
            activate(dialog);
            auto& heightEdit = child<QLineEdit>(dialog, "heightEdit");
            auto& widthEdit = child<QLineEdit>(dialog, "widthEdit");
            // The fields start with the size the caller passed in, height first: {256, 118} shows
            // 256 as the height.
            QCOMPARE(heightEdit.text(), QStringLiteral("256"));
            QCOMPARE(widthEdit.text(), QStringLiteral("118"));
            // The height starts focused and selected, and Tab selects the width.
            QCOMPARE(QApplication::focusWidget(), &heightEdit);
            // The typed text replaces the selected 256. Without the selection, a typed "0" would
            // be added to the old digits and not give 0.
            QTest::keyClicks(&heightEdit, height);
            QTest::keyClick(&heightEdit, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), &widthEdit);
            QTest::keyClicks(&widthEdit, width);
            QTest::keyClick(&widthEdit, Qt::Key_Return);
        });
        // The size goes both ways: it fills the fields when the dialog opens and holds the typed
        // numbers after it is accepted.
        MatrixSize size{256, 118};
        QVERIFY(askMatrixSize(size));
        QCOMPARE(size.height, newHeight);
        QCOMPARE(size.width, newWidth);
    }

    void newMatrixSizeRefusesAFieldWithoutAnIntegerAndStaysOpen() {
        const WidgetDialogsInstalled dialogs;
        // Records the message the dialog raises, so the steps below can go on and compare its text
        // and kind.
        test::ScriptedMessages messages;
        whenModal([&](QDialog& dialog) {
            activate(dialog);
            auto& widthEdit = child<QLineEdit>(dialog, "widthEdit");
            // Tab selects the whole width, so the single Delete that follows empties the field.
            QTest::keyClick(&dialog, Qt::Key_Tab);
            QTest::keyClick(&widthEdit, Qt::Key_Delete);
            QTest::keyClick(&widthEdit, Qt::Key_Return);
            QCOMPARE(messages.texts(), std::vector<std::string>{"Please enter an integer."});
            QCOMPARE(messages.shown[0].kind, int(MessageExclamation));
            QVERIFY(dialog.isVisible());
            // The focus is on the field that was refused, so the next keys correct it directly.
            QCOMPARE(QApplication::focusWidget(), &widthEdit);

            // The dialog has to remain usable after the refusal. The height was never touched and
            // stays 30, while the width becomes 9.
            QTest::keyClicks(&widthEdit, "9");
            QTest::keyClick(&widthEdit, Qt::Key_Return);
        });
        MatrixSize size{30, 40};
        QVERIFY(askMatrixSize(size));
        QCOMPARE(size.height, 30);
        QCOMPARE(size.width, 9);

        // In the second round a 5 is typed over the height and then dropped with Escape. The
        // caller's size has to keep its 30.
        whenModal([](QDialog& dialog) {
            activate(dialog);
            QTest::keyClicks(QApplication::focusWidget(), "5");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QVERIFY(!askMatrixSize(size));
        QCOMPARE(size.height, 30);
    }

    void insertGraphicWithNothingRememberedStartsWithNothingSelected() {
        IconLibraries icons;
        QVERIFY(icons.loaded);
        const WidgetDialogsInstalled dialogs;
        whenModal([&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Graphic from Library..."));
            activate(dialog);
            auto& groups = child<QListWidget>(dialog, "groupList");
            auto& iconList = child<QListWidget>(dialog, "iconList");
            auto& insert = child<QPushButton>(dialog, "insertButton");
            QCOMPARE(entries(groups), SortedGroups);
            QCOMPARE(selected(groups), QString());
            QCOMPARE(iconList.count(), 0);
            // Being the default button is what lets Enter in either list insert, but only once the
            // button is enabled.
            QVERIFY(insert.isDefault());
            QVERIFY(!insert.isEnabled());
            QCOMPARE(QApplication::focusWidget(), &groups);
            // Enter does nothing while Insert is disabled.
            QTest::keyClick(&groups, Qt::Key_Return);
            QVERIFY(dialog.isVisible());

            // A group lists exactly its own icons; choosing one is not choosing an icon.
            clickEntry(groups, "ARROWS");
            QCOMPARE(entries(iconList), ArrowIcons);
            QCOMPARE(selected(iconList), QString());
            QVERIFY(!insert.isEnabled());
            // Moving to a group by key has to refill the icon list just as a click does: T leads
            // from ARROWS to TOOLS and its two icons.
            QTest::keyClick(&groups, Qt::Key_T); // type-ahead
            QCOMPARE(selected(groups), QStringLiteral("TOOLS"));
            QCOMPARE(entries(iconList), (QStringList{"BRUSH", "PEN"}));

            QTest::keyClick(&groups, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), &iconList);
            QTest::keyClick(&iconList, Qt::Key_P);
            QCOMPARE(selected(iconList), QStringLiteral("PEN"));
            // Starting from nothing remembered, it is the choice of an icon, not of a group, that
            // enables Insert.
            QVERIFY(insert.isEnabled());
            QTest::keyClick(&iconList, Qt::Key_Return);
        });
        std::string iconName;
        QVERIFY(chooseIcon(icons.libraries, iconName));
        QCOMPARE(iconName, std::string("PEN"));
        // Insert stores the group along with the icon, which is what the next opening starts from.
        QCOMPARE(icons.remembered(), std::make_pair(std::string("TOOLS"), std::string("PEN")));
    }

    // The chosen icon shows beside the lists as a screen draws it: its transparent pixels
    // over the matrix's white, magnified by whole steps.
    void insertGraphicShowsTheChosenIcon() {
        test::IconFolder folder;
        // Four by two pixels, with the left two columns red and the right two left transparent, so
        // both kinds of pixel can be told apart in the preview.
        QImage half(4, 2, QImage::Format_ARGB32);
        half.fill(Qt::transparent);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                half.setPixelColor(x, y, Qt::red);
        QVERIFY(half.save(QString::fromStdString(folder.path() + "source.png")));
        folder.addIconFile("HALF", folder.path() + "source.png");
        LibrarySet libraries;
        folder.loadInto(libraries.icons);
        const WidgetDialogsInstalled dialogs;
        // Kept outside the steps because the dialog and its label are gone by the time the pixels
        // are compared.
        QImage preview;
        whenModal([&](QDialog& dialog) {
            activate(dialog);
            auto& shown = child<QLabel>(dialog, "iconPreview");
            QVERIFY(shown.pixmap().isNull());
            clickEntry(child<QListWidget>(dialog, "groupList"), "GENERAL");
            clickEntry(child<QListWidget>(dialog, "iconList"), "HALF");
            preview = shown.pixmap().toImage();
            // The preview follows the selection alone, so the dialog can be cancelled and nothing
            // has to be inserted.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        std::string iconName;
        QVERIFY(!chooseIcon(libraries, iconName));
        QCOMPARE(preview.size(), QSize(128, 64)); // 32 screen pixels to each icon pixel
        // At 32 to 1 the red columns cover x from 0 to 63 and the transparent ones 64 to 127. The
        // checks at 63 and 64 sit on either side of that edge, where smooth scaling would blend
        // the colours.
        QCOMPARE(preview.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(preview.pixelColor(63, 63), QColor(Qt::red));
        QCOMPARE(preview.pixelColor(64, 0), QColor(Qt::white));
        QCOMPARE(preview.pixelColor(127, 63), QColor(Qt::white));
    }

    // Opens the dialog three times on the same libraries: insert "left", choose BRUSH but cancel,
    // then reopen. The third round has to start from the first one's choice.
    void insertGraphicReopensOnTheLastInsertedIcon() {
        IconLibraries icons;
        QVERIFY(icons.loaded);
        const WidgetDialogsInstalled dialogs;
        whenModal([](QDialog& dialog) {
            activate(dialog);
            auto& groups = child<QListWidget>(dialog, "groupList");
            clickEntry(groups, "ARROWS");
            auto& iconList = child<QListWidget>(dialog, "iconList");
            clickEntry(iconList, "left");
            QTest::mouseClick(&child<QPushButton>(dialog, "insertButton"), Qt::LeftButton);
        });
        std::string iconName;
        QVERIFY(chooseIcon(icons.libraries, iconName));
        QCOMPARE(iconName, std::string("left"));

        // Cancel after choosing something else remembers nothing new.
        whenModal([](QDialog& dialog) {
            activate(dialog);
            clickEntry(child<QListWidget>(dialog, "groupList"), "TOOLS");
            clickEntry(child<QListWidget>(dialog, "iconList"), "BRUSH");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // Cleared so that the "left" from the first round cannot pass for a result of the
        // cancelled one.
        iconName.clear();
        QVERIFY(!chooseIcon(icons.libraries, iconName));
        QCOMPARE(iconName, std::string());
        QCOMPARE(icons.remembered(), std::make_pair(std::string("ARROWS"), std::string("left")));

        whenModal([](QDialog& dialog) {
            activate(dialog);
            auto& groups = child<QListWidget>(dialog, "groupList");
            QCOMPARE(selected(groups), QStringLiteral("ARROWS"));
            QCOMPARE(entries(child<QListWidget>(dialog, "iconList")), ArrowIcons);
            QCOMPARE(selected(child<QListWidget>(dialog, "iconList")), QStringLiteral("left"));
            QVERIFY(child<QPushButton>(dialog, "insertButton").isEnabled());
            // Group and icon are already selected, so Enter inserts at once without anything being
            // chosen again.
            QTest::keyClick(&groups, Qt::Key_Return);
        });
        QVERIFY(chooseIcon(icons.libraries, iconName));
        QCOMPARE(iconName, std::string("left"));
    }

    void insertGraphicSelectsTheRememberedChoiceByPrefix_data() {
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<QByteArray>("icon");
        QTest::addColumn<QString>("selectedGroup");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QString>("selectedIcon");
        // Insert starts enabled unless the remembered group or icon is NIL. It does not depend on
        // finding the icon: the rows with GONE and SHAPES select no icon and still expect it
        // enabled.
        QTest::addColumn<bool>("insertEnabled");
        QTest::newRow("both remembered")
            << QByteArray("ARROWS") << QByteArray("UP") << "ARROWS" << ArrowIcons << "UP" << true;
        QTest::newRow("icon by prefix, case ignored")
            << QByteArray("ARROWS") << QByteArray("LE") << "ARROWS" << ArrowIcons << "left" << true;
        // The group is still selected and its icons are listed; only the icon selection stays
        // empty.
        QTest::newRow("remembered icon has gone")
            << QByteArray("ARROWS") << QByteArray("GONE") << "ARROWS" << ArrowIcons << "" << true;
        QTest::newRow("remembered group has gone")
            << QByteArray("SHAPES") << QByteArray("UP") << "" << QStringList() << "" << true;
        // The group is found by its prefix, letter case ignored; the icons listed are those
        // of the remembered group name itself.
        QTest::newRow("group by prefix")
            << QByteArray("arr") << QByteArray("UP") << "ARROWS" << QStringList() << "" << true;
        QTest::newRow("group NIL")
            << QByteArray("NIL") << QByteArray("UP") << "" << QStringList() << "" << false;
        // NIL as the icon holds back the group as well: ARROWS exists, yet it is neither selected
        // nor listed.
        QTest::newRow("icon NIL") << QByteArray("ARROWS") << QByteArray("NIL") << ""
                                  << QStringList() << "" << false;
    }

    void insertGraphicSelectsTheRememberedChoiceByPrefix() {
        QFETCH(QByteArray, group);
        QFETCH(QByteArray, icon);
        QFETCH(QString, selectedGroup);
        QFETCH(QStringList, icons);
        QFETCH(QString, selectedIcon);
        QFETCH(bool, insertEnabled);
        IconLibraries library;
        QVERIFY(library.loaded);
        // The dialog takes its starting selection from these settings, so they are written before
        // it opens.
        library.remember(group.toStdString(), icon.toStdString());
        const WidgetDialogsInstalled dialogs;
        whenModal([&](QDialog& dialog) {
            activate(dialog);
            auto& groups = child<QListWidget>(dialog, "groupList");
            auto& iconList = child<QListWidget>(dialog, "iconList");
            QCOMPARE(selected(groups), selectedGroup);
            QCOMPARE(entries(iconList), icons);
            QCOMPARE(selected(iconList), selectedIcon);
            QCOMPARE(child<QPushButton>(dialog, "insertButton").isEnabled(), insertEnabled);
            QTest::keyClick(&groups, Qt::Key_Return);
            // Enter does nothing while Insert is disabled. Without the Escape the dialog would
            // stay open and chooseIcon would not return.
            if (dialog.isVisible()) // Insert is disabled
                QTest::keyClick(&groups, Qt::Key_Escape);
        });
        // A marker that shows whether a cancelled dialog left the caller's string alone.
        std::string iconName = "BEFORE";
        QCOMPARE(chooseIcon(library.libraries, iconName), insertEnabled);
        if (insertEnabled) {
            // Whatever was selected is what Insert gives and what is remembered next.
            QCOMPARE(iconName, selectedIcon.toStdString());
            // A prefix is replaced by the full name it found: "arr" is remembered as ARROWS, and
            // "LE" as "left".
            QCOMPARE(library.remembered(),
                     std::make_pair(selectedGroup.toStdString(), selectedIcon.toStdString()));
        } else {
            QCOMPARE(iconName, std::string("BEFORE"));
            QCOMPARE(library.remembered(), std::make_pair(group.toStdString(), icon.toStdString()));
        }
    }

    void screenPropertiesWritesThePriorityChosenWithTheKeyboard_data() {
        // Keys travel through the table as plain integers and are turned back into Qt::Key where
        // they are pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("priority");
        // The item starts at normal priority, the middle of three, so one step either way reaches
        // an end.
        QTest::newRow("raised") << int(Qt::Key_Right) << true << int(PriorityHigh);
        QTest::newRow("lowered") << int(Qt::Key_Left) << true << int(PriorityLow);
        QTest::newRow("no further than high") << int(Qt::Key_End) << true << int(PriorityHigh);
        // Home moves the slider to low before Escape, so a priority of normal afterwards shows
        // that the move was dropped.
        QTest::newRow("cancelled") << int(Qt::Key_Home) << false << int(PriorityNormal);
    }

    void screenPropertiesWritesThePriorityChosenWithTheKeyboard() {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        QFETCH(int, priority);
        PlacedScreen placed;
        const WidgetDialogsInstalled dialogs;
        whenModal([&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Screen Properties"));
            activate(dialog);
            const auto& id = child<QLineEdit>(dialog, "idEdit");
            const auto& location = child<QLineEdit>(dialog, "locationEdit");
            QCOMPARE(id.text(), QStringLiteral("INNER"));
            QVERIFY(id.isReadOnly());
            // The position comes from the item that was placed at {5, 7}.
            QCOMPARE(location.text(), QStringLiteral("5, 7"));
            QVERIFY(location.isReadOnly());
            auto& slider = child<QSlider>(dialog, "prioritySlider");
            // The slider's positions are the priority values themselves, with no conversion
            // between them.
            QCOMPARE(slider.minimum(), 0);
            QCOMPARE(slider.maximum(), 2);
            QCOMPARE(slider.value(), int(PriorityNormal));
            // The slider has the focus from the start, so a single key changes the priority.
            QCOMPARE(QApplication::focusWidget(), &slider);
            QTest::keyClick(&slider, Qt::Key(key));
            QTest::keyClick(&slider, accepted ? Qt::Key_Return : Qt::Key_Escape);
        });
        // The return value tells OK from Cancel, and the checks below tie the written priority and
        // the modified mark to it.
        QCOMPARE(editScreenProperties(placed.libraries, placed.item), accepted);
        QCOMPARE(placed.priority(), priority);
        QCOMPARE(placed.libraries.modified, accepted); // OK writes the priority as an edit
    }

    void screenPropertiesOpenOpensThePlacedScreenAndStays() {
        PlacedScreen placed;
        // Both fields start with values Open has to replace: true and MAIN must become false and
        // INNER before the opener is called.
        placed.libraries.pendingNew = true;
        placed.libraries.pendingScreenId = "MAIN";
        std::vector<std::pair<bool, std::string>> opened;
        // Stands in for opening a window: it notes what the fields hold at the moment of the call
        // and reports success.
        const ScreenWindowOpenerInstalled opener([&](LibrarySet& libraries) {
            opened.emplace_back(libraries.pendingNew, libraries.pendingScreenId);
            return true;
        });
        const WidgetDialogsInstalled dialogs;
        whenModal([&](QDialog& dialog) {
            activate(dialog);
            QTest::mouseClick(&child<QPushButton>(dialog, "openButton"), Qt::LeftButton);
            QCOMPARE(opened.size(), std::size_t(1));
            QCOMPARE(opened[0], std::make_pair(false, std::string("INNER")));
            QVERIFY(dialog.isVisible());
            QCOMPARE(QApplication::activeModalWidget(), &dialog);

            // Back from Open to the slider as a user would, and on to OK.
            auto& slider = child<QSlider>(dialog, "prioritySlider");
            // The mouse click left the focus on Open, and three steps back through the tab order
            // lead to the slider.
            for (int step = 0; step < 3; ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), &slider);
            QTest::keyClick(&slider, Qt::Key_Left);
            QTest::keyClick(&slider, Qt::Key_Return);
        });
        // Opening the screen neither ends the edit nor counts as its result: the later OK still
        // writes the lowered priority.
        QVERIFY(editScreenProperties(placed.libraries, placed.item));
        QCOMPARE(placed.priority(), int(PriorityLow));
    }

    void screenPropertiesOkAfterThePlacedScreenHasGoneWritesNothing() {
        PlacedScreen placed;
        // A window opened from the dialog may change the libraries under it.
        bool opened = false;
        // Removes the very item being edited while its dialog is still open, so OK finds nothing
        // to write to.
        const ScreenWindowOpenerInstalled opener([&](LibrarySet& libraries) {
            test::screensOf(libraries).find("MAIN")->removeItem(placed.item.itemNumber);
            opened = true;
            return true;
        });
        const WidgetDialogsInstalled dialogs;
        whenModal([&](QDialog& dialog) {
            activate(dialog);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            // A button pressed by its mnemonic animates the click, so the opener runs a moment
            // after the key and the test has to wait.
            QTRY_VERIFY(opened);
            QVERIFY(dialog.isVisible());
            // The mnemonic leaves the keyboard with the slider.
            auto& slider = child<QSlider>(dialog, "prioritySlider");
            QCOMPARE(QApplication::focusWidget(), &slider);
            QTest::keyClick(&slider, Qt::Key_Right);
            QTest::keyClick(&slider, Qt::Key_Return);
        });
        // Although OK was pressed, the edit reports false because the item no longer exists.
        QVERIFY(!editScreenProperties(placed.libraries, placed.item));
        // Only DOT is left, so OK has not put the removed item back.
        QCOMPARE(placed.libraries.screens().find("MAIN")->items.count(), 1);
    }

    // The designer's own opener puts a screen window into the main frame behind the dialog,
    // which stays in front and keeps the keyboard.
    void screenPropertiesStaysUsableInFrontOfTheWindowItOpened() {
        QTemporaryDir folder;
        MemoryProfile profile;
        // Both paths lead to an empty temporary folder and are set before initInstance, so the
        // designer starts on libraries of this test's own.
        profile.writeString("Settings\\Libraries", "LibPath", folder.path().toStdString() + "/");
        profile.writeString("Settings\\Libraries", "IcoPath", folder.path().toStdString() + "/");
        test::ScriptedMessages messages;
        // The designer installs its opener; the one before comes back after the designer.
        const ScreenWindowOpenerInstalled restored({});
        CVudeApp app(profile);
        QVERIFY(app.initInstance());
        CMainFrame& frame = *app.mainFrame();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        LibrarySet& libraries = app.libraries();
        test::addScreen(libraries, "INNER", 16, 8);
        LibScreen& main = test::addScreen(libraries, "MAIN", 32, 16);
        // Starts at low priority, so the End key pressed later makes a change that cannot be
        // missed.
        const PlacedItem item{"MAIN", main.addItem("INNER", {5, 7}, KindScreen, PriorityLow)};

        const WidgetDialogsInstalled dialogs;
        whenModal([&](QDialog& dialog) {
            activate(dialog);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            // The wait covers the delayed click of the mnemonic and the creation of the window in
            // the frame.
            QTRY_COMPARE(frame.screenWindows().subWindowList().size(), 1);
            QCOMPARE(frame.activeDocument()->title(), QStringLiteral("INNER"));
            QCOMPARE(QApplication::activeModalWidget(), &dialog);
            // Activation may settle later than the new window appears, hence the retry. The focus
            // check after it relies on the dialog being active.
            QTRY_COMPARE(QApplication::activeWindow(), &dialog);

            auto& slider = child<QSlider>(dialog, "prioritySlider");
            QCOMPARE(QApplication::focusWidget(), &slider);
            QTest::keyClick(&slider, Qt::Key_End);
            QTest::keyClick(&slider, Qt::Key_Return);
        });
        QVERIFY(editScreenProperties(libraries, item));
        QCOMPARE(libraries.screens().find("MAIN")->findItem(item.itemNumber)->priority,
                 int(PriorityHigh));
        // Neither the start of the designer nor the opening of INNER may raise a message.
        QVERIFY(messages.shown.empty());
    }
};

static RegisterGuiTest<LibraryPickerDialogTests> registration;

} // namespace vude

#include "LibraryPickerDialogTests.moc"
