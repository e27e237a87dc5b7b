// The movie takes the place of the file at the output path only when a run ends with one:
// every other run leaves that file as it was, and nothing of its own behind.
#include "MovieRun.h"
#include "core/CreateMovie.h"
#include "core/MovieSettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace reelmake {
namespace {

using test::bmpOf;
using test::filesIn;
using test::readBytes;
using test::testPicture;

using Names = std::vector<std::string>;

// Adds a second way to start a run beside make(), which takes arguments alone. createMovie() hands
// CreateMovie the test's own chooser and progress window, so a test can cancel the choice or abort
// at a known step.
class MovieFile : public test::MovieRun {
protected:
    // Runs CreateMovie as the windows do, for the choices a script cannot make.
    MovieResult createMovie(CompressorChooser& chooser, MovieProgress& progress,
                            const std::string& outputBase) {
        // This is a reference to the settings that the run itself reads, so the assignments below
        // reach CreateMovie without being passed to it.
        MovieSettings& settings = movieSettings();
        settings = MovieSettings{};
        settings.inputPrefix = "f";
        settings.outputBase = outputBase;
        const MovieResult result = CreateMovie(path, chooser, progress);
        // Putting the defaults back also clears an abortRequested set during the run, which would
        // otherwise still be true for the next run in this process.
        settings = MovieSettings{};
        return result;
    }
};

class TakeTheOfferedChoice : public CompressorChooser {
    std::optional<CompressorSettings> choose(const FrameHeader&, const FrameBits&,
                                             const CompressorSettings& initial) override {
        return initial;
    }
};

TEST_F(MovieFile, FailedRunsLeaveTheLastMovieAsItWas) {
    write("f1.bmp", bmpOf(testPicture(6, 6, 1, false), 24)); // 6 wide: too narrow for msvideo1
    write("junk1.bmp", "not a bitmap");
    ASSERT_EQ(make({"--name", "f"}), 0);
    const std::string lastMovie = readBytes(path + "movie.avi");
    // readBytes answers an empty string for a file it cannot read, so without this check a missing
    // movie would later compare equal to itself.
    ASSERT_FALSE(lastMovie.empty());
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"a mistyped prefix", {"--name", "typo"}, {ErrorNoBmpFiles}},
        {"a codec that refuses the frames",
         {"--name", "f", "--codec", "msvideo1"},
         {ErrorCompressorFormat}},
        {"no frame that can be used", {"--name", "junk"}, {ErrorNotBitmap, ErrorNoBmpFiles}},
    };
    for (const Case& c : cases) {
        // The recorder keeps adding codes from run to run, so each case starts from an empty list.
        errors.codes.clear();
        EXPECT_EQ(make(c.arguments), 1) << c.what;
        EXPECT_EQ(errors.codes, c.codes) << c.what;
        EXPECT_EQ(readBytes(path + "movie.avi"), lastMovie) << c.what;
        // filesIn lists hidden names too, so a temporary file left by a failed run would show up
        // here.
        EXPECT_EQ(filesIn(path), (Names{"f1.bmp", "junk1.bmp", "movie.avi"})) << c.what;
    }
}

TEST_F(MovieFile, CancelledChoiceOrAbortBeforeTheFirstFrameLeaveTheLastMovie) {
    write("f1.bmp", bmpOf(testPicture(4, 4, 1, false), 24));
    write("movie.avi", "the last good movie");
    class Cancel : public CompressorChooser {
        std::optional<CompressorSettings> choose(const FrameHeader&, const FrameBits&,
                                                 const CompressorSettings&) override {
            // No value means that the choice was cancelled; returning the initial settings would
            // let the run go on.
            return std::nullopt;
        }
    } cancel;
    MovieProgress quiet;
    EXPECT_EQ(createMovie(cancel, quiet, path + "movie"), MovieResult::Cancelled);
    // The Abort button, pressed as soon as the progress window shows.
    class AbortAtOnce : public MovieProgress {
        // A run announces the preview's size before its first progress step, so the request is in
        // place before any frame is written. That makes the result Cancelled, where an abort after
        // some frames still gives Written.
        void resizePreview(int, int) override { movieSettings().abortRequested = true; }
    } abort;
    TakeTheOfferedChoice offered;
    EXPECT_EQ(createMovie(offered, abort, path + "movie"), MovieResult::Cancelled);
    EXPECT_TRUE(errors.codes.empty());
    EXPECT_EQ(readBytes(path + "movie.avi"), "the last good movie");
    EXPECT_EQ(filesIn(path), (Names{"f1.bmp", "movie.avi"}));
}

TEST_F(MovieFile, FinishedMovieReplacesTheFileAndKeepsItsPermissions) {
    write("f1.bmp", bmpOf(testPicture(4, 4, 1, false), 24));
    write("movie.avi", "an older movie");
    // Under the common umask 022 a newly created file gets 0644 at most, so 0640 afterwards shows
    // that the old file's mode was carried over.
    ASSERT_EQ(::chmod((path + "movie.avi").c_str(), 0640), 0);
    ASSERT_EQ(make({"--name", "f"}), 0);
    EXPECT_EQ(movie().pictures.size(), 1u);
    struct stat status {};
    ASSERT_EQ(::stat((path + "movie.avi").c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions with the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(path), (Names{"f1.bmp", "movie.avi"}));
}

TEST_F(MovieFile, MovieWithANameAsLongAsTheFileSystemAllowsReplacesTheOldOne) {
    write("f1.bmp", bmpOf(testPicture(4, 4, 1, false), 24));
    const std::string name = std::string(246, 'm') + ".avi";
    write(name, "an older movie");
    ASSERT_EQ(make({"--name", "f"}, name), 0);
    // movie() looks at movie.avi alone, so a movie of another name is probed by its own path.
    EXPECT_EQ(test::probeMovie(path + name).pictures.size(), 1u);
    EXPECT_EQ(filesIn(path), (Names{"f1.bmp", name}));
}

TEST_F(MovieFile, OutputThatNamesAFolderIsRefused) {
    write("f1.bmp", bmpOf(testPicture(4, 4, 1, false), 24));
    std::filesystem::create_directory(path + "clips");
    // The trailing slash marks a folder by its spelling; without it only the folder on disk tells
    // that the name is taken.
    for (const std::string out : {"clips/", "clips"}) {
        errors.codes.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(make({"--name", "f"}, out), 1) << out;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "reelmake-cli: --out " + path + out +
                      " names a folder; give the movie file's name\n");
        EXPECT_EQ(errors.codes, std::vector<int>{ErrorCreateAvi}) << out;
    }
    // The windows hand the core the name without its extension: "clips/" there too.
    errors.codes.clear();
    TakeTheOfferedChoice offered;
    MovieProgress quiet;
    EXPECT_EQ(createMovie(offered, quiet, path + "clips/"), MovieResult::Failed);
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorCreateAvi});
    EXPECT_EQ(filesIn(path), (Names{"clips", "f1.bmp"}));
    // The base "clips/" joined with ".avi" would be a hidden file named ".avi" inside the folder,
    // which this listing would reveal.
    EXPECT_EQ(filesIn(path + "clips"), Names{});
}

// A rename would put the movie in the place of a device, which as root destroys it: a node
// of our own that writes nowhere stands in for one.
TEST_F(MovieFile, DeviceAtTheOutputPathIsLeftAlone) {
    write("f1.bmp", bmpOf(testPicture(4, 4, 1, false), 24));
    const std::string device = path + "movie.avi";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this user cannot make device nodes";
    EXPECT_EQ(make({"--name", "f"}), 1);
    EXPECT_EQ(errors.codes, std::vector<int>{ErrorCreateAvi});
    struct stat status {};
    // lstat looks at the entry itself, so a symbolic link put in the node's place would not pass
    // for the device.
    ASSERT_EQ(::lstat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // The device number must match as well, since another character device made at this path would
    // pass the type check alone.
    EXPECT_EQ(status.st_rdev, makedev(1, 3));
    EXPECT_EQ(filesIn(path), (Names{"f1.bmp", "movie.avi"}));
}

} // namespace
} // namespace reelmake
