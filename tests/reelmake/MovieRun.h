#pragma once

// What the tests of whole runs share: frames to make movies of, a folder to make them in,
// and the command-line run, in this process or in a child one.

#include "FrameFiles.h"
#include "MovieProbe.h"
#include "cli/CliOptions.h"

#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reelmake::test {

// A picture of blue, green, red, alpha pixels from the top row down, and how it is stored.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;
};

// Every pixel different, so that a flipped, mirrored or shifted frame shows; frame
// `number` shifts the colours, so that frames differ from each other.
inline Picture testPicture(int width, int height, int number, bool withAlpha) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (const int channel : {x * 7 + number, y * 11 + number * 3, x * y + number * 5,
                                      withAlpha ? x * 13 + y : 255})
                picture.bgra.push_back(static_cast<std::uint8_t>(channel));
    return picture;
}

// A bottom-up Windows bitmap of the picture with `bitCount` 8 (the palette of
// palettePicture), 24 or 32 bits.
inline std::string bmpOf(const Picture& picture, int bitCount) {
    BmpHeader header;
    header.width = picture.width;
    header.height = picture.height;
    header.bitCount = static_cast<std::uint16_t>(bitCount);
    const int paletteEntries = bitCount == 8 ? 256 : 0;
    header.pixelOffset = 54 + paletteEntries * 4;
    std::string bytes = bmpHeaders(header);
    for (int index = 0; index < paletteEntries; ++index)
        put32(bytes, std::uint32_t(index * 3) << 16 | std::uint32_t(255 - index * 8) << 8 |
                         std::uint32_t(index * 16));
    const int rowBytes = (bitCount * picture.width + 31) / 32 * 4;
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel =
                &picture.bgra[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            if (bitCount == 8)
                row += static_cast<char>(pixel[0] / 16);
            else
                row.append(reinterpret_cast<const char*>(pixel), bitCount / 8);
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        bytes += row;
    }
    return bytes;
}

// The names in a folder, hidden ones included, in byte order.
inline std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The whole contents of a file; empty when it cannot be read.
inline std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class MovieRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.path().toStdString() + "/";
    }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(path + name, std::ios::binary) << bytes;
    }

    // Runs reelmake-cli's run with these arguments after --dir and --out, the movie file
    // `out` in the folder.
    int make(std::vector<std::string> arguments, const std::string& out = "movie.avi") {
        arguments.insert(arguments.end(), {"--dir", path, "--out", path + out});
        const auto parsed = parseCliArguments(arguments);
        EXPECT_TRUE(std::holds_alternative<CliOptions>(parsed));
        return runCli(std::get<CliOptions>(parsed));
    }

    ProbedMovie movie() const { return probeMovie(path + "movie.avi"); }

    QTemporaryDir folder;
    std::string path;
    ErrorRecorder errors;
};

// Runs the command-line run in a child process, where limits can be set without harming
// the tests, and answers its exit status and the peak of its resident memory in KiB.
struct ChildRun {
    int status = -1;
    long peakKiB = 0;
};

inline ChildRun runInChild(const std::vector<std::string>& arguments, rlim_t fileSizeLimit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto parsed = parseCliArguments(arguments);
        ::_exit(std::holds_alternative<CliOptions>(parsed) ? runCli(std::get<CliOptions>(parsed))
                                                           : 2);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

} // namespace reelmake::test
