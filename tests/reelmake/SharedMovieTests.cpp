// Movies to share (GIF, WebP, MP4) of the demo's frames, read back as browsers and players
// read them: FFmpeg's demuxers and decoders, and libwebp's for animated WebP.
#include "MovieRun.h"
#include "WebPProbe.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace reelmake {
namespace {

using test::filesIn;
using test::readBytes;
using test::wavOf;

constexpr int DemoFrameCount = 48;
constexpr int FrameRate = 15;

// The frame of the demo as FFmpeg decodes the bitmap: blue, green, red, alpha rows.
std::vector<std::uint8_t> demoFrame(const std::string& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/dial_%04d.bmp", number);
    const test::ProbedMovie frame = test::probeMovie(folder + name);
    return frame.pictures.empty() ? std::vector<std::uint8_t>{} : frame.pictures.front();
}

// The mean difference of colour values over the frame's pixels, the picture being as wide
// as `pictureWidth` and at least as high as the frame.
double meanDifference(const std::vector<std::uint8_t>& picture, int pictureWidth,
                      const std::vector<std::uint8_t>& frame, int width, int height) {
    double total = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                total += std::abs(
                    picture[(static_cast<std::size_t>(y) * pictureWidth + x) * 4 + channel] -
                    frame[(static_cast<std::size_t>(y) * width + x) * 4 + channel]);
    return total / (3.0 * width * height);
}

class SharedMovie : public test::MovieRun {
protected:
    // reelmake-cli's run on the frames dial_* of `frames`, the movie `out` in the test's
    // folder.
    int makeOf(const std::string& frames, const std::string& out,
               std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.end(),
                         {"--dir", frames, "--name", "dial_", "--out", path + out});
        const auto parsed = parseCliArguments(arguments);
        EXPECT_TRUE(std::holds_alternative<CliOptions>(parsed));
        return runCli(std::get<CliOptions>(parsed));
    }
};

TEST_F(SharedMovie, GifHoldsEveryFrameExactlyAtTheFrameRateAndLoops) {
    ASSERT_EQ(makeOf(DEMO_FRAMES, "dial.gif"), 0);
    const test::ProbedMovie gif = test::probeMovie(path + "dial.gif");
    ASSERT_TRUE(gif.opened);
    ASSERT_EQ(gif.streamOf(AVMEDIA_TYPE_VIDEO)->codec, "gif");
    ASSERT_EQ(gif.pictures.size(), static_cast<std::size_t>(DemoFrameCount));
    // Delays are whole hundredths of a second: 7, 6, 7, ... keep 15 frames a second.
    std::vector<std::int64_t> frames(DemoFrameCount);
    std::iota(frames.begin(), frames.end(), 0);
    EXPECT_EQ(gif.streamOf(AVMEDIA_TYPE_VIDEO)->timestamps, frames);
    EXPECT_NEAR(gif.seconds, DemoFrameCount / double(FrameRate), 0.02);
    EXPECT_EQ(gif.pictures.front(), demoFrame(DEMO_FRAMES, 0));
    EXPECT_EQ(gif.pictures.back(), demoFrame(DEMO_FRAMES, DemoFrameCount - 1));
    // The application extension that makes browsers loop: for ever (a count of 0).
    const std::string bytes = readBytes(path + "dial.gif");
    const std::size_t loop = bytes.find("NETSCAPE2.0");
    ASSERT_NE(loop, std::string::npos);
    EXPECT_EQ(bytes.substr(loop + 11, 4), std::string("\x03\x01\x00\x00", 4));
}

TEST_F(SharedMovie, WebPOfPixelArtIsLosslessAtTheFrameRateAndLoops) {
    ASSERT_EQ(makeOf(DEMO_FRAMES, "dial.webp"), 0);
    const test::ProbedWebP webp = test::probeWebP(path + "dial.webp");
    ASSERT_TRUE(webp.opened);
    EXPECT_EQ(webp.width, 160);
    EXPECT_EQ(webp.height, 120);
    EXPECT_EQ(webp.loopCount, 0u);
    ASSERT_EQ(webp.pictures.size(), static_cast<std::size_t>(DemoFrameCount));
    for (int frame = 0; frame + 1 < DemoFrameCount; ++frame)
        EXPECT_NEAR(webp.endTimes[frame], (frame + 1) * 1000.0 / FrameRate, 1.0) << frame;
    EXPECT_EQ(webp.pictures.front(), demoFrame(DEMO_FRAMES, 0));
    EXPECT_EQ(webp.pictures.back(), demoFrame(DEMO_FRAMES, DemoFrameCount - 1));
}

struct Mp4Case {
    const char* frames;
    int frameCount;
    int width; // of the frames; the movie's is padded to even
    int height;
};

class Mp4Fixture : public SharedMovie, public testing::WithParamInterface<Mp4Case> {};

TEST_P(Mp4Fixture, PlaysTheFramesPaddedToEvenSizesWithItsIndexFirst) {
    const Mp4Case& frames = GetParam();
    ASSERT_EQ(makeOf(frames.frames, "dial.mp4"), 0);
    const test::ProbedMovie mp4 = test::probeMovie(path + "dial.mp4");
    ASSERT_TRUE(mp4.opened);
    const test::ProbedStream& video = *mp4.streamOf(AVMEDIA_TYPE_VIDEO);
    EXPECT_TRUE(video.codec == "h264" || video.codec == "mpeg4") << video.codec;
    EXPECT_EQ(av_cmp_q(video.frameRate, AVRational{FrameRate, 1}), 0);
    EXPECT_EQ(mp4.width, (frames.width + 1) / 2 * 2);
    EXPECT_EQ(mp4.height, (frames.height + 1) / 2 * 2);
    ASSERT_EQ(mp4.pictures.size(), static_cast<std::size_t>(frames.frameCount));
    for (const int frame : {0, frames.frameCount - 1})
        EXPECT_LT(meanDifference(mp4.pictures[static_cast<std::size_t>(frame)], mp4.width,
                                 demoFrame(frames.frames, frame), frames.width, frames.height),
                  4.0)
            << "frame " << frame;
    // A browser plays the movie while it loads when the index comes before the pictures.
    const std::string bytes = readBytes(path + "dial.mp4");
    EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
}

INSTANTIATE_TEST_SUITE_P(Frames, Mp4Fixture,
                         testing::Values(Mp4Case{DEMO_FRAMES, DemoFrameCount, 160, 120},
                                         Mp4Case{ODD_FRAMES, 8, 161, 121}));

TEST_F(SharedMovie, Mp4TakesTheSoundtrackAsAacForItsWholeLength) {
    constexpr int Samples = 16000; // 2 s at 8000 a second, under 3.2 s of pictures
    write("sound.wav", wavOf(Samples));
    ASSERT_EQ(makeOf(DEMO_FRAMES, "dial.mp4", {"--wav", path + "sound.wav"}), 0);
    const test::ProbedMovie mp4 = test::probeMovie(path + "dial.mp4");
    const test::ProbedStream* audio = mp4.streamOf(AVMEDIA_TYPE_AUDIO);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->codec, "aac");
    EXPECT_EQ(audio->sampleRate, 8000);
    EXPECT_NEAR(audio->seconds, 2.0, 0.01);
    EXPECT_EQ(mp4.pictures.size(), static_cast<std::size_t>(DemoFrameCount));
    EXPECT_NEAR(mp4.seconds, DemoFrameCount / double(FrameRate), 0.02);
}

class SoundlessFixture : public SharedMovie, public testing::WithParamInterface<const char*> {};

TEST_P(SoundlessFixture, RefusesASoundtrackAndWritesNothing) {
    write("sound.wav", wavOf(800));
    const std::string out = std::string("dial.") + GetParam();
    EXPECT_EQ(makeOf(DEMO_FRAMES, out, {"--wav", path + "sound.wav"}), 1);
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorSoundtrackNotStored});
    EXPECT_EQ(filesIn(path), std::vector<std::string>{"sound.wav"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundlessFixture, testing::Values("gif", "webp", "GIF"));

// Frames of more colours than a GIF palette holds come out close, one palette standing
// for them all: as close as FFmpeg's palette filters bring them (6.2 on average, without
// dithering).
TEST_F(SharedMovie, GifOfMoreThan256ColoursStaysClose) {
    for (int number = 0; number < 3; ++number)
        write("dial_" + std::to_string(number) + ".bmp",
              test::bmpOf(test::testPicture(32, 32, number, false), 24));
    ASSERT_EQ(makeOf(path, "many.gif"), 0);
    const test::ProbedMovie gif = test::probeMovie(path + "many.gif");
    ASSERT_EQ(gif.pictures.size(), 3u);
    for (int number = 0; number < 3; ++number)
        EXPECT_LT(meanDifference(gif.pictures[static_cast<std::size_t>(number)], 32,
                                 test::testPicture(32, 32, number, false).bgra, 32, 32),
                  7.0)
            << number;
}

} // namespace
} // namespace reelmake
