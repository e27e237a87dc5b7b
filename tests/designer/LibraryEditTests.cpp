/*
 * Checks that a LibraryEdit works as one step that can be taken back. Changes made through it show
 * in the library at once; commit() keeps them and reports them as a single LibraryChange, while an
 * edit destroyed without it restores the records, their order and their links. Many tests
 * therefore open a block whose end destroys the edit, and look at the library afterwards. The
 * fixture fills a library in which two objects share an identifier and collects the reported
 * changes in `heard`.
 */
#include "TestLibrary.h"
#include "library/LibraryEdit.h"
#include "library/ObjectLibraryFile.h"
#include "library/ScreenLibraryFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vude {
namespace {

using test::addObject;
using test::addScreen;

// The identifiers of a list in its order.
template <typename List> std::vector<std::string> idsOf(const List& list) {
    std::vector<std::string> ids;
    // keyMember points to the member a list is keyed by, so one function serves both objects and
    // events.
    for (const auto& record : list)
        ids.push_back(record.*List::keyMember);
    return ids;
}

LibObject objectNamed(const std::string& id) {
    LibObject object;
    object.id = id;
    return object;
}

// Libraries with objects A, B (a customisation B:X of it), a second A, C; events E1, E2;
// screen MAIN placing A twice.
class LibraryEditTest : public testing::Test {
protected:
    void SetUp() override {
        // The icon is what tells this object from the second one named A.
        addObject(libraries, "A").iconId = "ICON_A";
        LibObject& b = addObject(libraries, "B");
        LibObject& custom = addObject(libraries, "B:X");
        b.addCustomisation(&custom);
        custom.parent = &b;
        addObject(libraries, "A").iconId = "SECOND_A"; // read from a hand-edited file
        addObject(libraries, "C");
        test::eventsOf(libraries).append("E1", "ann");
        test::eventsOf(libraries).append("E2", "ann");
        LibScreen& main = addScreen(libraries, "MAIN", 20, 10);
        // Two placements of one object differ in their item number, which is what removeItem goes
        // by.
        main.addItem("A", {1, 1}, KindObject, PriorityNormal);
        main.addItem("A", {5, 5}, KindObject, PriorityNormal);
        libraries.installChangeListener(
            [this](const LibraryChange& change) { heard.push_back(change); });
    }

    LibrarySet libraries;
    std::vector<LibraryChange> heard;
};

TEST_F(LibraryEditTest, AnEditThatEndsWithoutCommitPutsEveryRecordBack) {
    const LibObject* firstA = libraries.objects().find("A");
    const LibObject* b = libraries.objects().find("B");
    {
        LibraryEdit edit(libraries, "Everything");
        edit.change(*firstA).iconId = "CHANGED";
        edit.rename(*firstA, "C"); // now shares its identifier with the last object
        // The links are cut while the records are removed one after the other, so undoing has to
        // bring back the pointers between B and B:X as well as the two records.
        edit.remove(*libraries.objects().find("B:X"));
        edit.change(*b).customisations.clear();
        edit.remove(*b);
        edit.add(objectNamed("NEW"));
        edit.remove(*libraries.events().lookup("E1"));
        // An event of the same name replaces the removed one; undoing must take out this one and
        // bring back the one by ann.
        edit.add(LibEvent{"E1", "bob"});
        LibScreen* main = edit.screen("MAIN");
        main->removeItem(main->items.begin()->itemNumber);
        main->width = 99;
        edit.rename(*main, "HOME");
        // The edit shows before any commit: the first A is now C, B and B:X are gone, the second A
        // and the old C stay, and NEW is at the end.
        EXPECT_EQ(idsOf(libraries.objects()), (std::vector<std::string>{"C", "A", "C", "NEW"}));
    }
    EXPECT_EQ(idsOf(libraries.objects()), (std::vector<std::string>{"A", "B", "B:X", "A", "C"}));
    EXPECT_EQ(idsOf(libraries.events()), (std::vector<std::string>{"E1", "E2"}));
    EXPECT_EQ(libraries.events().lookup("E1")->author, "ann");
    // The same records at the same addresses, found under their keys in their order.
    EXPECT_EQ(libraries.objects().find("A"), firstA);
    EXPECT_EQ(firstA->iconId, "ICON_A");
    EXPECT_EQ(libraries.objects().find("B"), b);
    ASSERT_EQ(b->customisations.size(), 1u);
    EXPECT_EQ(b->customisations[0], libraries.objects().find("B:X"));
    // Both directions of the link are checked, as each is stored by itself.
    EXPECT_EQ(b->customisations[0]->parent, b);
    const LibScreen* main = libraries.screens().find("MAIN");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->width, 20);
    EXPECT_EQ(main->items.count(), 2);
    // An edit taken back leaves no trace: the library does not count as modified and the listener
    // hears nothing.
    EXPECT_FALSE(libraries.modified);
    EXPECT_TRUE(heard.empty());
}

TEST_F(LibraryEditTest, RemovingTheFirstOfASharedKeyAndPuttingItBackKeepsItFirst) {
    {
        LibraryEdit edit(libraries, "Remove A");
        edit.remove(*libraries.objects().find("A"));
        EXPECT_EQ(libraries.objects().find("A")->iconId, "SECOND_A");
    }
    // The record must return to its old place. Put back at the end, it would leave SECOND_A as the
    // first match.
    EXPECT_EQ(libraries.objects().find("A")->iconId, "ICON_A");
    LibraryEdit edit(libraries, "Remove the second A");
    // The list is A, B, B:X, A, C, so three steps from the start lead to the second A.
    const LibObject& second = *std::next(libraries.objects().begin(), 3);
    // The record itself is named here, not its identifier, which would mean the first A.
    edit.remove(second);
    edit.commit();
    EXPECT_EQ(idsOf(libraries.objects()), (std::vector<std::string>{"A", "B", "B:X", "C"}));
    EXPECT_EQ(libraries.objects().find("A")->iconId, "ICON_A");
}

TEST_F(LibraryEditTest, CommitKeepsTheChangeAndReportsItOnce) {
    LibraryEdit edit(libraries, "Rename and more");
    edit.rename(*libraries.objects().find("C"), "D");
    edit.object("A")->event = "E2";
    edit.object("A")->defaultPrompt = "twice touched, once reported";
    edit.add(objectNamed("NEW"));
    // The record added one line earlier is looked up again, since an edit's additions can be found
    // at once.
    edit.remove(*libraries.objects().find("NEW")); // added and removed: nothing to report
    edit.remove(*libraries.events().lookup("E1"));
    edit.commit();
    edit.commit(); // nothing left to commit
    ASSERT_EQ(heard.size(), 1u);
    // Listeners know records by identifier, so the rename from C to D arrives as C removed and D
    // added, not as a change.
    const LibraryChange& change = heard[0];
    EXPECT_EQ(change.name, "Rename and more");
    EXPECT_EQ(change.objects.changed, std::vector<std::string>{"A"});
    EXPECT_EQ(change.objects.added, std::vector<std::string>{"D"});
    EXPECT_EQ(change.objects.removed, std::vector<std::string>{"C"});
    EXPECT_EQ(change.events.removed, std::vector<std::string>{"E1"});
    EXPECT_TRUE(change.screens.empty());
    EXPECT_TRUE(libraries.modified);
    EXPECT_EQ(libraries.objects().find("D")->id, "D");
    EXPECT_EQ(libraries.events().count(), 1);
}

// What a save writes after an edit that was rolled back is what it wrote before it.
TEST_F(LibraryEditTest, ARolledBackEditLeavesTheSavedTextAsItWas) {
    // Writes every object and screen as a save would, so a difference in a field or in the order
    // of records shows up as different text.
    const auto saved = [this] {
        std::string text;
        for (const LibObject& object : libraries.objects())
            EXPECT_TRUE(writeObjectBlock(object, text));
        for (const LibScreen& screen : libraries.screens())
            EXPECT_TRUE(writeScreenBlock(screen, true, text));
        return text;
    };
    const std::string before = saved();
    {
        LibraryEdit edit(libraries, "Shuffle");
        // change() is called on records while the list is being walked, so it must not move or
        // reorder them.
        for (const LibObject& object : libraries.objects())
            edit.change(object).activeTopLeft = {7, 7};
        edit.remove(*libraries.objects().find("B"));
        edit.screen("MAIN")->addItem("C", {3, 3}, KindObject, PriorityHigh);
    }
    EXPECT_EQ(saved(), before);
}

TEST(LibraryEdit, AnEditThatTouchesNothingTellsNobody) {
    LibrarySet libraries;
    int told = 0;
    libraries.installChangeListener([&told](const LibraryChange&) { ++told; });
    LibraryEdit edit(libraries, "Nothing");
    // An unknown identifier gives null and leaves the edit without anything to commit.
    EXPECT_EQ(edit.object("NONE"), nullptr);
    edit.commit();
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(libraries.modified);
}

} // namespace
} // namespace vude
