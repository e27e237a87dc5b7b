/*
 * Drives the object properties dialog with key presses and mouse clicks against a small library
 * with one placed object. Some tests go through editPlacedObject, which runs the dialog modally
 * and writes the result to the library; they need LibraryDialogsInstalled to supply the dialog and
 * whenModal to act inside it. The others build CObjectPropertiesDlg directly, set properties.item,
 * show it and look at its fields. Both ways find the object through the placed item, so they still
 * work after a rename.
 */
#include "DialogDriving.h"
#include "GuiTests.h"
#include "TestLibrary.h"
#include "library/LibrarySet.h"
#include "library/ObjectPropertiesEdit.h"
#include "ui/CObjectPropertiesDlg.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace vude {

namespace {

// Screen MAIN places object BTN at (3, 4) with normal priority; events EVT_PRESS and
// EVT_OTHER are in the library.
struct PlacedButton {
    // Event and prompt are both filled whatever the area type, so a test can tell that the one not
    // being edited keeps its text. The item number comes from addItem and, with the screen's id,
    // is what later lookups use.
    explicit PlacedButton(bool hasActiveRegion = true, std::uint8_t areaType = AreaActive) {
        LibObject& object = test::addObject(libraries, "BTN");
        object.hasActiveRegion = hasActiveRegion ? 1 : 0;
        object.areaType = areaType;
        object.event = "EVT_PRESS";
        object.defaultPrompt = "PRESS";
        test::eventsOf(libraries).append("EVT_PRESS", "ann");
        test::eventsOf(libraries).append("EVT_OTHER", "ann");
        placed = {
            "MAIN",
            test::addScreen(libraries, "MAIN").addItem("BTN", {3, 4}, KindObject, PriorityNormal)};
    }

    // Looked up afresh at each call, so a test sees the library as it is after an edit or a rename
    // rather than through an old pointer.
    const LibObject* object() const { return findPlacedObject(libraries, placed); }
    // The item is dereferenced unchecked: the screen and item named by placed must still exist.
    const ScreenItem& item() const { return *findPlacedItem(libraries, placed); }
    // The object and the item, changeable, for arranging a test.
    LibObject& arrangedObject() { return *test::objectsOf(libraries).find(item().id); }
    // Goes by screen id and item number, not by the object's id, and so still finds the item while
    // its id is being changed.
    ScreenItem& arrangedItem() {
        return *test::screensOf(libraries).find(placed.screenId)->findItem(placed.itemNumber);
    }

    LibrarySet libraries;
    PlacedItem placed;
};

// Installs library dialog handlers while it lives: the given ones, with the object
// properties dialog answering editObjectProperties.
class LibraryDialogsInstalled {
public:
    // The handlers are taken by value, so setting objectProperties leaves the caller's copy alone.
    // Test handlers capture locals by reference, so an instance has to be declared after those
    // locals in order to be destroyed before them.
    explicit LibraryDialogsInstalled(LibraryDialogHandlers handlers = {}) {
        handlers.objectProperties = runObjectPropertiesDlg;
        previous = installLibraryDialogHandlers(std::move(handlers));
    }
    // Puts back what was installed before, so one test's handlers do not reach the next.
    ~LibraryDialogsInstalled() { installLibraryDialogHandlers(std::move(previous)); }
    // A copy would put the previous handlers back a second time, possibly over ones installed
    // since.
    LibraryDialogsInstalled(const LibraryDialogsInstalled&) = delete;
    LibraryDialogsInstalled& operator=(const LibraryDialogsInstalled&) = delete;

private:
    LibraryDialogHandlers previous;
};

// Focus follows the keyboard only in the active window.
void activate(QDialog& dialog) {
    // A failing QVERIFY returns from this helper only; the calling test goes on and fails at its
    // next focus check.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

} // namespace

class ObjectPropertiesDialogTests : public QObject {
    Q_OBJECT

private slots:
    // With the object's prompt empty, the edit shows the DummyPrompt setting. OK then writes that
    // text to the object, so accepting without typing anything still changes the library.
    void anEmptyPromptShowsTheDummyPromptAndOkStoresIt() {
        PlacedButton button(true, AreaPromptText);
        button.arrangedObject().defaultPrompt.clear();
        button.libraries.settings.setString(Setting::DummyPrompt, "PPMT_NOTHING");
        const LibraryDialogsInstalled dialogs;
        // The steps have to be arranged first, because editPlacedObject does not return until the
        // modal dialog is closed. The Return key at the end closes it through the default button.
        whenModal([](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Object Properties"));
            QCOMPARE(child<QLineEdit>(dialog, "locationEdit").text(), QStringLiteral("3, 4"));
            QCOMPARE(child<QLineEdit>(dialog, "promptEdit").text(), QStringLiteral("PPMT_NOTHING"));
            auto& id = child<QLineEdit>(dialog, "idEdit");
            QCOMPARE(id.text(), QStringLiteral("BTN"));
            QCOMPARE(dialog.focusWidget(), &id);
            QTest::keyClick(&id, Qt::Key_Return);
        });
        QCOMPARE(editPlacedObject(button.libraries, button.placed),
                 ObjectPropertiesOutcome::Accepted);
        // OK is one step, the priority with the rest.
        QCOMPARE(button.libraries.history.stack().count(), 1);
        QCOMPARE(button.libraries.history.stack().undoText(), QStringLiteral("Properties of BTN"));
        QCOMPARE(button.object()->defaultPrompt, std::string("PPMT_NOTHING"));
        QCOMPARE(button.object()->areaType, std::uint8_t(AreaPromptText));
        QVERIFY(button.libraries.modified);
    }

    // Qt Test pairs this table with the test of the same name without _data. The event button
    // follows the area type alone: it is enabled for an active area even when the object has no
    // active region.
    void theActiveRegionAndTheAreaTypeDecideWhatCanBeEdited_data() {
        QTest::addColumn<bool>("hasActiveRegion");
        QTest::addColumn<int>("areaType");
        QTest::addColumn<bool>("eventButtonEnabled");
        QTest::newRow("no region, active area") << false << int(AreaActive) << true;
        QTest::newRow("no region, prompt") << false << int(AreaPromptText) << false;
        QTest::newRow("region, active area") << true << int(AreaActive) << true;
        QTest::newRow("region, prompt") << true << int(AreaPromptText) << false;
    }

    void theActiveRegionAndTheAreaTypeDecideWhatCanBeEdited() {
        QFETCH(bool, hasActiveRegion);
        QFETCH(int, areaType);
        QFETCH(bool, eventButtonEnabled);
        PlacedButton button(hasActiveRegion, std::uint8_t(areaType));
        CObjectPropertiesDlg dialog(button.libraries);
        // The dialog learns what to edit from properties.item, so this comes before show(); the
        // fields are filled from that item.
        dialog.properties.item = button.placed;
        dialog.show();
        const bool isActiveArea = areaType == AreaActive;
        auto& activeArea = child<QRadioButton>(dialog, "activeAreaRadio");
        auto& promptText = child<QRadioButton>(dialog, "promptTextRadio");
        QCOMPARE(activeArea.isChecked(), isActiveArea);
        QCOMPARE(promptText.isChecked(), !isActiveArea);
        // Without a region the radio buttons still show the stored type but cannot be changed.
        QCOMPARE(activeArea.isEnabled(), hasActiveRegion);
        QCOMPARE(promptText.isEnabled(), hasActiveRegion);
        auto& event = child<QLineEdit>(dialog, "eventEdit");
        // Read-only and disabled are separate states. For "no region, active area" the edit is
        // enabled but read-only while its button works, so the event can be picked but not typed.
        // For "region, prompt" the edit is disabled and not read-only.
        QCOMPARE(event.isReadOnly(), !hasActiveRegion);
        QCOMPARE(event.isEnabled(), isActiveArea);
        QCOMPARE(child<QGroupBox>(dialog, "eventGroup").isEnabled(), isActiveArea);
        QCOMPARE(child<QPushButton>(dialog, "eventButton").isEnabled(), eventButtonEnabled);
        QCOMPARE(child<QGroupBox>(dialog, "promptGroup").isEnabled(), !isActiveArea);
        QCOMPARE(child<QLineEdit>(dialog, "promptEdit").isEnabled(), !isActiveArea);
        // Apply is available as soon as the dialog opens, before anything is changed, in all four
        // rows.
        QVERIFY(child<QPushButton>(dialog, "applyButton").isEnabled());
    }

    // The dialog is used without editPlacedObject, so the choice is read from dialog.properties
    // after OK and not from the library.
    void choosingTheOtherAreaTypeSwitchesTheFieldsAndOkReturnsIt() {
        PlacedButton button(true, AreaActive);
        CObjectPropertiesDlg dialog(button.libraries);
        dialog.properties.item = button.placed;
        dialog.show();
        auto& promptText = child<QRadioButton>(dialog, "promptTextRadio");
        QTest::mouseClick(&promptText, Qt::LeftButton);
        QVERIFY(!child<QRadioButton>(dialog, "activeAreaRadio").isChecked());
        QVERIFY(!child<QGroupBox>(dialog, "eventGroup").isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "eventButton").isEnabled());
        QVERIFY(child<QLineEdit>(dialog, "promptEdit").isEnabled());
        QTest::mouseClick(&child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.properties.areaType, std::uint8_t(AreaPromptText));
    }

    // Apply writes to the library at once, while the dialog stays open. Closing afterwards reports
    // Cancelled, yet the applied priority stays, so Cancelled does not mean that the library is
    // unchanged.
    void applyThenCloseKeepsThePriority() {
        PlacedButton button;
        const LibraryDialogsInstalled dialogs;
        whenModal([&button](QDialog& dialog) {
            activate(dialog);
            auto& slider = child<QSlider>(dialog, "prioritySlider");
            auto& apply = child<QPushButton>(dialog, "applyButton");
            auto& cancel = child<QPushButton>(dialog, "cancelButton");
            QCOMPARE(slider.value(), int(PriorityNormal));
            QCOMPARE(cancel.text(), QStringLiteral("Cancel"));
            // One step right of Normal is High. Moving the slider alone leaves the library
            // unmodified; only the click on Apply writes the priority to the item.
            slider.setFocus();
            QTest::keyClick(&slider, Qt::Key_Right);
            QCOMPARE(slider.value(), int(PriorityHigh));
            QVERIFY(!button.libraries.modified);
            QTest::mouseClick(&apply, Qt::LeftButton);
            QCOMPARE(button.item().priority, int(PriorityHigh));
            QVERIFY(button.libraries.modified);
            QVERIFY(!apply.isEnabled());
            // The caption changes because there is no longer anything for the button to take back.
            QCOMPARE(cancel.text(), QStringLiteral("Close"));
            // A move by the keyboard offers Apply again; closing leaves it unapplied.
            QTest::keyClick(&slider, Qt::Key_Left);
            QVERIFY(apply.isEnabled());
            QTest::mouseClick(&cancel, Qt::LeftButton);
        });
        QCOMPARE(editPlacedObject(button.libraries, button.placed),
                 ObjectPropertiesOutcome::Cancelled);
        // The slider stood at Normal again when the dialog closed, but the item still has High
        // from the Apply. The prompt shows that Apply left the object's text alone.
        QCOMPARE(button.item().priority, int(PriorityHigh));
        QCOMPARE(button.object()->defaultPrompt, std::string("PRESS"));
    }

    void releasingTheSliderOffersApply() {
        PlacedButton button;
        CObjectPropertiesDlg dialog(button.libraries);
        dialog.properties.item = button.placed;
        dialog.show();
        auto& apply = child<QPushButton>(dialog, "applyButton");
        // Apply starts out enabled, so it is clicked once to disable it; otherwise the last check
        // would pass without the slider doing anything.
        QTest::mouseClick(&apply, Qt::LeftButton);
        QVERIFY(!apply.isEnabled());
        // Grabbing the handle (at Normal, in the middle) and letting go moves nothing.
        auto& slider = child<QSlider>(dialog, "prioritySlider");
        // The centre of the widget hits the handle only because the slider stands at its middle
        // value. isSliderDown() below confirms the hit, since a press on the groove would not hold
        // the handle.
        const QPoint handle = slider.rect().center();
        QTest::mousePress(&slider, Qt::LeftButton, {}, handle);
        QVERIFY(slider.isSliderDown());
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, handle);
        // The value never changed, so no value change could have enabled Apply; the release by
        // itself must do it.
        QCOMPARE(slider.value(), int(PriorityNormal));
        QVERIFY(apply.isEnabled());
    }

    // Both the priority and the identifier are altered before Escape, so the checks afterwards
    // show that neither kind of edit reaches the library on cancel.
    void escapeCancelsWithoutWritingAndOkIsTheDefault() {
        PlacedButton button;
        const LibraryDialogsInstalled dialogs;
        whenModal([](QDialog& dialog) {
            QVERIFY(child<QPushButton>(dialog, "okButton").isDefault());
            auto& slider = child<QSlider>(dialog, "prioritySlider");
            QTest::keyClick(&slider, Qt::Key_Left);
            QTest::keyClicks(&child<QLineEdit>(dialog, "idEdit"), "2");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(editPlacedObject(button.libraries, button.placed),
                 ObjectPropertiesOutcome::Cancelled);
        QCOMPARE(button.item().id, std::string("BTN"));
        QCOMPARE(button.item().priority, int(PriorityNormal));
        QVERIFY(!button.libraries.modified);
    }

    void tabVisitsTheFieldsInOrder() {
        PlacedButton button;
        CObjectPropertiesDlg dialog(button.libraries);
        dialog.properties.item = button.placed;
        dialog.show();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // loop below dereferences it.
        activate(dialog);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // The starting field and nine Tab presses give the ten names expected below.
        for (int step = 0; step < 9; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        // The prompt is disabled while the area type is Active Area; of the two radio
        // buttons Tab stops at the checked one.
        const QStringList expected{
            "idEdit",   "locationEdit", "activeAreaRadio", "eventEdit",   "eventButton",
            "iconEdit", "iconButton",   "prioritySlider",  "applyButton", "okButton"};
        QCOMPARE(visited, expected);
    }

    // The event edit holds TYPED when the picker opens. A choice replaces it, and cancelling
    // leaves it, unless the event was renamed meanwhile: then the object's new event, EVT_RENAMED,
    // replaces the typed text. A choice wins over a rename.
    void theEventPickerFillsOnlyTheEventField_data() {
        QTest::addColumn<QString>("answer"); // empty: cancelled
        QTest::addColumn<bool>("renamesTheEvent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("chosen") << "EVT_OTHER" << false << "EVT_OTHER";
        QTest::newRow("cancelled") << "" << false << "TYPED";
        QTest::newRow("renamed, cancelled") << "" << true << "EVT_RENAMED";
        QTest::newRow("renamed, chosen") << "EVT_OTHER" << true << "EVT_OTHER";
    }

    void theEventPickerFillsOnlyTheEventField() {
        QFETCH(QString, answer);
        QFETCH(bool, renamesTheEvent);
        QFETCH(QString, shown);
        PlacedButton button;
        QStringList captions;
        std::vector<LibraryPart> parts;
        LibraryDialogHandlers handlers;
        // Stands in for the library browser: it records what it was asked for, may change the
        // library under the open dialog, and answers from the table row.
        handlers.chooseEntry = [&](LibrarySet& libraries, LibraryPart part,
                                   const std::string& caption, LibraryChoice& choice) {
            captions.append(QString::fromStdString(caption));
            parts.push_back(part);
            if (renamesTheEvent) {
                // As the browser does: it renames the event wherever it is used, and the
                // object with it, which the dialog must find again by the item.
                test::eventsOf(libraries).remove("EVT_PRESS");
                test::eventsOf(libraries).append("EVT_RENAMED", "ann");
                LibObject& object = *test::objectsOf(libraries).find("BTN");
                object.event = "EVT_RENAMED";
                // The object and the item that places it have to change together, because the item
                // refers to its object by id; with only one renamed, the lookup through the item
                // would find nothing.
                test::objectsOf(libraries).rename(object, "BTN_RENAMED");
                test::screensOf(libraries).find("MAIN")->findItem(button.placed.itemNumber)->id =
                    "BTN_RENAMED";
            }
            // On cancel this stores an empty string and returns false. The dialog has to go by the
            // return value, or the "cancelled" row would show a blank field instead of TYPED.
            choice.chosen = answer.toStdString();
            return !answer.isEmpty();
        };
        const LibraryDialogsInstalled dialogs(handlers);
        CObjectPropertiesDlg dialog(button.libraries);
        dialog.properties.item = button.placed;
        dialog.show();
        auto& id = child<QLineEdit>(dialog, "idEdit");
        auto& event = child<QLineEdit>(dialog, "eventEdit");
        auto& icon = child<QLineEdit>(dialog, "iconEdit");
        // Typing replaces BTN rather than adding to it, since the identifier is selected when the
        // dialog opens.
        QTest::keyClicks(&id, "new_id");
        event.selectAll();
        QTest::keyClicks(&event, "typed");
        QTest::keyClicks(&icon, "ico");
        QTest::mouseClick(&child<QPushButton>(dialog, "eventButton"), Qt::LeftButton);
        // Comparing whole lists also checks that one click asks exactly once.
        QCOMPARE(captions, QStringList{"Select Event"});
        QVERIFY(parts == std::vector<LibraryPart>{LibraryPart::Events});
        QCOMPARE(event.text(), shown);
        // The typed identifier survives even in the rows where the library object became
        // BTN_RENAMED; only the event field is refreshed.
        QCOMPARE(id.text(), QStringLiteral("NEW_ID"));
        QCOMPARE(icon.text(), QStringLiteral("ICO"));
        QCOMPARE(child<QLineEdit>(dialog, "promptEdit").text(), QStringLiteral("PRESS"));
    }

    void theIconPickerFillsOnlyTheIconField_data() {
        QTest::addColumn<QString>("answer"); // empty: cancelled
        QTest::addColumn<QString>("shown");
        QTest::newRow("chosen") << "ICON_OK"
                                << "ICON_OK";
        QTest::newRow("cancelled") << ""
                                   << "TYPED";
    }

    // The picker here overwrites the name with an empty string when cancelled, so keeping TYPED
    // shows that the dialog ignores the name when the handler returns false.
    void theIconPickerFillsOnlyTheIconField() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        PlacedButton button;
        LibraryDialogHandlers handlers;
        handlers.chooseIcon = [&answer](LibrarySet&, std::string& iconName) {
            iconName = answer.toStdString();
            return !answer.isEmpty();
        };
        const LibraryDialogsInstalled dialogs(handlers);
        CObjectPropertiesDlg dialog(button.libraries);
        dialog.properties.item = button.placed;
        dialog.show();
        auto& id = child<QLineEdit>(dialog, "idEdit");
        auto& icon = child<QLineEdit>(dialog, "iconEdit");
        // Moving the cursor to the end drops the selection, so the 2 is appended and gives BTN2
        // instead of replacing the text.
        id.end(false);
        QTest::keyClicks(&id, "2");
        QTest::keyClicks(&icon, "typed");
        QTest::mouseClick(&child<QPushButton>(dialog, "iconButton"), Qt::LeftButton);
        QCOMPARE(icon.text(), shown);
        QCOMPARE(id.text(), QStringLiteral("BTN2"));
        QCOMPARE(child<QLineEdit>(dialog, "eventEdit").text(), QStringLiteral("EVT_PRESS"));
    }

    // The event and prompt edits are not enabled at the same time, so the area type is switched
    // between them. A space is kept as typed; only letters change.
    void lettersAreUpperCasedAsTheyAreTyped() {
        PlacedButton button;
        CObjectPropertiesDlg dialog(button.libraries);
        dialog.properties.item = button.placed;
        dialog.show();
        // The prompt edit is disabled while the area type is Active Area.
        QTest::mouseClick(&child<QRadioButton>(dialog, "promptTextRadio"), Qt::LeftButton);
        for (const char* name : {"idEdit", "promptEdit", "iconEdit"}) {
            auto& edit = child<QLineEdit>(dialog, name);
            edit.clear();
            QTest::keyClicks(&edit, "abc de");
            QCOMPARE(edit.text(), QStringLiteral("ABC DE"));
        }
        QTest::mouseClick(&child<QRadioButton>(dialog, "activeAreaRadio"), Qt::LeftButton);
        auto& event = child<QLineEdit>(dialog, "eventEdit");
        event.clear();
        QTest::keyClicks(&event, "evt x");
        QCOMPARE(event.text(), QStringLiteral("EVT X"));
    }

    void libraryTextKeepsItsCaseAndOkKeepsTheIdentifier() {
        PlacedButton button(true, AreaPromptText);
        // The object is renamed first and the item second. Between the two lines the item still
        // says BTN, so arrangedObject() would dereference null there.
        test::objectsOf(button.libraries).rename(button.arrangedObject(), "btn");
        button.arrangedItem().id = "btn";
        button.arrangedObject().defaultPrompt = "press me";
        const LibraryDialogsInstalled dialogs;
        whenModal([](QDialog& dialog) {
            auto& prompt = child<QLineEdit>(dialog, "promptEdit");
            QCOMPARE(child<QLineEdit>(dialog, "idEdit").text(), QStringLiteral("btn"));
            QCOMPARE(prompt.text(), QStringLiteral("press me"));
            // Only what is typed is upper-cased: "press me" stays as loaded and " now" arrives as
            // " NOW".
            prompt.end(false);
            QTest::keyClicks(&prompt, " now");
            QCOMPARE(prompt.text(), QStringLiteral("press me NOW"));
            QTest::keyClick(&prompt, Qt::Key_Return);
        });
        QCOMPARE(editPlacedObject(button.libraries, button.placed),
                 ObjectPropertiesOutcome::Accepted);
        QCOMPARE(button.item().id, std::string("btn"));
        // On OK the spaces are stored as underscores, so "press me NOW" becomes "press_me_NOW",
        // still in mixed case.
        QCOMPARE(button.object()->defaultPrompt, std::string("press_me_NOW"));
    }
};

static RegisterGuiTest<ObjectPropertiesDialogTests> registration;

} // namespace vude

#include "ObjectPropertiesDialogTests.moc"
