/*
 * Checks the rules of the library held in memory, without reading or writing library files. Record
 * lists keep the order in which records were added, allow repeated identifiers and answer a lookup
 * with the first match; appending, renaming and removing must all keep that true. Screens number
 * their items, place them by an index and find the item before another, and extents are worked out
 * from icons, active regions and screen sizes. Tests change the lists of a LibrarySet through the
 * helpers in `test` and read them through the set's own accessors.
 */
#include "IconFolder.h"
#include "TestLibrary.h"
#include "library/LibrarySet.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;

std::vector<std::string> idsOf(const ObjectList& objects) {
    std::vector<std::string> ids;
    for (const LibObject& object : objects)
        ids.push_back(object.id);
    return ids;
}

TEST(LibrarySet, NewIdentifierRule) {
    test::IconFolder iconFolder;
    iconFolder.addIcon("ICON_BATTERY", 10, 4);
    LibrarySet libraries;
    // The icons must be loaded before the cases run, since an icon's name also blocks a new
    // identifier.
    iconFolder.loadInto(libraries.icons);
    addObject(libraries, "BTN_OK");
    addScreen(libraries, "MAIN_MENU");
    test::eventsOf(libraries).append("EVT_PRESS", "ann");

    // A new identifier must not be empty, start with a digit or contain "-" or a space, while ":"
    // and "_" are accepted. DEFAULT_ID is refused only as a whole, so DEFAULT_ID2 passes. Names
    // are shared across objects, screens, events and icons.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"DEFAULT_ID", false},
        {"1ST_SCREEN", false},
        {"MY-SCREEN", false},
        {"MY SCREEN", false},
        {"BTN_OK", false},       // an object
        {"MAIN_MENU", false},    // a screen
        {"EVT_PRESS", false},    // an event
        {"ICON_BATTERY", false}, // an icon, though no record uses it
        {"MAIN_MENU:RX7", true},
        {"main_menu", true}, // identifiers are case-sensitive
        {"_Screen2", true},
        {"DEFAULT_ID2", true},
    };
    for (const auto& [id, acceptable] : cases)
        EXPECT_EQ(libraries.isNewIdAcceptable(id), acceptable) << '"' << id << '"';

    // An object being renamed keeps its own identifier, and only its own.
    const LibObject& button = *libraries.objects().find("BTN_OK");
    const LibObject& other = addObject(libraries, "BTN_BACK");
    EXPECT_TRUE(libraries.isNewIdAcceptable("BTN_OK", &button));
    // Here the identifier belongs to an object other than the one being renamed.
    EXPECT_FALSE(libraries.isNewIdAcceptable("BTN_OK", &other));
    // The exception covers the object itself only; a screen already holds this name.
    EXPECT_FALSE(libraries.isNewIdAcceptable("MAIN_MENU", &button));
    EXPECT_EQ(libraries.objects().find("BTN_OK"), &button);
}

TEST(RecordList, FindsByExactIdentifierAndKeepsInsertionOrder) {
    LibrarySet libraries;
    addScreen(libraries, "MAIN_MENU");
    EXPECT_NE(libraries.screens().find("MAIN_MENU"), nullptr);
    EXPECT_EQ(libraries.screens().find("main_menu"), nullptr);

    for (const char* id : {"C", "A", "B", "A"})
        addObject(libraries, id);
    EXPECT_EQ(libraries.objects().count(), 4);
    // The second A is kept as a record of its own, not merged with the first or refused.
    EXPECT_EQ(idsOf(libraries.objects()), (std::vector<std::string>{"C", "A", "B", "A"}));

    // In C, A, B, A the second place and the last are the two records named A. Their addresses are
    // compared later, which works because a removal does not move the remaining records.
    LibObject* firstA = &*std::next(test::objectsOf(libraries).begin());
    LibObject* secondA = &*std::prev(test::objectsOf(libraries).end());
    EXPECT_EQ(libraries.objects().find("A"), firstA);
    test::objectsOf(libraries).remove("A"); // the first one goes
    EXPECT_EQ(idsOf(libraries.objects()), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(libraries.objects().find("A"), secondA);
    // Removing an unknown identifier changes nothing.
    test::objectsOf(libraries).remove("NONE");
    EXPECT_EQ(libraries.objects().count(), 3);

    test::objectsOf(libraries).clear();
    EXPECT_EQ(libraries.objects().count(), 0);
    // Clearing has to empty the index along with the records, or C would still count as taken.
    EXPECT_TRUE(libraries.objects().isIdFree("C"));
}

TEST(RecordList, EmptyIdentifierFindsNothing) {
    LibrarySet libraries;
    addObject(libraries, "");
    // The record is in the list, yet an empty identifier is never looked up, so a reference left
    // empty cannot land on it.
    EXPECT_EQ(libraries.objects().find(""), nullptr);
    EXPECT_EQ(libraries.screens().find(""), nullptr);
}

TEST(RecordList, RenameKeepsTheIndexTrueAndTheFirstRecordFirst) {
    LibrarySet libraries;
    LibObject& first = addObject(libraries, "OLD");
    LibObject& second = addObject(libraries, "OTHER");
    // The later record takes the shared identifier first. A lookup that went by the time of
    // renaming would answer with `second`; it has to go by the place in the list.
    test::objectsOf(libraries).rename(second, "SAME");
    test::objectsOf(libraries).rename(first, "SAME");
    EXPECT_TRUE(libraries.objects().isIdFree("OLD"));
    EXPECT_TRUE(libraries.objects().isIdFree("OTHER"));
    EXPECT_EQ(libraries.objects().find("SAME"), &first); // earlier in the list
    test::objectsOf(libraries).remove("SAME");
    // With the first record removed, the second must still be found under the same identifier.
    EXPECT_EQ(libraries.objects().find("SAME"), &second);
}

TEST(EventList, NamesInOrder) {
    EventList events;
    events.append("EVT_B", "ann");
    events.append("EVT_A", "bob");
    EXPECT_FALSE(events.isNameFree("EVT_A"));
    events.remove("EVT_B");
    EXPECT_TRUE(events.isNameFree("EVT_B"));
    ASSERT_EQ(events.count(), 1);
    // Only bob's event is left, so the right one was removed.
    EXPECT_EQ(events.begin()->author, "bob");
}

TEST(EventList, FindsTheFirstOfEachNameWhileNamesComeAndGo) {
    // Enough names that the index grows several times and removals break up its runs.
    constexpr int Count = 3000;
    auto nameOf = [](int number) { return "EVT_" + std::to_string(number); };
    EventList events;
    // Appends all names once and then all of them again, 6000 records in all, so the two events of
    // one name stand 3000 places apart.
    for (const char* author : {"first", "second"})
        for (int number = 0; number < Count; ++number)
            events.append(nameOf(number), author);

    // Takes the first event of every third name. Those names must then lead to their second event,
    // the others still to their first.
    for (int number = 0; number < Count; number += 3)
        EXPECT_TRUE(events.remove(nameOf(number)));
    for (int number = 0; number < Count; ++number) {
        const LibEvent* found = events.lookup(nameOf(number));
        ASSERT_NE(found, nullptr) << number;
        EXPECT_EQ(found->author, number % 3 == 0 ? "second" : "first") << number;
    }

    // The second round removes the last event of these names, after which they must no longer be
    // found.
    for (int number = 0; number < Count; number += 3)
        EXPECT_TRUE(events.remove(nameOf(number)));
    for (int number = 0; number < Count; ++number)
        EXPECT_EQ(events.contains(nameOf(number)), number % 3 != 0) << number;
    // 1000 of the 3000 names are gone and the other 2000 have two events each, which makes 4000.
    EXPECT_EQ(events.count(), 2 * (Count - Count / 3));
}

TEST(EventList, ManyRecordsOfOneNameGiveWayInListOrder) {
    // Each record's author is its place in the list.
    constexpr int Count = 200;
    EventList events;
    for (int number = 0; number < Count; ++number)
        events.append("SAME", std::to_string(number));
    events.append("LATE", "late");
    const auto authorOf = [&events](const std::string& name) {
        const LibEvent* found = events.lookup(name);
        return found ? found->author : "none";
    };
    // Finds a record by its author, as the names are all alike here and erase and rename need one
    // particular record.
    const auto positionOf = [&events](const std::string& author) {
        return std::find_if(events.begin(), events.end(),
                            [&author](const LibEvent& event) { return event.author == author; });
    };
    EXPECT_EQ(authorOf("SAME"), "0");

    EXPECT_TRUE(events.remove("SAME")); // the first goes, the next takes its place
    EXPECT_EQ(authorOf("SAME"), "1");
    events.erase(positionOf("2")); // a later one goes, the first stays
    events.rename(*positionOf("1"), "OTHER");
    // 0 was removed, 1 was renamed and 2 was erased, so 3 is now the first under this name.
    EXPECT_EQ(authorOf("SAME"), "3");
    EXPECT_EQ(authorOf("OTHER"), "1");
    events.rename(*positionOf("150"), "LATE"); // earlier in the list than the first LATE
    EXPECT_EQ(authorOf("LATE"), "150");
    events.rename(*positionOf("1"), "SAME"); // back in front of the others
    EXPECT_EQ(authorOf("SAME"), "1");
    events.rename(*positionOf("150"), "SAME");
    // With 150 renamed away again, the lookup must fall back to the event that had the name
    // before.
    EXPECT_EQ(authorOf("LATE"), "late");

    std::vector<std::string> removed;
    // Each round removes the current first record, so the loop lists the authors in the order in
    // which lookups would meet them.
    while (events.contains("SAME")) {
        removed.push_back(authorOf("SAME"));
        events.remove("SAME");
    }
    // 1 leads since it went back to its old name in its old place, and 0 and 2 are gone. 150 is
    // expected between 149 and 151, because renaming it twice did not move it in the list.
    std::vector<std::string> expected{"1"};
    for (int number = 3; number < Count; ++number)
        expected.push_back(std::to_string(number));
    EXPECT_EQ(removed, expected);
    EXPECT_FALSE(events.contains("OTHER"));
    // Only the event named LATE from the start is left.
    EXPECT_EQ(events.count(), 1);
}

TEST(LibObject, CustomisationLinksAndCopy) {
    LibrarySet libraries;
    LibObject& base = addObject(libraries, "BTN");
    LibObject& rx7 = addObject(libraries, "BTN:RX7");
    LibObject& rx7c = addObject(libraries, "BTN:RX7C");
    base.addCustomisation(&rx7);
    base.addCustomisation(&rx7c);
    EXPECT_EQ(rx7.parent, nullptr); // an object's caller sets the parent itself
    // The answer is the number of customisations left. Removing the same one again finds nothing
    // and still answers 1.
    EXPECT_EQ(base.removeCustomisation(&rx7), 1);
    EXPECT_EQ(base.removeCustomisation(&rx7), 1);
    EXPECT_EQ(base.customisations, std::vector<LibObject*>{&rx7c});

    LibObject source;
    source.id = "SRC";
    source.author = "ann";
    source.iconId = "ICON";
    source.hasActiveRegion = 1;
    source.activeTopLeft.set(-1, -2);
    source.activeBottomRight.set(3, 4);
    source.event = "EVT";
    source.areaType = 0;
    source.defaultPrompt = "PROMPT";
    source.reserved = 1;
    LibObject copy;
    // Set beforehand to show that copyFrom leaves the author alone while it takes over the other
    // fields checked below, the identifier included.
    copy.author = "bob";
    copy.copyFrom(source);
    EXPECT_EQ(copy.id, "SRC");
    EXPECT_EQ(copy.iconId, "ICON");
    EXPECT_EQ(copy.activeTopLeft, source.activeTopLeft);
    EXPECT_EQ(copy.activeBottomRight, source.activeBottomRight);
    EXPECT_EQ(copy.event, "EVT");
    EXPECT_EQ(copy.areaType, 0);
    EXPECT_EQ(copy.defaultPrompt, "PROMPT");
    EXPECT_EQ(copy.reserved, 1);
    EXPECT_EQ(copy.author, "bob");
}

TEST(LibScreen, CustomisationSetsParent) {
    LibrarySet libraries;
    LibScreen& base = addScreen(libraries, "MENU");
    LibScreen& custom = addScreen(libraries, "MENU:RX7");
    base.addCustomisation(&custom);
    // Unlike for objects, the call sets the parent as well, so a caller does not have to.
    EXPECT_EQ(custom.parent, &base);
    EXPECT_EQ(base.removeCustomisation(&custom), 0);
}

TEST(LibObject, ExtentCoversAnchorActiveRegionAndIcon) {
    test::IconFolder iconFolder;
    iconFolder.addIcon("ICON", 10, 4);
    IconLibrary icons;
    iconFolder.loadInto(icons);
    LibObject object;
    // Without a region or an icon only the anchor counts, which is the default extent.
    EXPECT_EQ(object.extent("Default", icons), Extent());

    object.hasActiveRegion = 1;
    object.activeTopLeft.set(-2, -1);
    object.activeBottomRight.set(5, 3);
    object.iconId = "ICON";
    // The icon, 10 wide and 4 high, covers (0, 0) to (9, 3), and the region covers (-2, -1) to (5,
    // 3). The smallest box around both runs from (-2, -1) to (9, 3).
    EXPECT_EQ(object.extent("Default", icons), (Extent{{-2, -1}, {9, 3}}));

    object.hasActiveRegion = 0; // the region's corners are then ignored
    object.iconId = "MISSING";
    // An icon that cannot be found adds nothing, so the extent shrinks back to the anchor.
    EXPECT_EQ(object.extent("Default", icons), Extent());
}

TEST(ScreenItem, ExtentOfObjectsNestedScreensAndMissingOnes) {
    test::IconFolder iconFolder;
    iconFolder.addIcon("ICON", 3, 2);
    LibrarySet libraries;
    iconFolder.loadInto(libraries.icons);
    addObject(libraries, "OBJ").iconId = "ICON";
    addScreen(libraries, "INNER", 20, 8);
    LibScreen& screen = addScreen(libraries, "OUTER");
    screen.addItem("OBJ", {5, 5}, KindObject, PriorityNormal);
    screen.addItem("INNER", {4, 6}, KindScreen, PriorityNormal);
    screen.addItem("GONE", {1, 1}, KindObject, PriorityNormal);

    std::vector<std::pair<MatrixPoint, MatrixPoint>> extents;
    for (const ScreenItem& item : screen.items) {
        // The item's location is not passed in, so each extent is measured from the item's own
        // origin.
        const Extent extent = extentOf(item.kind, item.id, "", libraries);
        extents.emplace_back(extent.topLeft, extent.bottomRight);
    }
    // Corners are inclusive: an icon of 3 by 2 ends at (2, 1), and the screen of 20 by 8 below
    // ends at (19, 7).
    EXPECT_EQ(extents[0].second, (MatrixPoint{2, 1}));
    EXPECT_EQ(extents[1].first, MatrixPoint());
    EXPECT_EQ(extents[1].second, (MatrixPoint{19, 7}));
    // An item whose object does not exist still has an extent, a single point at its origin.
    EXPECT_EQ(extents[2].second, MatrixPoint());
}

TEST(LibScreen, ItemNumbersAreNeverReused) {
    LibScreen screen;
    EXPECT_EQ(screen.addItem("A", {}, KindObject, PriorityNormal), 1);
    EXPECT_EQ(screen.addItem("B", {}, KindObject, PriorityNormal), 2);
    screen.removeItem(1);
    // No item has this number; the call must leave the others and the numbering as they are.
    screen.removeItem(99);
    EXPECT_EQ(screen.addItem("C", {}, KindObject, PriorityNormal), 3);
    EXPECT_EQ(screen.findItem(1), nullptr);
    ASSERT_NE(screen.findItem(3), nullptr);
    EXPECT_EQ(screen.findItem(3)->id, "C");
    screen.removeAllItems();
    EXPECT_EQ(screen.items.count(), 0);
    // Emptying the screen does not start the numbers over: after 1, 2 and 3 comes 4.
    EXPECT_EQ(screen.addItem("D", {}, KindObject, PriorityNormal), 4);
}

TEST(LibScreen, ItemNumbersWrapPastMinusOneAndNumbersInUse) {
    LibScreen screen;
    screen.addItem("KEPT", {}, KindObject, PriorityNormal); // number 1 stays in use
    // The highest number that 16 bits with a sign can hold; the next step from here has to wrap.
    screen.nextItemNumber = 32767;
    EXPECT_EQ(screen.addItem("A", {}, KindObject, PriorityNormal), 32767);
    screen.nextItemNumber = -1;
    // -1 is kept for NoItem and cannot be given out, so the numbering goes on to 0.
    EXPECT_EQ(screen.addItem("B", {}, KindObject, PriorityNormal), 0);
    // 1 still belongs to KEPT, so it is passed over and 2 is the next free number.
    EXPECT_EQ(screen.addItem("C", {}, KindObject, PriorityNormal), 2);
}

TEST(LibScreen, ScreensWithMoreItemsThanNumbersGoOnNumberingQuickly) {
    LibScreen screen;
    // Searching all items for a free number at each step would take some 800 million comparisons
    // over this loop, so adding must find one without such a search.
    for (int added = 0; added < 40000; ++added)
        screen.addItem("A", {}, KindObject, PriorityNormal);
    EXPECT_EQ(screen.items.count(), 40000);
    // Past 32767 the numbers wrap to -32768 and on, passing over -1.
    EXPECT_NE(screen.findItem(-32768), nullptr);
    EXPECT_EQ(screen.findItem(NoItem), nullptr);
    screen.removeItem(5);
    screen.nextItemNumber = 4;
    // 5 was freed above, and a free number may be given out again once the counter comes past it.
    EXPECT_EQ(screen.addItem("B", {}, KindObject, PriorityNormal), 5); // 4 is still in use
}

TEST(LibScreen, PreviousItem) {
    LibScreen screen;
    EXPECT_EQ(screen.previousItem(NoItem), nullptr);
    const auto first = screen.addItem("A", {}, KindObject, PriorityNormal);
    const auto second = screen.addItem("B", {}, KindObject, PriorityNormal);
    const auto third = screen.addItem("C", {}, KindObject, PriorityNormal);
    // The order is a ring: the item before the first is the last one.
    EXPECT_EQ(screen.previousItem(first)->itemNumber, third);
    EXPECT_EQ(screen.previousItem(third)->itemNumber, second);
    // With no item to start from, the answer is the last one.
    EXPECT_EQ(screen.previousItem(NoItem)->itemNumber, third);
    // An unknown number gives null, not the last item, so it is kept apart from NoItem.
    EXPECT_EQ(screen.previousItem(42), nullptr);
}

TEST(LibScreen, CustomisedItemsTakeTheCustomisationWhereItExists) {
    struct Case {
        std::uint8_t kind;
        bool customisedObjectExists;
        const char* expectedId;
    };
    // An object's customisation is used only if it exists, with the plain object as the fallback.
    // A screen's is taken either way, since the call is given just the objects to look in.
    const Case cases[] = {
        {KindObject, true, "BTN:X"},
        {KindObject, false, "BTN"},
        {KindScreen, true, "BTN:X"},
        {KindScreen, false, "BTN:X"},
    };
    for (const Case& c : cases) {
        LibrarySet libraries;
        addObject(libraries, "BTN");
        if (c.customisedObjectExists)
            addObject(libraries, "BTN:X");
        LibScreen screen;
        // The old suffix is dropped before the new one is tried: BTN:OLD becomes BTN, then BTN:X.
        const auto number = screen.addCustomisedItem("BTN:OLD", {2, 3}, c.kind, PriorityHigh, "X",
                                                     libraries.objects());
        const ScreenItem* item = screen.findItem(number);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id, c.expectedId) << int(c.kind) << ' ' << c.customisedObjectExists;
        EXPECT_EQ(item->priority, PriorityHigh);
        EXPECT_EQ(item->location, (MatrixPoint{2, 3}));
    }
}

TEST(LibScreen, IndexAndPoint) {
    LibScreen screen;
    screen.width = 118;
    // Counts along the rows: 2 * 118 + 3 = 239. The way back takes 239 / 118 = 2 as the row and
    // the remainder 3 as the column.
    EXPECT_EQ(screen.indexOf(3, 2), 239u);
    EXPECT_EQ(screen.pointOf(239), (MatrixPoint{3, 2}));

    screen.width = 0; // a screen read with no width keeps each index as a column
    // Dividing by this width is not possible, so it needs a case of its own, and indexOf still
    // leads back to the same index.
    EXPECT_EQ(screen.pointOf(239), (MatrixPoint{239, 0}));
    EXPECT_EQ(screen.indexOf(239, 0), 239u);
}

TEST(LibrarySet, MarkModifiedAndCounts) {
    LibrarySet libraries;
    EXPECT_FALSE(libraries.modified);
    libraries.markModified();
    EXPECT_TRUE(libraries.modified);
    addObject(libraries, "A");
    addObject(libraries, "A:X");
    test::eventsOf(libraries).append("E", "");
    // A customisation counts as an object in its own right.
    EXPECT_EQ(libraries.objectCount(), 2);
    EXPECT_EQ(libraries.eventCount(), 1);
    EXPECT_EQ(libraries.screenCount(), 0);
}

} // namespace
} // namespace vude
