#include "ScriptedMessages.h"
#include "TestFiles.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vude {
namespace {

namespace fs = std::filesystem;

struct GoldenCase {
    const char* name;
    std::deque<MessageAnswer> answers; // to the questions loading asks
};

// Each case folder holds the library files as a user left them (input/) and the files
// that loading and saving them must leave in the folder (expected/), written by hand.
class LibraryGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(LibraryGolden, LoadThenSaveLeavesExactlyTheExpectedFiles) {
    const fs::path caseFolder = fs::path(VUDE_FIXTURES) / "library" / GetParam().name;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path libraryFolder = folder.path().toStdString();
    fs::copy(caseFolder / "input", libraryFolder);

    test::ScriptedMessages messages(GetParam().answers);
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, libraryFolder.string() + "/");
    libraries.loadLibraries();
    libraries.markModified();
    ASSERT_TRUE(libraries.saveLibraries()) << testing::PrintToString(messages.texts());

    const auto expected = test::folderContents(caseFolder / "expected");
    const auto actual = test::folderContents(libraryFolder);
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(actual.count(name), 1u) << name << " was not written";
        EXPECT_EQ(actual.at(name), bytes) << name;
    }
    for (const auto& [name, bytes] : actual)
        EXPECT_EQ(expected.count(name), 1u) << name << " should not be in the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryGolden,
    testing::Values(GoldenCase{"object_example", {}}, GoldenCase{"screen_new", {}},
                    GoldenCase{"screen_old_kept", {MessageAnswer::No}},
                    GoldenCase{"screen_old_converted", {MessageAnswer::Yes}},
                    GoldenCase{"customisations", {}}, GoldenCase{"hand_edited", {}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vude
