/*
 * Checks how text is staged in a temporary file beside its target. Text is appended in pieces,
 * finish() completes the temporary file and reports any earlier failure, and temporary() then
 * names it; the target itself does not appear in these tests. A staged file that is destroyed
 * without being put in place takes its temporary file with it.
 */
#include "TestFiles.h"
#include "common/StagedFile.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vude {
namespace {

namespace fs = std::filesystem;

// Bytes that differ from place to place and from text to text, so that a piece lost,
// doubled or written to the wrong file shows.
std::string patternText(std::size_t size, int seed) {
    std::string text(size, '\0');
    // The step of 7 repeats after 90 bytes, and at / 4093 shifts the pattern by one at every
    // 4093rd byte, so distant blocks differ. With seed 1 the text starts with '!' + 1, then '!' +
    // 8, which is ')'.
    for (std::size_t at = 0; at < size; ++at)
        text[at] =
            static_cast<char>('!' + (at * 7 + at / 4093 + static_cast<std::size_t>(seed)) % 90);
    return text;
}

std::size_t openDescriptorCount() {
    // Counts the descriptor of the directory iterator as well. It is in every count alike, so
    // comparisons between counts hold.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

class StagedFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        folder = temporary.path().toStdString() + "/";
    }

    QTemporaryDir temporary;
    std::string folder;
};

TEST_F(StagedFileTest, TextLargerThanTheBufferGoesOutAsItIsAppended) {
    const std::string text = patternText(300'000, 1);
    StagedFile staged(folder + "lib.dat");
    std::size_t at = 0;
    // The pieces lie below, at and above 64 KiB and add up to 136,539 bytes, which leaves 163,461
    // for the last append.
    for (const std::size_t piece : {1, 999, 70'000, 65'536, 3}) {
        staged.append(std::string_view(text).substr(at, piece));
        at += piece;
    }
    // Most of the text is on the disk already, in a hidden file beside the target.
    const auto written = test::folderContents(folder);
    ASSERT_EQ(written.size(), 1u);
    const std::string& name = written.begin()->first;
    EXPECT_TRUE(name.starts_with(".lib.dat.") && name.ends_with(".saving")) << name;
    // How much is still held in memory is left open: at least 64 KiB must be written, and what is
    // there must be the start of the text.
    EXPECT_GE(written.begin()->second.size(), 64u * 1024);
    EXPECT_EQ(written.begin()->second, text.substr(0, written.begin()->second.size()));

    staged.append(std::string_view(text).substr(at));
    ASSERT_TRUE(staged.finish());
    EXPECT_EQ(staged.temporary(), folder + name);
    EXPECT_EQ(test::readBytes(staged.temporary()), text);
    EXPECT_FALSE(fs::exists(folder + "lib.dat"));
}

// Held until finished, the text touches the disk only then: appending never waits for it.
TEST_F(StagedFileTest, TextHeldUntilFinishedReachesTheDiskOnlyThen) {
    const std::string text = patternText(300'000, 2);
    StagedFile staged(folder + "lib.dat", StagedFile::Buffering::UntilFinished);
    staged.append(std::string_view(text).substr(0, 200'000));
    staged.append(std::string_view(text).substr(200'000));
    EXPECT_TRUE(test::folderContents(folder).empty());
    ASSERT_TRUE(staged.finish());
    EXPECT_EQ(test::readBytes(staged.temporary()), text);
}

TEST_F(StagedFileTest, ManyLargeFilesAtOnceHoldFewDescriptors) {
    const std::size_t before = openDescriptorCount();
    std::vector<std::unique_ptr<StagedFile>> files;
    std::size_t mostOpen = 0;
    // The pieces form the outer loop, so 200 files are under way together. One open descriptor for
    // each would pass the limit of 64 below.
    for (int piece = 0; piece < 3; ++piece)
        for (int file = 0; file < 200; ++file) {
            if (piece == 0)
                files.push_back(std::make_unique<StagedFile>(folder + std::to_string(file)));
            files[file]->append(patternText(40'000, file));
            mostOpen = std::max(mostOpen, openDescriptorCount());
        }
    EXPECT_LE(mostOpen, before + 64);
    for (int file = 0; file < 200; ++file) {
        ASSERT_TRUE(files[file]->finish()) << file;
        const std::string piece = patternText(40'000, file);
        EXPECT_EQ(test::readBytes(files[file]->temporary()), piece + piece + piece) << file;
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST_F(StagedFileTest, FileNotPutInPlaceLeavesNothingBehind) {
    {
        StagedFile unfinished(folder + "a.dat");
        unfinished.append(patternText(100'000, 2));
        StagedFile finished(folder + "b.dat");
        finished.append("short");
        ASSERT_TRUE(finished.finish());
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(StagedFileTest, FailureToWriteIsReportedWhenTheFileIsFinished) {
    test::writeBytes(folder + "plain", "a file, not a folder");
    // The parent of this path is a plain file, so nothing can be created there. Appending goes on
    // without a sign of it, and errno must still hold the cause after finish().
    StagedFile staged(folder + "plain/lib.dat");
    staged.append(patternText(100'000, 3));
    staged.append("more");
    EXPECT_FALSE(staged.finish());
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(test::folderContents(folder).size(), 1u);
}

} // namespace
} // namespace vude
