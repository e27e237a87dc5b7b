/*
 * Checks which files BuildFrameList picks for a wildcard pattern and in what order it returns
 * them. Each test fills a temporary folder with empty files, since only the names matter, and
 * compares the resulting list exactly, order included. Most tests of the order pass their own
 * collator; the last one changes the process's current folder and default locale instead and has
 * to restore both.
 */
#include "core/FrameList.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace reelmake {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// A folder holding empty files of the given names, and sub-folders of the given names.
class FrameFolder {
public:
    explicit FrameFolder(const Names& files, const Names& folders = {}) {
        // The unnamed stream creates the file and closes it at once, leaving it empty.
        for (const std::string& name : files)
            std::ofstream(path() / name);
        for (const std::string& name : folders)
            fs::create_directory(path() / name);
    }
    fs::path path() const { return directory.path().toStdString(); }
    QString qpath() const { return directory.path(); }

private:
    QTemporaryDir directory;
};

// The user's locale differs from machine to machine; the tests name theirs.
QCollator englishOrder() {
    return QCollator(QLocale(QLocale::English, QLocale::UnitedStates));
}

Names namesFound(const FrameFolder& folder, const std::string& pattern) {
    // A search without a result becomes an empty list here, so the pattern cases can state "no
    // match" as {}.
    const std::optional<FrameList> frames = BuildFrameList(pattern, folder.path(), englishOrder());
    return frames ? frames->names : Names{};
}

TEST(BuildFrameList, OrdersByTheLocaleNotByByteValue) {
    // Byte order would put every capital before every small letter and "_" after digits.
    const FrameFolder folder({"frame_b.bmp", "frame_B.bmp", "frame_A.bmp", "frame_a.bmp",
                              "frame11.bmp", "frame9.bmp", "frame10.bmp", "frame09.bmp"});
    // Digits are compared one by one, not as numbers: "frame10" comes before "frame9" because 1
    // sorts before 9, and "frame09" comes first because of its 0.
    EXPECT_EQ(namesFound(folder, "frame*.bmp"),
              (Names{"frame_a.bmp", "frame_A.bmp", "frame_b.bmp", "frame_B.bmp", "frame09.bmp",
                     "frame10.bmp", "frame11.bmp", "frame9.bmp"}));
}

TEST(BuildFrameList, KeepsNamesTheOrderTakesAsEqualInByteOrder) {
    const FrameFolder folder({"shot_a2.bmp", "SHOT_A1.bmp", "shot_a1.bmp", "Shot_A1.bmp"});
    // Ignoring case makes the three a1 names equal, so only the tie-break separates them:
    // "SHOT_A1" precedes "Shot_A1" because H is 0x48 and h is 0x68, and "shot_a1" follows because
    // S sorts before s. "shot_a2" differs for the collator too and stays last.
    QCollator ignoringCase = englishOrder();
    ignoringCase.setCaseSensitivity(Qt::CaseInsensitive);
    const std::optional<FrameList> frames = BuildFrameList("*.bmp", folder.path(), ignoringCase);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->names, (Names{"SHOT_A1.bmp", "Shot_A1.bmp", "shot_a1.bmp", "shot_a2.bmp"}));
}

TEST(BuildFrameList, CountsTheFramesForTheProgressRange) {
    // The .bmp file must not be counted, so three frames give a last index of 2.
    const FrameFolder folder({"a1.tga", "a2.tga", "a3.tga", "a1.bmp"});
    const std::optional<FrameList> frames = BuildFrameList("a*.tga", folder.path());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->names.size(), 3u);
    EXPECT_EQ(frames->lastFrameIndex(), 2);
}

struct MatchCase {
    const char* pattern;
    Names found;
};

class MatchFixture : public testing::TestWithParam<MatchCase> {};

// Regular files only, matched case-sensitively; "*" and "?" are wildcards even inside the
// prefix the user typed, and every other character stands for itself.
TEST_P(MatchFixture, FindsExactlyTheMatchingFiles) {
    // Near misses, each failing for one reason: "run04.BMP" by case, "run05.bmpx" and
    // "run06.bmp.bak" by text after the extension, and "run07.bmp" by being a folder. ".bmp" shows
    // that "*" also matches nothing, and "shot1_1.bmp" would be found if "[1]" were read as a
    // character set.
    const FrameFolder folder({"run01.bmp", "run02.bmp", "Run03.bmp", "run04.BMP", "run05.bmpx",
                              "run06.bmp.bak", "rung.bmp", "shot[1]_1.bmp", "shot1_1.bmp", ".bmp"},
                             {"run07.bmp"});
    EXPECT_EQ(namesFound(folder, GetParam().pattern), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, MatchFixture,
    testing::Values(MatchCase{"run*.bmp", {"run01.bmp", "run02.bmp", "rung.bmp"}},
                    MatchCase{"run0*.bmp", {"run01.bmp", "run02.bmp"}},
                    MatchCase{"r?n*.bmp", {"run01.bmp", "run02.bmp", "rung.bmp"}},
                    MatchCase{"shot[1]*.bmp", {"shot[1]_1.bmp"}},
                    MatchCase{"*.bmp",
                              {".bmp", "run01.bmp", "run02.bmp", "Run03.bmp", "rung.bmp",
                               "shot[1]_1.bmp", "shot1_1.bmp"}},
                    MatchCase{"Run*.bmp", {"Run03.bmp"}}, MatchCase{"walk*.bmp", {}},
                    MatchCase{"run07*.bmp", {}}));

TEST(BuildFrameList, FindsNothingInAnEmptyOrMissingFolder) {
    const FrameFolder folder({});
    EXPECT_FALSE(BuildFrameList("*.bmp", folder.path()));
    EXPECT_FALSE(BuildFrameList("*.bmp", folder.path() / "missing"));
}

// Without a folder the search is in the current folder, ordered by the default locale.
TEST(BuildFrameList, SearchesTheCurrentFolderInTheDefaultLocale) {
    const FrameFolder folder({"f_B.tga", "f_b.tga", "f_a.tga"});
    const QString previousFolder = QDir::currentPath();
    // A default-constructed QLocale takes the current default, which is what gets restored below.
    const QLocale previousLocale;
    ASSERT_TRUE(QDir::setCurrent(folder.qpath()));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::optional<FrameList> frames = BuildFrameList("f_*.tga");
    // Both are restored before the assertion, which would leave the function on failure and pass
    // the changed state on to later tests.
    QLocale::setDefault(previousLocale);
    QDir::setCurrent(previousFolder);
    ASSERT_TRUE(frames);
    // Byte order would put "f_B.tga" first, so this order shows that the locale was used.
    EXPECT_EQ(frames->names, (Names{"f_a.tga", "f_b.tga", "f_B.tga"}));
}

} // namespace
} // namespace reelmake
