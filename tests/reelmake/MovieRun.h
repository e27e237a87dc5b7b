#pragma once

// What the tests of whole runs share: frames to make movies of, a folder to make them in,
// and the command-line run, in this process or in a child one.

#include "FrameFiles.h"
#include "MovieProbe.h"
#include "TestMedia.h"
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
