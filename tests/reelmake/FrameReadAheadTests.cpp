#include "FrameFiles.h"
#include "TestMedia.h"
#include "core/FrameReadAhead.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace reelmake {
namespace {

using test::bmpOf;
using test::testPicture;

class FrameReadAheadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Writes the frame file `name` and answers its path.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Frames of `width` x 2 pixels, each its own width so that they can be told apart.
    std::vector<std::string> framesOfWidths(const std::vector<int>& widths) {
        std::vector<std::string> paths;
        for (std::size_t index = 0; index < widths.size(); ++index)
            paths.push_back(write("f" + std::to_string(index) + ".bmp",
                                  bmpOf(testPicture(widths[index], 2, 0, false), 24)));
        return paths;
    }

    QTemporaryDir folder;
    test::ErrorRecorder errors;
};

TEST_F(FrameReadAheadTest, GivesEveryFrameInTheOrderOfItsPaths) {
    const std::vector<int> widths{1, 2, 3, 4, 5, 6, 7, 8};
    FrameReadAhead readAhead(framesOfWidths(widths), false);
    for (const int width : widths) {
        const FrameRead& frame = readAhead.next().read;
        EXPECT_EQ(frame.error, ErrorNone);
        EXPECT_EQ(frame.header.bmiHeader.biWidth, width);
        EXPECT_EQ(frame.bits.size(), std::size_t(2 * ((width * 3 + 3) / 4 * 4)));
    }
}

TEST_F(FrameReadAheadTest, HandsEachFrameOverWithWhatItsPreparationMadeOfIt) {
    std::vector<std::string> paths = framesOfWidths({3, 5});
    paths.push_back(write("f2.bmp", "not a bitmap"));
    // A picture as wide as the frame, or none for a frame that could not be read.
    FrameReadAhead readAhead(paths, false, {[](const FrameRead& frame) {
                                 FrameHandle picture;
                                 if (frame.error == ErrorNone) {
                                     picture.reset(av_frame_alloc());
                                     picture->width = frame.header.bmiHeader.biWidth;
                                 }
                                 return picture;
                             }});
    for (const int width : {3, 5}) {
        const ReadAheadFrame& frame = readAhead.next();
        ASSERT_NE(frame.picture, nullptr);
        EXPECT_EQ(frame.picture->width, width);
    }
    const ReadAheadFrame& refused = readAhead.next();
    EXPECT_EQ(refused.read.error, ErrorNotBitmap);
    EXPECT_EQ(refused.picture, nullptr);
}

// Whatever the reading thread meets waits for the run: a message box shown from it would
// come before the frames still being written, and on the wrong thread.
TEST_F(FrameReadAheadTest, KeepsErrorsAndRemarksUntilTheFrameIsReported) {
    const std::string targa = write("t0.tga", test::tgaHeader({.id = "walk cycle"}) + "abc");
    const std::string junk = write("t1.tga", test::tgaHeader({.imageType = 3}));
    testing::internal::CaptureStdout();
    FrameReadAhead readAhead({targa, junk, folder.path().toStdString() + "/missing.tga"}, true);
    const FrameRead& first = readAhead.next().read;
    EXPECT_EQ(first.error, ErrorNone);
    EXPECT_EQ(first.remarks, "targa id - walk cycle\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(reportFrameRead(first));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "targa id - walk cycle\n");
    EXPECT_EQ(readAhead.next().read.error, ErrorTargaType);
    const FrameRead& third = readAhead.next().read;
    EXPECT_TRUE(errors.codes.empty()) << "the reading thread showed an error";
    EXPECT_EQ(third.error, ErrorOpenTarga);
    EXPECT_FALSE(reportFrameRead(third));
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorOpenTarga});
}

// A frame file read ahead of its turn would still be found after it was removed.
TEST_F(FrameReadAheadTest, ReadsNoMoreThanItsDepthAheadOfTheFrameTaken) {
    for (const std::size_t threads : {1, 2}) {
        const std::vector<std::string> paths = framesOfWidths(std::vector<int>(10, 4));
        FrameReadAhead readAhead(paths, false, std::vector<FrameReadAhead::Prepare>(threads));
        EXPECT_EQ(readAhead.next().read.error, ErrorNone);
        // With frame 0 taken, frames 1 to Depth - 1 may be read: the rest of memory is
        // spoken for.
        for (std::size_t index = FrameReadAhead::Depth; index < paths.size(); ++index)
            std::filesystem::remove(paths[index]);
        for (std::size_t index = 1; index < paths.size(); ++index)
            EXPECT_EQ(readAhead.next().read.error,
                      index < FrameReadAhead::Depth ? ErrorNone : ErrorOpenBitmap)
                << threads << " threads, frame " << index;
    }
}

TEST_F(FrameReadAheadTest, FramesPreparedOnTwoThreadsComeInTheOrderOfTheirPaths) {
    const std::vector<int> widths{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::atomic<int> prepared{0};
    // The first thread is slow, so that frames after its own are ready before them.
    const auto preparation = [&prepared](std::chrono::milliseconds delay) {
        return [&prepared, delay](const FrameRead& frame) {
            std::this_thread::sleep_for(delay);
            ++prepared;
            FrameHandle picture(av_frame_alloc());
            picture->width = frame.header.bmiHeader.biWidth;
            return picture;
        };
    };
    FrameReadAhead readAhead(
        framesOfWidths(widths), false,
        {preparation(std::chrono::milliseconds(5)), preparation(std::chrono::milliseconds(0))});
    for (const int width : widths) {
        const ReadAheadFrame& frame = readAhead.next();
        EXPECT_EQ(frame.read.header.bmiHeader.biWidth, width);
        ASSERT_NE(frame.picture, nullptr);
        EXPECT_EQ(frame.picture->width, width);
    }
    EXPECT_EQ(prepared, static_cast<int>(widths.size()));
}

TEST_F(FrameReadAheadTest, StopsWithFramesNotTaken) {
    const std::vector<std::string> paths = framesOfWidths(std::vector<int>(20, 3));
    for (int taken = 0; taken < 3; ++taken) {
        FrameReadAhead readAhead(paths, false);
        for (int index = 0; index < taken; ++index)
            EXPECT_EQ(readAhead.next().read.error, ErrorNone);
    }
    EXPECT_TRUE(errors.codes.empty());
}

} // namespace
} // namespace reelmake
