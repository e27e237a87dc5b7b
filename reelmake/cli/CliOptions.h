#pragma once

#include "core/Compressor.h"

#include <string>
#include <variant>
#include <vector>

namespace reelmake {

// What one run of reelmake-cli is asked to do.
struct CliOptions {
    std::string folder;        // --dir: where the frames are
    std::string prefix;        // --name: the start of the frame file names
    bool useTga = false;       // --tga
    std::string output;        // --out: the movie file
    unsigned frameRate = 15;   // --fps
    CompressorSettings compressor; // --codec, --key, --quality, --data-rate
    std::string soundtrack;    // --wav
    bool listCodecs = false;   // --list-codecs
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name; the usage error's text when they cannot be
// understood.
std::variant<CliOptions, std::string> parseCliArguments(const std::vector<std::string>& arguments);

// The --help text.
std::string cliUsage();

// Runs the movie maker as the options say and answers the exit status: 0 when the movie
// was written, 1 when the run failed (its error is on standard error).
int runCli(const CliOptions& options);

} // namespace reelmake
