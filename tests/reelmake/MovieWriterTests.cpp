/*
 * Makes whole movies from small frame files and judges them by what FFmpeg reads back: pixels, key
 * frames, timestamps and sound. Most tests write frames into the fixture's folder, run the command
 * line's code in this process through make(), and probe movie.avi afterwards. Tests that need a
 * progress window call CreateMovie directly, and must then set and reset the shared movie settings
 * themselves. Tests of disk limits and peak memory run in a child process, because both belong to
 * a whole process. Error codes gather in the fixture's recorder, so tests with several runs either
 * clear it or expect the codes of all of them.
 */
#include "FrameFiles.h"
#include "MovieProbe.h"
#include "MovieRun.h"
#include "NonUtf8Folder.h"
#include "cli/CliOptions.h"
#include "core/CreateMovie.h"
#include "core/MessagePump.h"
#include "core/MovieSettings.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace reelmake {
namespace {

using test::bmpOf;
using test::ChildRun;
using test::filesIn;
using test::Picture;
using test::put16;
using test::put32;
using test::runInChild;
using test::testPicture;
using test::wavOf;

// The same picture in at most 256 colours, for 8-bit frames: colour index = (x + y) % 16.
Picture palettePicture(int width, int height, int number) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Adding the frame's number shifts the pattern by one pixel per frame, so successive
            // frames differ. The index stays within 0 to 15, and the largest gives blue 240, green
            // 135 and red 45, so nothing wraps in a byte.
            const int index = (x + y + number) % 16;
            picture.bgra.insert(picture.bgra.end(),
                                {std::uint8_t(index * 16), std::uint8_t(255 - index * 8),
                                 std::uint8_t(index * 3), 255});
        }
    return picture;
}

// A 24-bit Targa file of the picture stored top-down (descriptor bit 0x20).
std::string topDownTgaOf(const Picture& picture) {
    test::TgaHeader header;
    header.width = static_cast<std::uint16_t>(picture.width);
    header.height = static_cast<std::uint16_t>(picture.height);
    header.descriptor = 0x20;
    std::string bytes = test::tgaHeader(header);
    // Steps over four bytes and keeps three, which drops alpha. The rows go out in the picture's
    // own order, top row first, without padding between them.
    for (std::size_t pixel = 0; pixel < picture.bgra.size(); pixel += 4)
        bytes.append(reinterpret_cast<const char*>(&picture.bgra[pixel]), 3);
    return bytes;
}

// The compressor choice of a run that takes what the settings offer: frames stored
// uncompressed.
class TakeTheInitialChoice : public CompressorChooser {
public:
    std::optional<CompressorSettings> choose(const FrameHeader&, const FrameBits&,
                                             const CompressorSettings& initial) override {
        return initial;
    }
};

// The colours of a decoded picture without the alpha bytes, which frames of 24 bits and
// fewer do not have.
std::vector<std::uint8_t> colourBytes(const std::vector<std::uint8_t>& bgra) {
    std::vector<std::uint8_t> colours;
    // Each step copies blue, green and red and leaves out the fourth byte, so 120 bytes of a 6 x 5
    // picture become 90.
    for (std::size_t pixel = 0; pixel < bgra.size(); pixel += 4)
        colours.insert(colours.end(), &bgra[pixel], &bgra[pixel] + 3);
    return colours;
}

class MovieWriter : public test::MovieRun {};

// The width of 6 makes bitmap rows need padding: 6 bytes become 8 at 8 bits, and 18 become 20 at
// 24 bits. A mistake in the row length or the row order would therefore show in the pixels.
TEST_F(MovieWriter, UncompressedAndLosslessMoviesGiveBackEveryPixel) {
    struct Case {
        const char* codec;
        int bitCount;
    };
    const Case cases[] = {{"DIB", 8},     {"DIB", 24},     {"DIB", 32},
                          {"ffv1", 8},    {"ffv1", 24},    {"ffv1", 32},
                          {"huffyuv", 8}, {"huffyuv", 24}, {"huffyuv", 32}};
    for (const Case& c : cases) {
        std::vector<Picture> pictures;
        for (int number = 0; number < 3; ++number) {
            pictures.push_back(c.bitCount == 8 ? palettePicture(6, 5, number)
                                               : testPicture(6, 5, number, c.bitCount == 32));
            // Each case writes the same three names again, so a run finds the frames of its own
            // case and no others.
            write("frame" + std::to_string(number) + ".bmp", bmpOf(pictures.back(), c.bitCount));
        }
        ASSERT_EQ(make({"--name", "frame", "--codec", c.codec, "--fps", "25"}), 0)
            << c.codec << " " << c.bitCount;
        const test::ProbedMovie probed = movie();
        const test::ProbedStream* video = probed.streamOf(AVMEDIA_TYPE_VIDEO);
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->packets, 3);
        EXPECT_EQ(video->keyPackets, 3);
        EXPECT_EQ(av_q2d(video->frameRate), 25.0);
        ASSERT_EQ(probed.pictures.size(), 3u) << c.codec << " " << c.bitCount;
        for (std::size_t number = 0; number < 3; ++number) {
            // Only 32-bit frames store alpha, so only they are compared with it; for the others
            // the alpha byte is no part of the frame file.
            if (c.bitCount == 32)
                EXPECT_EQ(probed.pictures[number], pictures[number].bgra) << c.codec;
            else
                EXPECT_EQ(colourBytes(probed.pictures[number]), colourBytes(pictures[number].bgra))
                    << c.codec << " " << c.bitCount << " frame " << number;
        }
    }
    EXPECT_TRUE(errors.codes.empty());
}

TEST_F(MovieWriter, CodecsStoreTheirFourccAndKeyFramesAtTheKeyRate) {
    // Both sides are multiples of 4, which msvideo1 requires of its frames.
    for (int number = 0; number < 7; ++number)
        write("f" + std::to_string(number) + ".bmp", bmpOf(testPicture(16, 8, number, false), 24));
    struct Case {
        const char* codec;
        const char* key;
        const char* fourcc;
        int keyPackets;
    };
    // With a key rate of 3, the seven frames have key frames at 0, 3 and 6, hence the 3 for mpeg4.
    // The other codecs run at rate 1 and mark all 7.
    const Case cases[] = {{"DIB", "1", "", 7},        {"mjpeg", "1", "MJPG", 7},
                          {"ffv1", "1", "FFV1", 7},   {"huffyuv", "1", "HFYU", 7},
                          {"mpeg4", "3", "FMP4", 3},  {"msvideo1", "1", "MSVC", 7},
                          {"cinepak", "1", "cvid", 7}};
    for (const Case& c : cases) {
        ASSERT_EQ(make({"--name", "f", "--codec", c.codec, "--key", c.key, "--fps", "10"}), 0)
            << c.codec;
        const test::ProbedMovie probed = movie();
        const test::ProbedStream* video = probed.streamOf(AVMEDIA_TYPE_VIDEO);
        ASSERT_NE(video, nullptr);
        char fourcc[AV_FOURCC_MAX_STRING_SIZE] = {};
        av_fourcc_make_string(fourcc, video->tag);
        // Uncompressed video has the tag 0, which is no text at all, so it is compared as an empty
        // string.
        EXPECT_EQ(video->tag == 0 ? std::string() : std::string(fourcc), c.fourcc);
        EXPECT_EQ(video->packets, 7) << c.codec;
        EXPECT_EQ(video->keyPackets, c.keyPackets) << c.codec;
        EXPECT_EQ(probed.pictures.size(), 7u) << c.codec;
        EXPECT_EQ(av_q2d(video->frameRate), 10.0);
    }
}

// Every codec that makes delta frames puts its key frames exactly where the key rate says,
// as the movie's index marks them: every frame for 1, every third for 3, the first alone
// for 0. Codecs that make key frames only are left out. The frames are what these movies
// are made of: a small block moving over a still picture. (Cinepak also marks a frame
// key when it finds the whole frame cheaper to code afresh, as with pictures whose every
// pixel changes.)
TEST_F(MovieWriter, KeyFramesFallExactlyAtTheKeyRate) {
    constexpr int Frames = 7;
    for (int number = 0; number < Frames; ++number) {
        Picture picture = testPicture(32, 16, 0, false);
        // The block is 4 pixels wide and 8 high and moves 4 pixels to the right per frame. In
        // frame 6 it covers columns 24 to 27, still inside the width of 32. Three bytes are
        // filled, so alpha stays as it was.
        for (int y = 0; y < 8; ++y)
            for (int x = number * 4; x < number * 4 + 4; ++x)
                std::fill_n(&picture.bgra[(static_cast<std::size_t>(y) * 32 + x) * 4], 3, 0x80);
        write("f" + std::to_string(number) + ".bmp", bmpOf(picture, 24));
    }
    int codecsWithDeltaFrames = 0;
    // The list comes from the running program, so the codecs tested depend on the FFmpeg it runs
    // with.
    for (const CompressorInfo& compressor : availableCompressors()) {
        const AVCodec* encoder = avcodec_find_encoder_by_name(compressor.code.c_str());
        const AVCodecDescriptor* descriptor =
            encoder ? avcodec_descriptor_get(encoder->id) : nullptr;
        // An entry whose code names no FFmpeg encoder has no descriptor and is passed over along
        // with the key-frame-only codecs.
        if (!descriptor || (descriptor->props & AV_CODEC_PROP_INTRA_ONLY))
            continue;
        ++codecsWithDeltaFrames;
        for (const int key : {1, 3, 0}) {
            ASSERT_EQ(
                make({"--name", "f", "--codec", compressor.code, "--key", std::to_string(key)}), 0)
                << compressor.code;
            const test::ProbedMovie probed = movie();
            const test::ProbedStream* video = probed.streamOf(AVMEDIA_TYPE_VIDEO);
            ASSERT_NE(video, nullptr);
            std::vector<bool> expected;
            // Zero needs its own branch, since a remainder by 0 is undefined. For 3 the list is
            // true at frames 0, 3 and 6.
            for (int frame = 0; frame < Frames; ++frame)
                expected.push_back(key == 0 ? frame == 0 : frame % key == 0);
            EXPECT_EQ(video->keyFlags, expected) << compressor.code << " --key " << key;
        }
    }
    // Without this check the test would pass having compared nothing if every codec had been
    // skipped.
    EXPECT_GT(codecsWithDeltaFrames, 0);
}

TEST_F(MovieWriter, TopDownTargaFramesComeOutUpright) {
    const Picture picture = testPicture(5, 4, 1, false);
    write("t1.tga", topDownTgaOf(picture));
    ASSERT_EQ(make({"--name", "t", "--tga"}), 0);
    const test::ProbedMovie probed = movie();
    ASSERT_EQ(probed.pictures.size(), 1u);
    // Probed pictures run from the top row down, as the source picture does. Were the descriptor
    // bit ignored, the first stored row would be taken for the bottom one and the picture would
    // come out upside down.
    EXPECT_EQ(colourBytes(probed.pictures[0]), colourBytes(picture.bgra));
}

TEST_F(MovieWriter, MismatchingFrameIsSkippedWithoutAGap) {
    write("f1.bmp", bmpOf(testPicture(4, 4, 1, false), 24));
    write("f2.bmp", bmpOf(testPicture(6, 4, 2, false), 24));
    write("f3.bmp", bmpOf(testPicture(4, 4, 3, false), 24));
    ASSERT_EQ(make({"--name", "f"}), 0);
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorFrameMismatch});
    const test::ProbedMovie probed = movie();
    const test::ProbedStream* video = probed.streamOf(AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    // The third file takes position 1, right after the first. Timestamps of 0 and 2 would mean
    // that the skipped frame had left a hole.
    EXPECT_EQ(video->timestamps, (std::vector<std::int64_t>{0, 1}));
}

// Frames are converted for the encoder before their turn, those that match the first
// only: one that does not is still skipped with its message, and the next one written.
TEST_F(MovieWriter, MismatchingFrameIsSkippedByTheCompressorToo) {
    write("f1.bmp", bmpOf(testPicture(8, 8, 1, false), 24));
    write("f2.bmp", bmpOf(testPicture(4, 4, 2, false), 24));
    write("f3.bmp", bmpOf(testPicture(8, 8, 3, false), 24));
    ASSERT_EQ(make({"--name", "f", "--codec", "ffv1"}), 0);
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorFrameMismatch});
    const test::ProbedMovie probed = movie();
    ASSERT_EQ(probed.pictures.size(), 2u);
    // The second picture has to be that of f3. ffv1 is lossless, so it can be compared exactly,
    // and a picture converted for the wrong turn would not match.
    EXPECT_EQ(probed.pictures[1], testPicture(8, 8, 3, false).bgra);
}

TEST_F(MovieWriter, SoundtrackLongerThanTheVideoIsCopiedWhole) {
    for (int number = 0; number < 3; ++number)
        write("f" + std::to_string(number) + ".bmp", bmpOf(testPicture(4, 4, number, false), 24));
    constexpr int Samples = 5000; // 0.6 s of sound under 0.2 s of pictures
    write("sound.wav", wavOf(Samples));
    ASSERT_EQ(make({"--name", "f", "--wav", path + "sound.wav"}), 0);
    const test::ProbedMovie probed = movie();
    const test::ProbedStream* audio = probed.streamOf(AVMEDIA_TYPE_AUDIO);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->codec, "pcm_s16le");
    // Each sample is 16 bits, so 5000 samples are 10000 bytes; a soundtrack cut at the end of the
    // pictures would be shorter.
    EXPECT_EQ(audio->audioBytes, Samples * 2);
    // Four full chunks hold 4096 samples and the fifth holds the remaining 904.
    EXPECT_EQ(audio->packets, 5); // chunks of at most 1024 samples
    EXPECT_EQ(probed.streamOf(AVMEDIA_TYPE_VIDEO)->packets, 3);
}

// Names reach the file system as the bytes given: a folder and frames whose names are
// Latin-1, not UTF-8, and a soundtrack whose relative name holds a colon, as a URL's
// protocol would.
TEST_F(MovieWriter, NamesReachTheFileSystemAsTheirBytes) {
    const vude::test::NonUtf8Folder latin1(path);
    // The fixture's path is pointed at the new folder, so write, make and movie all work inside
    // it.
    path = latin1.path();
    for (int number = 0; number < 3; ++number)
        write("f\xE9" + std::to_string(number) + ".bmp",
              bmpOf(testPicture(4, 4, number, false), 24));
    write("take:1.wav", wavOf(1000));
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    // The soundtrack is given by a relative name, which is looked up from the current folder.
    std::filesystem::current_path(path);
    const int status = make({"--name", "f\xE9", "--wav", "take:1.wav"});
    // The old folder is restored before any ASSERT can leave the test, so that a failure here does
    // not move the tests that follow.
    std::filesystem::current_path(previousFolder);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(errors.codes.empty());
    const test::ProbedMovie probed = movie();
    ASSERT_TRUE(probed.opened);
    EXPECT_EQ(probed.streamOf(AVMEDIA_TYPE_VIDEO)->packets, 3);
    const test::ProbedStream* audio = probed.streamOf(AVMEDIA_TYPE_AUDIO);
    // The stream may be null when the sound was lost; the fallback of 0 makes that a failed
    // comparison instead of a crash.
    EXPECT_EQ(audio ? audio->audioBytes : 0, 1000 * 2);
}

TEST_F(MovieWriter, AbortAfterSomeFramesGivesThoseFramesAndNoSound) {
    for (int number = 0; number < 6; ++number)
        write("f" + std::to_string(number) + ".bmp", bmpOf(testPicture(4, 4, number, false), 24));
    write("sound.wav", wavOf(4000));
    // The Abort button, pressed while frame 2 is read.
    class AbortAtFrameTwo : public MovieProgress {
        void progress(int index, int) override {
            // The step for frame 2 comes before that frame is written, yet the frame still goes
            // into the movie. Frames 0, 1 and 2 make the three packets expected below.
            if (index == 2)
                movieSettings().abortRequested = true;
        }
    } progress;
    TakeTheInitialChoice chooser;
    MovieSettings& settings = movieSettings();
    settings = MovieSettings{};
    settings.inputPrefix = "f";
    // The base carries no extension; the default one makes the file movie.avi, which movie()
    // probes.
    settings.outputBase = path + "movie";
    settings.soundtrackPath = path + "sound.wav";
    EXPECT_EQ(CreateMovie(path, chooser, progress), MovieResult::Written);
    // This also takes back the abort request, which would otherwise outlast the test.
    settings = MovieSettings{};
    const test::ProbedMovie probed = movie();
    EXPECT_EQ(probed.streamOf(AVMEDIA_TYPE_VIDEO)->packets, 3);
    const test::ProbedStream* audio = probed.streamOf(AVMEDIA_TYPE_AUDIO);
    // A sound stream without packets and no sound stream at all are both accepted, since neither
    // plays a sound.
    EXPECT_EQ(audio ? audio->packets : 0, 0);
}

// The frames are read ahead on a thread of their own; the windows must still see every
// step of a run as they would if each frame were read in its turn, all on their thread.
TEST_F(MovieWriter, WindowsSeeEachFrameReadInItsTurnOnTheirThread) {
    write("f0.bmp", bmpOf(testPicture(4, 4, 0, false), 24));
    write("f1.bmp", "not a bitmap");
    write("f2.bmp", bmpOf(testPicture(6, 4, 2, false), 24));
    write("f3.bmp", bmpOf(testPicture(4, 4, 3, false), 24));
    write("f4.bmp", "not a bitmap either"); // read ahead, but the run stops before it
    std::vector<std::string> seen;
    const std::thread::id testThread = std::this_thread::get_id();
    bool allOnThisThread = true;
    // Every callback of the run goes through here, so one list holds the order across the window,
    // the error handler and the message pump. A single call from another thread turns the flag
    // false for good.
    const auto see = [&](const std::string& step) {
        seen.push_back(step);
        allOnThisThread = allOnThisThread && std::this_thread::get_id() == testThread;
    };
    // The Abort button, pressed while the second frame is drawn.
    class Window : public MovieProgress {
    public:
        explicit Window(const std::function<void(const std::string&)>& see) : see(see) {}
        void resizePreview(int width, int height) override {
            see("resize " + std::to_string(width) + "x" + std::to_string(height));
        }
        void progress(int index, int lastIndex) override {
            see("progress " + std::to_string(index) + "/" + std::to_string(lastIndex));
        }
        void showFrame(const FrameHeader&, const FrameBits&) override {
            see("show");
            // Counts the frames shown, not the files: f1 and f2 are never shown, so the second one
            // is f3, and the request falls there.
            movieSettings().abortRequested = ++shown == 2;
        }

    private:
        std::function<void(const std::string&)> see;
        int shown = 0;
    } window(see);
    // Errors go into the list for this run instead of the fixture's recorder. The handler and the
    // pump refer to local variables, so both must be put back before the test returns, and no
    // ASSERT may come in between.
    const ErrorHandler previousHandler = installErrorHandler(
        [&](int code, const std::string&) { see("error " + std::to_string(code)); });
    const MessagePump previousPump = installMessagePump([&] { see("pump"); });
    TakeTheInitialChoice chooser;
    MovieSettings& settings = movieSettings();
    settings = MovieSettings{};
    settings.inputPrefix = "f";
    settings.outputBase = path + "movie";
    const MovieResult result = CreateMovie(path, chooser, window);
    settings = MovieSettings{};
    installMessagePump(previousPump);
    installErrorHandler(previousHandler);
    EXPECT_EQ(result, MovieResult::Written);
    // The step's number counts written frames, so it stays at 1 for f1, f2 and f3, while 4 is the
    // index of the last of five files. Error 9 comes from f1, which is no bitmap, and error 6 from
    // f2, which has another size. f4 cannot be read either, but no error is listed for it, as the
    // run ends after f3.
    EXPECT_EQ(seen, (std::vector<std::string>{"resize 4x4", "progress 0/4", "pump", "pump", "show",
                                              "pump", "progress 1/4", "pump", "error 9", "pump",
                                              "progress 1/4", "pump", "pump", "error 6",
                                              "progress 1/4", "pump", "pump", "show", "pump"}));
    EXPECT_TRUE(allOnThisThread);
    EXPECT_EQ(movie().streamOf(AVMEDIA_TYPE_VIDEO)->packets, 2);
}

TEST_F(MovieWriter, RunLevelFailuresEndTheRunWithTheirCode) {
    write("f1.bmp", bmpOf(testPicture(6, 6, 1, false), 24));
    EXPECT_EQ(make({"--name", "none"}), 1);
    EXPECT_EQ(make({"--name", "none", "--tga"}), 1);
    EXPECT_EQ(make({"--name", "f", "--codec", "msvideo1"}), 1); // 6 is not a multiple of 4
    // No run so far has made a movie, and removing a missing file does no harm; the name must be
    // free for the folder that is to block the output.
    std::filesystem::remove(path + "movie.avi");
    std::filesystem::create_directory(path + "movie.avi");
    EXPECT_EQ(make({"--name", "f"}), 1);
    // The codes are not cleared between the four runs, so this list also checks their order, with
    // one code for each run.
    EXPECT_EQ(errors.codes, (std::vector<int>{ErrorNoBmpFiles, ErrorNoTgaFiles,
                                              ErrorCompressorFormat, ErrorCreateAvi}));
}

TEST_F(MovieWriter, RunWhoseEveryFrameIsRefusedFailsWithoutAMovie) {
    struct Case {
        const char* name; // the prefix of the case's frames
        std::vector<std::string> frames;
        bool tga;
        std::vector<int> codes;
    };
    // INT32_MIN has no positive counterpart in 32 bits, so taking its absolute value would
    // overflow; such a size has to be refused before any arithmetic. A refused frame adds its own
    // code and the run-level code follows last, so "junk" with two files gives three codes.
    const Case cases[] = {
        {"zero",
         {test::bmpHeaders({.width = 0, .height = 0})},
         false,
         {ErrorNotBitmap, ErrorNoBmpFiles}},
        {"wide",
         {test::bmpHeaders({.width = INT32_MIN, .sizeImage = 4}) + "abc."},
         false,
         {ErrorNotBitmap, ErrorNoBmpFiles}},
        {"tall",
         {test::bmpHeaders({.height = INT32_MIN, .sizeImage = 4}) + "abc."},
         false,
         {ErrorNotBitmap, ErrorNoBmpFiles}},
        {"junk",
         {"not a bitmap", "BM but nothing more"},
         false,
         {ErrorNotBitmap, ErrorNotBitmap, ErrorNoBmpFiles}},
        {"tzero",
         {test::tgaHeader({.width = 0, .height = 0})},
         true,
         {ErrorTargaType, ErrorNoTgaFiles}},
        {"tnarrow",
         {test::tgaHeader({.width = 0, .height = 5})},
         true,
         {ErrorTargaType, ErrorNoTgaFiles}},
    };
    // Files of earlier cases stay in the folder, so the list grows with them. Each case's prefix
    // matches its own files alone.
    std::vector<std::string> frameFiles;
    for (const Case& c : cases) {
        for (std::size_t number = 0; number < c.frames.size(); ++number) {
            frameFiles.push_back(c.name + std::to_string(number) + (c.tga ? ".tga" : ".bmp"));
            write(frameFiles.back(), c.frames[number]);
        }
        // filesIn answers names in byte order, so the expected list has to be sorted the same way.
        std::sort(frameFiles.begin(), frameFiles.end());
        errors.codes.clear();
        const int status = c.tga ? make({"--name", c.name, "--tga"}) : make({"--name", c.name});
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_EQ(errors.codes, c.codes) << c.name;
        EXPECT_EQ(filesIn(path), frameFiles) << c.name << ": nothing but the frames";
    }
}

TEST_F(MovieWriter, SoundtrackThatCannotBeReadOrStoredGivesAMovieWithoutSound) {
    write("f1.bmp", bmpOf(testPicture(4, 4, 1, false), 24));
    struct Case {
        const char* what;
        std::string wav;
    };
    // The second case changes the format tag alone. The third keeps tag 1, plain PCM, but with 0
    // bits a sample has no size.
    const Case cases[] = {
        {"not a wave file", "RIFF....not a wave file at all"},
        {"an unknown format tag", wavOf(100, 0x1234)},
        {"0 bits per sample", wavOf(100, 1, 0)},
    };
    for (const Case& c : cases) {
        write("sound.wav", c.wav);
        errors.codes.clear();
        // The run still ends with 0: a soundtrack that fails is reported, but does not fail the
        // movie.
        ASSERT_EQ(make({"--name", "f", "--wav", path + "sound.wav"}), 0) << c.what;
        EXPECT_EQ(errors.codes, std::vector<int>{ErrorOpenWav}) << c.what;
        const test::ProbedMovie probed = movie();
        ASSERT_NE(probed.streamOf(AVMEDIA_TYPE_VIDEO), nullptr) << c.what;
        EXPECT_EQ(probed.streamOf(AVMEDIA_TYPE_VIDEO)->packets, 1) << c.what;
        EXPECT_EQ(probed.streamOf(AVMEDIA_TYPE_AUDIO), nullptr) << c.what;
    }
}

TEST(CliArguments, RefuseWhatTheyCannotUnderstand) {
    // parseCliArguments answers either the options or a message as a string, and each of these
    // must give the message. The rows with "--key" differ: one lacks its value, the other has a
    // value that is no number.
    const std::vector<std::string> wrong[] = {
        {},                            // nothing to make
        {"--dir", "d", "--name", "f"}, // no --out
        {"--dir", "d", "--name", "f", "--out", "o.avi", "--fps", "0"},
        {"--dir", "d", "--name", "f", "--out", "o.avi", "--quality", "10001"},
        {"--dir", "d", "--name", "f", "--out", "o.avi", "--codec", "nonesuch"},
        {"--dir", "d", "--name", "f", "--out", "o.avi", "--key"},
        {"--dir", "d", "--name", "f", "--out", "o.avi", "--key", "x"},
        {"stray"}};
    for (const auto& arguments : wrong)
        EXPECT_TRUE(std::holds_alternative<std::string>(parseCliArguments(arguments)))
            << testing::PrintToString(arguments);
    // A key rate of 0 is valid, although a frame rate of 0 is refused above: it makes the first
    // frame the only key frame.
    const auto parsed = parseCliArguments({"--dir", "d", "--name", "f", "--out", "o.avi", "--tga",
                                           "--fps", "30", "--key", "0", "--codec", "DIB"});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
    const CliOptions& options = std::get<CliOptions>(parsed);
    EXPECT_TRUE(options.useTga);
    EXPECT_EQ(options.frameRate, 30u);
    EXPECT_EQ(options.compressor.keyFrameRate, 0u);
    EXPECT_EQ(options.compressor.code, UncompressedCode);
}

// A file size limit makes the writes of the movie fail part way, as a full disk does.
TEST_F(MovieWriter, FullDiskEndsTheRunAsAFailure) {
    for (int number = 0; number < 20; ++number)
        write("f" + std::to_string(number) + ".bmp", bmpOf(testPicture(64, 64, number, false), 24));
    const std::vector<std::string> run{"--dir", path, "--name", "f", "--out", path + "movie.avi"};
    // One uncompressed 64 x 64 frame is 12288 bytes, so about eight of the twenty fit into 102400
    // bytes and the write fails in the middle of the movie.
    constexpr rlim_t RoomForAFewFrames = 100 * 1024;
    const std::vector<std::string> frames = filesIn(path);
    // Status 1 is the run's own failure. The child answers 2 for arguments it cannot parse, and -1
    // stands for an end by a signal.
    EXPECT_EQ(runInChild(run, RoomForAFewFrames).status, 1);
    EXPECT_EQ(filesIn(path), frames) << "neither a movie cut short nor a temporary file";
    // The second run starts with an older movie in place, which the failed one must not touch.
    write("movie.avi", "the last good movie");
    EXPECT_EQ(runInChild(run, RoomForAFewFrames).status, 1);
    EXPECT_EQ(test::readBytes(path + "movie.avi"), "the last good movie");
}

// A 58-byte frame that claims 16000 x 16000 pixels is refused by its computed size before
// anything is allocated for it, or for a compressor; the run goes on with the next frame.
TEST_F(MovieWriter, AFrameClaimingAHugePictureCostsNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's own memory hides the figure";
#endif
    const std::string huge =
        test::bmpHeaders({.width = 16000, .height = 16000, .sizeImage = 4}) + "abcd";
    // The file header of 14 bytes, the info header of 40 and 4 bytes of pixels make 58.
    ASSERT_EQ(huge.size(), 58u);
    write("f0.bmp", huge);
    write("f1.bmp", bmpOf(testPicture(16, 8, 0, false), 24));
    const ChildRun run =
        runInChild({"--dir", path, "--name", "f", "--out", path + "movie.avi", "--codec", "mjpeg"},
                   RLIM_INFINITY);
    EXPECT_EQ(run.status, 0);
    // Even at one byte a pixel the claimed picture would take 256 million bytes, so filling a
    // buffer for it would go far past this limit of 100 MiB.
    EXPECT_LT(run.peakKiB, 100 * 1024);
    EXPECT_EQ(movie().streamOf(AVMEDIA_TYPE_VIDEO)->packets, 1);
}

TEST_F(MovieWriter, PeakMemoryDoesNotGrowWithTheNumberOfFrames) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory back, so the peak grows with any run";
#endif
    const std::string frame = bmpOf(testPicture(160, 120, 0, false), 24);
    const auto writeFrames = [&](const std::string& prefix, int count) {
        for (int number = 0; number < count; ++number)
            write(prefix + std::to_string(1000 + number) + ".bmp", frame);
    };
    writeFrames("few", 50);
    writeFrames("many", 500);
    // Each run has a child of its own, because the peak is the highest mark of a whole process and
    // does not fall again; in one process the second run would inherit the first one's peak.
    const auto peakFor = [&](const std::string& prefix) {
        const ChildRun run = runInChild(
            {"--dir", path, "--name", prefix, "--out", path + prefix + ".avi", "--codec", "mjpeg"},
            RLIM_INFINITY);
        EXPECT_EQ(run.status, 0);
        return run.peakKiB;
    };
    const long fewFrames = peakFor("few");
    const long manyFrames = peakFor("many");
    // Confirms that the long run really stored all its frames, since a run that stopped early
    // would also use little memory.
    EXPECT_EQ(test::probeMovie(path + "many.avi").streamOf(AVMEDIA_TYPE_VIDEO)->packets, 500);
    // One frame is 56 KiB: keeping frames would show many times over.
    EXPECT_LT(manyFrames - fewFrames, 1024) << fewFrames << " KiB for 50 frames";
}

} // namespace
} // namespace reelmake
