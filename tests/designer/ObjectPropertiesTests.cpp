/*
 * Checks how texts typed for a placed object are validated and then written to the screen item and
 * to the library object it names. Some tests call editPlacedObject, which draws queued answers
 * from ScriptedDialogs and asks again after a refusal; others hand one set of texts straight to
 * applyObjectProperties. The fixture builds the libraries, and its helpers turn an Answer into
 * properties aimed at the one placed item. A refusal has to leave item, object and the modified
 * flag as they were, so many tests check all three.
 */
#include "IconFolder.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestLibrary.h"
#include "library/LibrarySet.h"
#include "library/ObjectPropertiesEdit.h"

#include <gtest/gtest.h>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;
using Answer = test::ScriptedDialogs::ObjectPropertiesAnswer;

// Screen MAIN places object BTN at (3, 4); object OTHER, event EVT_PRESS and screen
// MENU are there to take identifiers.
class ObjectPropertiesEdit : public ::testing::Test {
protected:
    ObjectPropertiesEdit() {
        LibObject& button = addObject(libraries, "BTN");
        button.event = "EVT_PRESS";
        button.defaultPrompt = "PRESS";
        button.hasActiveRegion = 1;
        addObject(libraries, "OTHER");
        test::eventsOf(libraries).append("EVT_PRESS", "ann");
        addScreen(libraries, "MENU");
        placed = {"MAIN",
                  addScreen(libraries, "MAIN").addItem("BTN", {3, 4}, KindObject, PriorityNormal)};
    }

    // Looks the item up afresh on each call, so a check after an edit sees the current record. The
    // result is dereferenced unchecked: call it only while MAIN still holds the item.
    const ScreenItem& item() { return *findPlacedItem(libraries, placed); }
    // The item, changeable, for arranging a test.
    ScreenItem& arrangedItem() {
        return *test::screensOf(libraries).find(placed.screenId)->findItem(placed.itemNumber);
    }

    // The texts the dialog holds for BTN as it stands, with another identifier.
    static Answer keeping(const std::string& idText) {
        // Repeats the values the constructor gave BTN, with an empty icon. A test that uses it
        // therefore changes nothing but the identifier.
        return {idText, "EVT_PRESS", "", "PRESS", AreaActive};
    }

    // Aims at the fixture's item whatever identifier the answer holds; the typed identifier is the
    // new name, not the key for finding the item.
    ObjectProperties propertiesOf(const Answer& answer) const {
        ObjectProperties properties;
        properties.item = placed;
        properties.idText = answer.idText;
        properties.eventText = answer.eventText;
        properties.iconText = answer.iconText;
        properties.promptText = answer.promptText;
        properties.areaType = answer.areaType;
        return properties;
    }

    LibrarySet libraries;
    PlacedItem placed;
};

TEST_F(ObjectPropertiesEdit, KeepingItsOwnIdentifierIsAccepted) {
    test::ScriptedDialogs dialogs;
    // BTN is in use, but by the edited object itself, so it must not count as taken. The blank in
    // the prompt comes back as an underscore, and the object count stays at 2 because the object
    // is changed in place.
    dialogs.objectPropertiesAnswers = {Answer{"BTN", "EVT_PRESS", "", "NEW PROMPT", AreaActive}};
    EXPECT_EQ(editPlacedObject(libraries, placed), ObjectPropertiesOutcome::Accepted);
    ASSERT_EQ(dialogs.objectPropertiesShown.size(), 1u);
    EXPECT_EQ(dialogs.objectPropertiesShown[0].location, (MatrixPoint{3, 4}));
    const LibObject* button = libraries.objects().find("BTN");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->defaultPrompt, "NEW_PROMPT");
    EXPECT_EQ(libraries.objects().count(), 2);
    EXPECT_TRUE(libraries.modified);
}

TEST_F(ObjectPropertiesEdit, AnIdentifierTakenOrMalformedIsRefusedSilentlyWithNothingChanged) {
    test::IconFolder icons;
    icons.addIcon("ICON_OK", 4, 4);
    // ICON_OK counts as a taken identifier only once the icons are loaded into this library set.
    icons.loadInto(libraries.icons);
    // The first four belong to an object, an event, a screen and an icon: an object identifier
    // must be free across all four kinds. DEFAULT_ID is refused although the fixture creates
    // nothing of that name. An empty text, a leading digit and a hyphen break the form of an
    // identifier.
    for (const char* id : {"OTHER", "EVT_PRESS", "MENU", "ICON_OK", "DEFAULT_ID", "", "1BTN",
                           "BTN-2", "484%%VUDE_RANDOM_STRING%%4564"}) {
        test::ScriptedMessages messages;
        // Each of the other fields differs from what BTN holds, so a refusal that came after some
        // fields were already written would show in the checks below.
        const Answer answer{id, "EVT_OTHER", "ICON_OK", "CHANGED", AreaPromptText};
        EXPECT_FALSE(applyObjectProperties(libraries, propertiesOf(answer)).accepted) << id;
        EXPECT_TRUE(messages.shown.empty()) << id;
        const LibObject* button = libraries.objects().find("BTN");
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->event, "EVT_PRESS") << id;
        EXPECT_EQ(button->defaultPrompt, "PRESS") << id;
        EXPECT_EQ(button->iconId, "") << id;
        EXPECT_EQ(button->areaType, AreaActive) << id;
        EXPECT_EQ(item().id, "BTN") << id;
        EXPECT_FALSE(libraries.modified) << id;
    }
    EXPECT_EQ(libraries.objects().find("484%%VUDE_RANDOM_STRING%%4564"), nullptr);
}

TEST_F(ObjectPropertiesEdit, ARefusedEntryIsShownAgainUntilAcceptedOrCancelled) {
    test::ScriptedDialogs dialogs;
    // OTHER is taken, so the first answer is refused and the dialog opens a second time. It then
    // shows the refused text OTHER rather than the stored BTN, so the user can correct what was
    // typed.
    dialogs.objectPropertiesAnswers = {keeping("OTHER"), keeping("RENAMED")};
    EXPECT_EQ(editPlacedObject(libraries, placed), ObjectPropertiesOutcome::Accepted);
    ASSERT_EQ(dialogs.objectPropertiesShown.size(), 2u);
    EXPECT_EQ(dialogs.objectPropertiesShown[1].idText, "OTHER");
    EXPECT_EQ(item().id, "RENAMED");

    // An empty optional stands for cancelling. The list of shown dialogs keeps growing over both
    // edits, 2 + 2 = 4, and the item keeps the name that the first edit gave it.
    dialogs.objectPropertiesAnswers = {keeping("OTHER"), std::nullopt};
    EXPECT_EQ(editPlacedObject(libraries, placed), ObjectPropertiesOutcome::Cancelled);
    EXPECT_EQ(dialogs.objectPropertiesShown.size(), 4u);
    EXPECT_EQ(item().id, "RENAMED");
}

// Typed identifiers are held to 255 characters; a longer one read from a file may stay
// while the other fields change.
TEST_F(ObjectPropertiesEdit, TypedIdentifiersLongerThan255CharactersAreRefused) {
    // One character over the limit. The three answers put it in turn into the identifier, the
    // event and the icon, since each of these is held to the same length.
    const std::string tooLong(256, 'X');
    for (const Answer& answer : {Answer{tooLong, "EVT_PRESS", "", "PRESS", AreaActive},
                                 Answer{"BTN", tooLong, "", "PRESS", AreaActive},
                                 Answer{"BTN", "EVT_PRESS", tooLong, "PRESS", AreaActive}}) {
        test::ScriptedMessages messages;
        EXPECT_FALSE(applyObjectProperties(libraries, propertiesOf(answer)).accepted);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"Error: An identifier may have at most 255 "
                                           "characters; this one has 256."});
        EXPECT_EQ(libraries.objects().find("BTN")->event, "EVT_PRESS");
        EXPECT_FALSE(libraries.modified);
    }

    const std::string readFromAFile(300, 'L');
    // Object and item are renamed together because the item refers to its object by identifier;
    // with only one renamed, the object could not be found. The 300 characters then pass because
    // that text is unchanged, and just the prompt differs.
    test::objectsOf(libraries).rename(*test::objectsOf(libraries).find("BTN"), readFromAFile);
    arrangedItem().id = readFromAFile;
    test::ScriptedMessages messages;
    EXPECT_TRUE(applyObjectProperties(libraries, propertiesOf(Answer{readFromAFile, "EVT_PRESS", "",
                                                                     "NEW", AreaActive}))
                    .accepted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(libraries.objects().find(readFromAFile)->defaultPrompt, "NEW");
}

// The part before the colon names the default definition, which must exist as another object. For
// BTN:RX7 the object BTN does exist, but it is the one being renamed, so no BTN would be left to
// act as parent. Unlike a taken identifier, this refusal tells the user why.
TEST_F(ObjectPropertiesEdit, ACustomisationOfAMissingObjectIsRefusedWithAMessage) {
    // BTN itself cannot be its own default definition.
    for (const auto& [id, base] : {std::pair{"NOPE:RX7", "NOPE"}, std::pair{"BTN:RX7", "BTN"}}) {
        test::ScriptedMessages messages;
        EXPECT_FALSE(applyObjectProperties(libraries, propertiesOf(keeping(id))).accepted);
        ASSERT_EQ(messages.shown.size(), 1u) << id;
        EXPECT_EQ(messages.shown[0].text,
                  "Error: Invalid parent: " + std::string(base) + " does not exist.");
        EXPECT_EQ(messages.shown[0].kind, int(MessagePlain));
        EXPECT_NE(libraries.objects().find("BTN"), nullptr);
        EXPECT_EQ(item().id, "BTN");
        EXPECT_TRUE(libraries.objects().find("BTN")->customisations.empty());
        EXPECT_FALSE(libraries.modified);
    }
}

TEST_F(ObjectPropertiesEdit, ACustomisationIdentifierLinksTheObjectToItsNewDefaultDefinition) {
    // These references, and the pointer to BTN, are used after further additions and renames, so
    // the test relies on object records keeping their address in the library.
    LibObject& base = addObject(libraries, "BASE");
    LibObject& old = addObject(libraries, "OLD");
    LibObject& sibling = addObject(libraries, "OLD:A");
    LibObject* button = test::objectsOf(libraries).find("BTN");
    // BTN starts as a customisation of OLD, before its sibling.
    test::objectsOf(libraries).rename(*button, "OLD:B");
    arrangedItem().id = "OLD:B";
    // A link has two sides, the parent pointer in the customisation and the entry in the parent's
    // list. Both are set by hand here, and an edit must keep them in agreement.
    old.addCustomisation(button);
    button->parent = &old;
    old.addCustomisation(&sibling);
    sibling.parent = &old;

    // Going from OLD:B to BASE:RX7 takes the object out of OLD's list, leaves its sibling there,
    // and enters it under BASE. The pointer comparison shows that the same record was renamed, not
    // replaced by a copy.
    ASSERT_TRUE(applyObjectProperties(libraries, propertiesOf(keeping("BASE:RX7"))).accepted);
    EXPECT_EQ(libraries.objects().find("BASE:RX7"), button);
    EXPECT_EQ(libraries.objects().find("OLD:B"), nullptr);
    EXPECT_EQ(button->parent, &base);
    EXPECT_EQ(base.customisations, std::vector<LibObject*>{button});
    EXPECT_EQ(old.customisations, std::vector<LibObject*>{&sibling});

    // Back to a default definition: no link either way.
    ASSERT_TRUE(applyObjectProperties(libraries, propertiesOf(keeping("PLAIN"))).accepted);
    EXPECT_EQ(button->parent, nullptr);
    EXPECT_TRUE(base.customisations.empty());
}

TEST_F(ObjectPropertiesEdit, ANewCustomisationTakesTheAreaOfItsIconAsItsActiveRegion) {
    test::IconFolder icons;
    icons.addIcon("ICON_OK", 10, 4);
    icons.loadInto(libraries.icons);
    addObject(libraries, "BASE");
    LibObject& button = *test::objectsOf(libraries).find("BTN");
    // A region unlike the icon's area, reaching left of and above the origin, so that the reset
    // changes both corners.
    button.activeTopLeft.set(-2, -1);
    button.activeBottomRight.set(5, 3);

    Answer withIcon = keeping("BASE:RX7");
    withIcon.iconText = "ICON_OK";
    const AppliedObjectProperties applied =
        applyObjectProperties(libraries, propertiesOf(withIcon));
    ASSERT_TRUE(applied.accepted);
    EXPECT_TRUE(applied.regionReset);
    EXPECT_EQ(button.activeTopLeft, (MatrixPoint{0, 0}));
    // Corners are inclusive: an icon of 10 x 4 pixels covers 0 to 9 across and 0 to 3 down.
    EXPECT_EQ(button.activeBottomRight, (MatrixPoint{9, 3}));

    // Without an active region, or as a default definition, the region stays.
    button.hasActiveRegion = 0;
    // Puts back a corner that differs from the icon's (9, 3). The check at the end of the test
    // covers both following calls, as a reset by either would overwrite it.
    button.activeBottomRight.set(5, 3);
    const AppliedObjectProperties withoutRegion =
        applyObjectProperties(libraries, propertiesOf(withIcon));
    EXPECT_FALSE(withoutRegion.regionReset);
    button.hasActiveRegion = 1;
    Answer plain = withIcon;
    plain.idText = "PLAIN";
    EXPECT_FALSE(applyObjectProperties(libraries, propertiesOf(plain)).regionReset);
    EXPECT_EQ(button.activeBottomRight, (MatrixPoint{5, 3}));
}

TEST_F(ObjectPropertiesEdit, BlanksBecomeUnderscores) {
    // Blanks are replaced one for one, neither trimmed nor merged: the leading blank gives one
    // underscore and the double blank gives two. No event EVT_A or icon MY_ICON exists here, so
    // those two fields may name something the library does not hold.
    const Answer answer{"NEW BTN", "EVT A", "MY ICON", " HELLO  THERE", AreaPromptText};
    ASSERT_TRUE(applyObjectProperties(libraries, propertiesOf(answer)).accepted);
    const LibObject* button = libraries.objects().find("NEW_BTN");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->event, "EVT_A");
    EXPECT_EQ(button->iconId, "MY_ICON");
    EXPECT_EQ(button->defaultPrompt, "_HELLO__THERE");
    EXPECT_EQ(button->areaType, AreaPromptText);
    EXPECT_EQ(item().id, "NEW_BTN");
}

TEST_F(ObjectPropertiesEdit, OnlyTheEditedItemTakesTheNewIdentifier) {
    LibScreen& main = *test::screensOf(libraries).find("MAIN");
    // Three items now name BTN: two on MAIN and one on MENU. The edit renames the object but only
    // the item it was opened for, so the other two go on naming BTN, for which no object is left.
    const std::int16_t second = main.addItem("BTN", {0, 0}, KindObject, PriorityNormal);
    test::screensOf(libraries).find("MENU")->addItem("BTN", {1, 1}, KindObject, PriorityNormal);

    ASSERT_TRUE(applyObjectProperties(libraries, propertiesOf(keeping("RENAMED"))).accepted);
    EXPECT_EQ(item().id, "RENAMED");
    EXPECT_EQ(main.findItem(second)->id, "BTN");
    EXPECT_EQ(libraries.screens().find("MENU")->items.begin()->id, "BTN");
    EXPECT_EQ(libraries.objects().find("BTN"), nullptr);
    EXPECT_NE(libraries.objects().find("RENAMED"), nullptr);
}

TEST_F(ObjectPropertiesEdit, NothingIsShownForAnItemOrObjectThatIsNotThere) {
    test::ScriptedDialogs dialogs;
    // This answer would be accepted, so NotShown can only come from the failed lookup and not from
    // a lack of answers.
    dialogs.objectPropertiesAnswers = {keeping("BTN")};
    // One entry has an unknown screen with a valid item number, the other a known screen with no
    // item.
    const PlacedItem missing[] = {{"NOPE", placed.itemNumber}, {"MAIN", NoItem}};
    for (const PlacedItem& gone : missing)
        EXPECT_EQ(editPlacedObject(libraries, gone), ObjectPropertiesOutcome::NotShown);
    // The item is still on MAIN, but the object it names is gone. That is enough to keep the
    // dialog closed and to have direct properties refused.
    test::objectsOf(libraries).remove("BTN");
    EXPECT_EQ(editPlacedObject(libraries, placed), ObjectPropertiesOutcome::NotShown);
    EXPECT_TRUE(dialogs.objectPropertiesShown.empty());
    EXPECT_FALSE(applyObjectProperties(libraries, propertiesOf(keeping("BTN"))).accepted);
}

TEST_F(ObjectPropertiesEdit, APriorityIsWrittenToThePlacedItemOnly) {
    EXPECT_TRUE(setPlacedPriority(libraries, placed, PriorityHigh));
    EXPECT_EQ(item().priority, PriorityHigh);
    EXPECT_TRUE(libraries.modified);
    // Cleared by hand so that the failed call below, for an item number MAIN does not have, can be
    // seen to leave it alone.
    libraries.modified = false;
    EXPECT_FALSE(setPlacedPriority(libraries, {"MAIN", 99}, PriorityLow));
    EXPECT_FALSE(libraries.modified);
}

} // namespace
} // namespace vude
