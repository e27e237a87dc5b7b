/*
 * Writes small icon data files into a temporary folder, loads them through IconLibrary and checks
 * the entries, groups, icon sets and bitmaps that come out. A test writes its files first and
 * loads afterwards, because loading reads the folder as it stands at that moment. Bitmaps are read
 * later, when LoadIconBitmaps or iconSize is called for an entry; they fill the entry's default
 * bitmap and a display bitmap matched to a target. The tests of reading passes swap or share
 * bitmap files and use sizes and pixel addresses to tell whether a file was read again.
 */
#include "TestFiles.h"
#include "common/SystemNames.h"
#include "icons/IconLibrary.h"
#include "icons/TargetMatching.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vude {
namespace {

// The test framework builds a new fixture for each test, so files and entries of one test never
// reach another.
class IconFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        // The closing slash is needed, since file names are appended to `folder` as they are.
        folder = temporary.path().toStdString() + "/";
    }
    void write(const std::string& name, const std::string& text) {
        test::writeBytes(folder + name, test::crlf(text));
    }
    bool load() { return icons.Load(folder); }
    // Writes a bitmap of one colour to `name` in the folder and answers its path.
    std::string writeBitmap(const std::string& name, int rows, int columns, std::uint32_t colour) {
        kxDIB bitmap;
        // Rows come before columns here: writeBitmap(name, 2, 3, colour) gives a bitmap 3 wide and
        // 2 high.
        bitmap.CreateDIB(rows, columns, colour);
        bitmap.StoreBMP(folder + name);
        return folder + name;
    }

    std::vector<std::string> names(const NameList& list) const {
        std::vector<std::string> result;
        for (const NameList::Node& node : list)
            result.push_back(node.name);
        return result;
    }

    // Deletes the folder with its files when the fixture goes, so `folder` names a real place only
    // while this member lives.
    QTemporaryDir temporary;
    std::string folder;
    IconLibrary icons;
};

TEST_F(IconFiles, MissingMainFileIsCreatedEmpty) {
    ASSERT_TRUE(load());
    EXPECT_TRUE(std::filesystem::exists(folder + "im_icons.dat"));
    EXPECT_EQ(icons.CountIcons(), 0);
    // With no group section to read, the list still offers GENERAL, the group that entries without
    // one fall into.
    EXPECT_EQ(names(icons.groups), std::vector<std::string>{"GENERAL"});
}

TEST_F(IconFiles, UnreadableFolderKeepsTheLibraryAsItWas) {
    write("im_icons.dat", "#icon\nKEPT\nkept.bmp\nG\nNIL\n#endicon\n");
    ASSERT_TRUE(load());
    // A plain file named as if it were a folder: nothing can be opened or created below it, so
    // Load must fail instead of starting an empty library as it does for a missing main file.
    EXPECT_FALSE(icons.Load(folder + "im_icons.dat/"));
    EXPECT_FALSE(icons.IsMissing("KEPT"));
}

TEST_F(IconFiles, EntriesWithCommentsGroupsAndLibraryRoot) {
    // An icon's lines are its name, bitmap path, group and extra text, then an optional
    // description after "$" and pairs of a set's name and its path. The text after ";" on the name
    // line gives the author.
    write("im_icons.dat", "#group\nTOOLS ;a\nTOOLS\n\nARROWS\n#endgroup\n"
                          "#libroot\n/icons/\n"
                          "#icon\n$$ICON_OK ;ann\n+~/ok.bmp ;ann\nTOOLS ;ann\nNIL ;ann\n"
                          "$Tick mark ;ann\nRX7\n+rx7/ok.bmp ;x\nRX7C ;c\nplain path\n#endicon\n"
                          "#icon\nICON_PLAIN\nplain.bmp\n ;x\nExtra text\n#endicon\n");
    ASSERT_TRUE(load());
    // The second TOOLS and the blank line add nothing to the list.
    EXPECT_EQ(names(icons.groups), (std::vector<std::string>{"TOOLS", "ARROWS"}));
    EXPECT_EQ(icons.libRoot, "/icons/");

    const IconEntry* ok = icons.FindIcon("ICON_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->author, "ann");
    // "+" stands for the library root and "~" for GRAPHICS, so "+~/ok.bmp" becomes "/icons/" +
    // "GRAPHICS" + "/ok.bmp".
    EXPECT_EQ(ok->bitmapPath, "/icons/GRAPHICS/ok.bmp");
    EXPECT_EQ(ok->group, "TOOLS");
    // NIL in the file is read as no extra text.
    EXPECT_EQ(ok->extra, "");
    EXPECT_EQ(ok->description, "Tick mark");
    EXPECT_EQ(ok->setBitmaps.textOf("RX7"), "/icons/rx7/ok.bmp");
    EXPECT_EQ(ok->setBitmaps.textOf("RX7C"), "plain path"); // taken whole: no comment

    const IconEntry* plain = icons.FindIcon("ICON_PLAIN");
    ASSERT_NE(plain, nullptr);
    // The name line has no ";" part, so the entry gets the current user's login name.
    EXPECT_EQ(plain->author, loginName());
    // A group line holding only a comment counts as empty, which puts the entry in GENERAL even
    // though the file's own group list lacks it.
    EXPECT_EQ(plain->group, "GENERAL");
    EXPECT_EQ(plain->extra, "Extra text");
    EXPECT_EQ(icons.CountIcons(), 2);
    EXPECT_EQ(icons.CountIcons("TOOLS"), 1);
    EXPECT_EQ(icons.CountIcons("NONE"), 0);
}

TEST_F(IconFiles, RootedPathsWithoutARootAbandonTheEntryOrTheRestOfItsBody) {
    // No #libroot is given, so a path with "+" cannot be resolved. NO_ROOT fails at its own bitmap
    // path, before it becomes an entry. LATER is already an entry when SET_B fails, so it stays
    // and keeps SET_A.
    write("im_icons.dat",
          "#icon\nNO_ROOT\n+x.bmp\nG\n#icon\nLATER\nlater.bmp\nG\nNIL\n"
          "SET_A\na.bmp\nSET_B\n+b.bmp\n#icon\nAFTER\nafter.bmp\nG\nNIL\n#endicon\n");
    ASSERT_TRUE(load());
    EXPECT_TRUE(icons.IsMissing("NO_ROOT"));
    const IconEntry* later = icons.FindIcon("LATER"); // read from the lines left over
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->setBitmaps.count(), 1);
    EXPECT_FALSE(icons.IsMissing("AFTER")); // the body ended at "+b.bmp"
}

TEST_F(IconFiles, GroupSectionSwallowsAnIconLineWithoutEndLine) {
    // The group section has no #endgroup and uses up the first #icon line. The lines below it are
    // then no entry, and reading picks up again at the second #icon line.
    write("im_icons.dat", "#group\nTOOLS\n#icon\nSWALLOWED\ns.bmp\nG\nNIL\n#endicon\n"
                          "#icon\nSEEN\ns.bmp\nG\nNIL\n#endicon\n");
    ASSERT_TRUE(load());
    EXPECT_TRUE(icons.IsMissing("SWALLOWED"));
    EXPECT_FALSE(icons.IsMissing("SEEN"));
}

TEST_F(IconFiles, DuplicateNamesStayAndBodiesReachTheFirst) {
    // The description and set bitmaps are attached by looking the name up, and a lookup answers
    // with the first entry of that name. The second DUP therefore hands its body to the first and
    // keeps only its own head lines.
    write("im_icons.dat", "#icon\nDUP\nfirst.bmp\nA\nNIL\n#endicon\n"
                          "#icon\nDUP\nsecond.bmp\nB\nNIL\n$Second description\nSET\nset.bmp\n"
                          "#endicon\n");
    ASSERT_TRUE(load());
    EXPECT_EQ(icons.CountIcons(), 2);
    const IconEntry* first = icons.FindIcon("DUP");
    // Only the body moves over: the first entry's own path is not replaced.
    EXPECT_EQ(first->bitmapPath, "first.bmp");
    EXPECT_EQ(first->description, "Second description");
    EXPECT_EQ(first->setBitmaps.textOf("SET"), "set.bmp");
    EXPECT_EQ(std::next(icons.entries.begin())->setBitmaps.count(), 0);
}

TEST_F(IconFiles, SetFilesAddBitmapsToIconsOfTheMainFile) {
    write("im_icons.dat", "#icon\nICON_OK\n~/ok.bmp\nG\nNIL\n#endicon\n");
    // The part of the file name after "im_icons_" names the set, and text before the first #icon
    // is passed over. An entry here adds its bitmap to the main file's icon of the same name.
    write("im_icons_rx7c.dat", "ignored\n#icon\nICON_OK ;b\n~/ok.bmp ;b\nG\nNIL\n"
                               "$Colour version\nEXTRA\nextra.bmp\n#endicon\n"
                               "#icon\nUNKNOWN\nu.bmp\nG\nNIL\n$Lost\n#endicon\n");
    write("im_icons_A.dat", "#icon\nICON_OK\na.bmp\nG\nNIL\nLAST_SET\n");
    ASSERT_TRUE(load());
    // The list keeps the spelling of the file names, while the bitmaps below are stored under the
    // upper-cased name: "RX7C" finds one and "rx7c" does not.
    EXPECT_EQ(names(icons.iconSets), (std::vector<std::string>{"A", "rx7c"}));
    const IconEntry* ok = icons.FindIcon("ICON_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->bitmapPath, "GRAPHICS/ok.bmp");
    // In a set file "~" becomes GRAPHICS followed by a dot and the set's name, so the same
    // "~/ok.bmp" leads to another folder than in the main file.
    EXPECT_EQ(ok->setBitmaps.textOf("RX7C"), "GRAPHICS.RX7C/ok.bmp");
    EXPECT_EQ(ok->setBitmaps.textOf("rx7c"), "");
    EXPECT_EQ(ok->setBitmaps.textOf("A"), "a.bmp");
    EXPECT_EQ(ok->setBitmaps.textOf("EXTRA"), "extra.bmp");
    EXPECT_FALSE(ok->setBitmaps.contains("LAST_SET")); // the file ended before its path
    EXPECT_EQ(ok->description, "Colour version");
    // A set file cannot bring in new icons; an entry the main file lacks is dropped with its
    // description.
    EXPECT_TRUE(icons.IsMissing("UNKNOWN"));
    EXPECT_EQ(icons.CountIcons(), 1);
}

TEST(NameList, RepeatedNamesAnswerWithTheirFirstNode) {
    NameList list;
    for (const auto& [name, text] : {std::pair{"A", "1"}, {"B", "2"}, {"A", "3"}, {"C", "4"}})
        list.append(name, text);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.textOf("A"), "1");
    // The neighbour of the first A is B. The neighbour of B is the second A, so following names
    // from there leads back to the first A and never reaches C.
    EXPECT_EQ(list.nameAfter("A"), "B");
    EXPECT_EQ(list.nameAfter("B"), "A");
    // The last name and an unknown name both answer with an empty text, so a caller cannot tell
    // them apart by this.
    EXPECT_EQ(list.nameAfter("C"), "");
    EXPECT_EQ(list.nameAfter("NONE"), "");
    EXPECT_EQ(list.textOf("NONE"), "");

    list.clear();
    EXPECT_FALSE(list.contains("A"));
    // C was in the list before with text "4"; a lookup that outlived clear() would answer with
    // that instead of "5".
    list.append("C", "5");
    EXPECT_EQ(list.textOf("C"), "5");
    EXPECT_EQ(list.firstName(), "C");
    EXPECT_EQ(list.nameAfter("C"), "");
}

TEST_F(IconFiles, LoadIconBitmapsTakesTheSetBitmapAndMatchesIt) {
    // The two files differ in size, so a width alone tells which one was loaded. Red is the low
    // byte of a colour, which makes 0x0000FF pure red.
    const std::string defaultPath = writeBitmap("default.bmp", 2, 3, 0x0000FF);
    const std::string setPath = writeBitmap("rx7.bmp", 4, 5, 0x7F7F7F);
    write("im_icons.dat",
          "#icon\nICON\n" + defaultPath + "\nG\nNIL\nRX7\n" + setPath + "\n#endicon\n");
    ASSERT_TRUE(load());
    IconEntry& icon = *icons.FindIcon("ICON");

    icons.LoadIconBitmaps(icon, "Default", 0);
    EXPECT_EQ(icon.displayBitmap.GetBMPWidth(), 3);
    EXPECT_EQ(icon.displayBitmap.GetPixel(0, 0), 0x0000FFu);

    // Only the display bitmap comes from the set, 5 wide and 4 high; the default bitmap is still
    // loaded beside it at width 3.
    icons.LoadIconBitmaps(icon, "RX7", 2);
    EXPECT_EQ(icon.bitmap.GetBMPWidth(), 3);
    EXPECT_EQ(icon.displayBitmap.GetBMPWidth(), 5);
    EXPECT_EQ(icon.displayBitmap.GetBMPHeight(), 4);
    // GetPixel takes the column first, so (4, 3) is the far corner of a bitmap of 5 columns and 4
    // rows. Mode 2 matches to 15 bits, mode 1 below to grey.
    EXPECT_EQ(icon.displayBitmap.GetPixel(4, 3), Match15Bit(0x7F7F7F));

    icons.LoadIconBitmaps(icon, "RX7", 1);
    EXPECT_EQ(icon.displayBitmap.GetPixel(0, 0), MatchGrey(0x7F7F7F));
    EXPECT_EQ(icon.bitmap.GetPixel(0, 0), 0x0000FFu); // the default bitmap is never matched

    // iconSize takes no mode of its own but uses the library's. It also loads the bitmaps on the
    // way, which is why the display bitmap has changed afterwards.
    icons.matchMode = 1;
    const auto size = icons.iconSize("ICON", "Default");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(icon.displayBitmap.GetPixel(0, 0), 0x000000u); // pure red is black on RX7
    EXPECT_FALSE(icons.iconSize("NONE", "Default"));
}

TEST_F(IconFiles, AReadingPassReadsEachBitmapOnceForEachSetAndMode) {
    const std::string path = writeBitmap("icon.bmp", 2, 2, 0x0000FF);
    write("im_icons.dat", "#icon\nICON\n" + path + "\nG\nNIL\n#endicon\n");
    ASSERT_TRUE(load());
    IconEntry& icon = *icons.FindIcon("ICON");
    const auto widthAfterLoading = [&](const std::string& set, int mode) {
        icons.LoadIconBitmaps(icon, set, mode);
        return icon.displayBitmap.GetBMPWidth();
    };
    // Writes over the same path with another width, so the width seen after a load tells which
    // version of the file it read.
    const auto replaceBitmap = [&](int width) { writeBitmap("icon.bmp", 2, width, 0x0000FF); };
    {
        // The pass lasts as long as this object, to the end of the block.
        const IconReadingPass pass(icons);
        EXPECT_EQ(widthAfterLoading("Default", 0), 2);
        replaceBitmap(3);
        // The file is 3 wide by now, but this set and mode were already read in the pass.
        EXPECT_EQ(widthAfterLoading("Default", 0), 2); // read once in this pass
        EXPECT_EQ(widthAfterLoading("Default", 1), 3); // another mode reads again
    }
    replaceBitmap(4);
    EXPECT_EQ(widthAfterLoading("Default", 1), 4); // outside a pass every load reads
    replaceBitmap(5);
    EXPECT_EQ(widthAfterLoading("Default", 1), 5);
    const IconReadingPass nextPass(icons);
    EXPECT_EQ(widthAfterLoading("Default", 1), 5);
}

TEST_F(IconFiles, IconsShowingOneFileShareItsPixelsUntilTheReadingPassEnds) {
    const std::string shared = writeBitmap("shared.bmp", 2, 2, 0x0000FF);
    const std::string own = writeBitmap("own.bmp", 3, 3, 0x0000FF);
    write("im_icons.dat", "#icon\nA\n" + shared + "\nG\nNIL\n#endicon\n" + "#icon\nB\n" + shared +
                              "\nG\nNIL\n#endicon\n" + "#icon\nC\n" + shared + "\nG\nNIL\nRX7\n" +
                              own + "\n#endicon\n");
    ASSERT_TRUE(load());
    IconEntry& a = *icons.FindIcon("A");
    IconEntry& b = *icons.FindIcon("B");
    IconEntry& c = *icons.FindIcon("C");
    // constBits() does not detach the image, so equal addresses mean that two bitmaps share one
    // copy of the pixels.
    const auto pixelsOf = [](const kxDIB& bitmap) { return bitmap.image().constBits(); };
    {
        const IconReadingPass pass(icons);
        for (IconEntry* icon : {&a, &b, &c})
            icons.LoadIconBitmaps(*icon, "RX7", 1);
        // A and B have no bitmap for RX7, so both fall back on the default file, matched with the
        // same mode.
        EXPECT_EQ(pixelsOf(a.displayBitmap), pixelsOf(b.displayBitmap));
        EXPECT_EQ(pixelsOf(a.bitmap), pixelsOf(c.bitmap));
        EXPECT_EQ(c.displayBitmap.GetBMPWidth(), 3); // its own bitmap for the set
        EXPECT_EQ(a.displayBitmap.GetPixel(0, 0), MatchGrey(0x0000FF));
        EXPECT_EQ(a.bitmap.GetPixel(0, 0), 0x0000FFu); // matching leaves the default alone
    }
    // The end of the pass releases the bitmaps of all three icons, so pixels must be used while
    // the pass lives.
    for (const IconEntry* icon : {&a, &b, &c})
        EXPECT_FALSE(icon->bitmap.IsInitialised() || icon->displayBitmap.IsInitialised())
            << icon->name;
}

TEST_F(IconFiles, MatchModeComesFromMatchTargetAndOnlyOneAndTwoCount) {
    write("im_icons.dat", "#icon\nICON\ni.bmp\nG\nNIL\n#endicon\n");
    // Pairs of a setting and the mode it must give: 3 and -1 lie outside the known modes and fall
    // back to 0, no matching.
    for (const auto& [target, mode] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
        LibrarySet libraries;
        libraries.settings.setString(Setting::IcoPath, folder);
        libraries.settings.setInt(Setting::MatchTarget, target);
        libraries.loadIcons();
        EXPECT_EQ(libraries.icons.matchMode, mode) << "MatchTarget " << target;
        EXPECT_FALSE(libraries.icons.IsMissing("ICON"));
    }
}

} // namespace
} // namespace vude
