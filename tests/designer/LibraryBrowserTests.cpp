/*
 * Follows a library into its browser: groups are read from a file, identifiers are matched to
 * them, a tree is built from the result, and the selected node decides which buttons are offered.
 * The last tests rename and delete entries and check that whatever refers to an entry follows it:
 * customisations, placements on other screens, and the events named by objects. Most tests fill a
 * LibrarySet by hand, and links between a base and its customisations have to be made explicitly.
 */
#include "TestFiles.h"
#include "TestLibrary.h"
#include "library/BrowserTree.h"
#include "library/LibraryBrowsing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vude {
namespace {

// The tree as text: one line per node, indented by its depth.
std::string outline(const BrowserTree& tree) {
    std::string text;
    // A lambda cannot name itself, so it is handed itself as `self`. The return type is written
    // out because it could not be deduced from a body that calls itself.
    const auto walk = [&](const auto& self, const std::vector<int>& nodes, int depth) -> void {
        for (int index : nodes) {
            text += std::string(std::size_t(depth) * 2, ' ') + *tree.node(index).text + "\n";
            self(self, tree.node(index).children, depth + 1);
        }
    };
    walk(walk, tree.topLevel(), 0);
    return text;
}

std::vector<LibraryGroup> groupsFromFile(const std::string& lines) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/";
    // The bytes are written as given, so each test chooses its own line ends.
    test::writeBytes(path + "vude_grp.dat", lines);
    return loadLibraryGroups(path);
}

TEST(LibraryGroups, AreReadWithUpperCasedPatternsInFileOrder) {
    // Spaces and tabs both separate words. The first word is the name and keeps its case, the rest
    // are patterns. The blank line makes no group, and the last line ends in a bare line feed.
    const std::vector<LibraryGroup> groups =
        groupsFromFile("MENUS  MENU_\topt_ x\r\n\r\n\t Lonely\nTAIL a b\n");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, "MENUS");
    EXPECT_EQ(groups[0].patterns, (std::vector<std::string>{"MENU_", "OPT_", "X"}));
    EXPECT_EQ(groups[1].name, "Lonely");
    EXPECT_TRUE(groups[1].patterns.empty());
    EXPECT_EQ(groups[2].patterns, (std::vector<std::string>{"A", "B"}));
    // A folder that does not exist gives no groups rather than an error.
    EXPECT_TRUE(loadLibraryGroups("/no/such/folder/").empty());
}

TEST(LibraryGroups, TheEarliestPatternWinsAndTiesGoToTheEarlierGroup) {
    // LOWER repeats the pattern of MENUS, so XMENU_MAIN below is a tie at position 1 which MENUS
    // wins by coming first.
    const std::vector<LibraryGroup> groups{{"MENUS", {"MENU_"}},
                                           {"MAINS", {"MAIN"}},
                                           {"FIRST", {"BTN"}},
                                           {"SECOND", {"BT"}},
                                           {"LOWER", {"MENU_"}}};
    const GroupMatcher matcher(groups);
    const struct {
        const char* id;
        int group;
    } cases[] = {
        {"MAIN_MENU_A", 1},                // MAIN at 0 beats MENU_ at 5
        {"XMENU_MAIN", 0},                 // MENU_ at 1 beats MAIN at 6
        {"BTN_OK", 2},                     // BTN and BT both at 0: the group defined first
        {"BT_OK", 3},                      //
        {"menu_x", GroupMatcher::NoGroup}, // the search is case-sensitive
        {"", GroupMatcher::NoGroup},
    };
    for (const auto& [id, group] : cases)
        EXPECT_EQ(matcher.groupOf(id), group) << id;
}

TEST(BrowserTree, ListsGroupsByTheirFirstEntryThenUngroupedEntriesWithCustomisationsBelow) {
    LibrarySet libraries;
    for (const char* id : {"PLAIN", "MENU_B", "MAIN", "MENU_A"})
        test::addScreen(libraries, id);
    LibScreen& custom = test::addScreen(libraries, "MAIN:RX7");
    // Without this link MAIN:RX7 would be a screen of its own to the tree, not a child of MAIN.
    test::screensOf(libraries).find("MAIN")->addCustomisation(&custom);
    const BrowserTree tree(libraries, LibraryPart::Screens,
                           {{"EMPTY", {"NOTHING"}}, {"MENUS", {"MENU_"}}, {"MAINS", {"MAIN"}}});
    // MENUS leads because MENU_B stands before MAIN in the library, whatever the order of the
    // groups. Inside a group the library's order holds, so MENU_B precedes MENU_A. EMPTY matches
    // nothing and gets no node, and PLAIN, matching no group, comes last.
    EXPECT_EQ(outline(tree), "MENUS\n  MENU_B\n  MENU_A\nMAINS\n  MAIN\n    MAIN:RX7\nPLAIN\n");
    EXPECT_EQ(*tree.node(tree.find("MAIN:RX7")).text, "MAIN:RX7");
    EXPECT_EQ(tree.find("NIL"), BrowserTree::NoNode);
}

TEST(BrowserButtons, FollowTheLibraryOfTheSelectedNode) {
    LibrarySet libraries;
    test::addScreen(libraries, "MAIN");
    test::addScreen(libraries, "MAIN:RX7");
    test::addObject(libraries, "BTN");
    // Answers with one letter for each button offered, S for select, R for rename and D for
    // delete, or "-" in its place.
    const auto buttons = [&](LibraryPart part, const char* text, bool hasChildren = false) {
        const BrowserButtons offered = browserButtons(libraries, part, text, hasChildren);
        return std::string(offered.select ? "S" : "-") + (offered.rename ? "R" : "-") +
               (offered.remove ? "D" : "-");
    };
    EXPECT_EQ(buttons(LibraryPart::Screens, "MAIN"), "SRD");
    // A customisation offers no rename of its own; renaming its base screen changes its identifier
    // along with it.
    EXPECT_EQ(buttons(LibraryPart::Screens, "MAIN:RX7"), "S-D");
    // MENUS is no screen in the library but a group heading, so nothing can be done with it.
    EXPECT_EQ(buttons(LibraryPart::Screens, "MENUS", true), "---");
    EXPECT_EQ(buttons(LibraryPart::Objects, "BTN"), "S-D");
    // No event was added to the library, so this answer does not depend on finding one; the node
    // with children below gets no buttons.
    EXPECT_EQ(buttons(LibraryPart::Events, "EVT_OK"), "SRD");
    EXPECT_EQ(buttons(LibraryPart::Events, "EVENTS", true), "---");
}

TEST(LibraryBrowsing, RenamingAScreenRenamesItsCustomisationsAndPlacements) {
    LibrarySet libraries;
    LibScreen& main = test::addScreen(libraries, "MAIN");
    LibScreen& custom = test::addScreen(libraries, "MAIN:X");
    main.addCustomisation(&custom);
    LibScreen& outer = test::addScreen(libraries, "OUTER");
    // The first two must follow the rename. SUBMAIN:X and MAINLY merely contain the name, so a
    // plain text replacement would spoil them.
    for (const char* placed : {"MAIN", "MAIN:X", "SUBMAIN:X", "MAINLY"})
        outer.addItem(placed, {0, 0}, KindScreen, PriorityNormal);
    outer.addItem("MAIN", {0, 0}, KindObject, PriorityNormal); // an object of that name

    EXPECT_TRUE(renameLibraryEntry(libraries, LibraryPart::Screens, "MAIN", "HOME"));
    std::vector<std::string> placed;
    for (const ScreenItem& item : outer.items)
        placed.push_back(item.id);
    EXPECT_EQ(placed, (std::vector<std::string>{"HOME", "HOME:X", "SUBMAIN:X", "MAINLY", "MAIN"}));
    // The records keep their addresses, so pointers to a screen stay valid when it is renamed.
    EXPECT_EQ(libraries.screens().find("HOME"), &main);
    EXPECT_EQ(libraries.screens().find("HOME:X"), &custom);
    EXPECT_EQ(libraries.screens().find("MAIN"), nullptr);
    EXPECT_TRUE(libraries.modified);
}

TEST(LibraryBrowsing, RenamingAnEventMovesItToTheEndAndObjectsFollow) {
    LibrarySet libraries;
    test::eventsOf(libraries).append("EVT_A", "ann");
    test::eventsOf(libraries).append("EVT_B", "bob");
    test::addObject(libraries, "BTN").event = "EVT_A";
    EXPECT_TRUE(renameLibraryEntry(libraries, LibraryPart::Events, "EVT_A", "EVT_Z"));
    std::vector<std::string> names;
    for (const LibEvent& event : libraries.events())
        names.push_back(event.name + "/" + event.author);
    // The renamed event is a new last entry and does not take the author over.
    EXPECT_EQ(names, (std::vector<std::string>{"EVT_B/bob", "EVT_Z/"}));
    EXPECT_EQ(libraries.objects().find("BTN")->event, "EVT_Z");
}

TEST(LibraryBrowsing, DeletingTakesCustomisationsAndParentLinksAlong) {
    LibrarySet libraries;
    LibObject& base = test::addObject(libraries, "BTN");
    for (const char* id : {"BTN:RX7", "BTN:TX9"}) {
        LibObject& custom = test::addObject(libraries, id);
        base.addCustomisation(&custom);
        // For objects, addCustomisation links in one direction only; the way back to the base is
        // set here.
        custom.parent = &base;
    }
    // The base's list has to lose this pointer too, or it would point to a deleted object.
    deleteLibraryEntry(libraries, LibraryPart::Objects, "BTN:TX9");
    ASSERT_EQ(base.customisations.size(), 1u);
    EXPECT_EQ(base.customisations[0]->id, "BTN:RX7");
    // BTN:RX7 goes with its base, which leaves no object at all.
    deleteLibraryEntry(libraries, LibraryPart::Objects, "BTN");
    EXPECT_EQ(libraries.objectCount(), 0);

    test::eventsOf(libraries).append("EVT", "");
    // Cleared so that the check below can only be met by deleting the event.
    libraries.modified = false;
    deleteLibraryEntry(libraries, LibraryPart::Events, "EVT");
    EXPECT_EQ(libraries.eventCount(), 0);
    EXPECT_TRUE(libraries.modified);
}

} // namespace
} // namespace vude
