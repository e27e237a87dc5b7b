/*
 * Turns command-line arguments into options and carries them out. parseCliArguments yields either
 * the options or the text of a usage error; runCli then lists the codecs, or copies the options
 * into the shared movie settings and calls CreateMovie. The codec choice takes a second path,
 * through a GivenChoice object that answers in place of a dialog. runCli acts on neither `help`
 * nor `version`, so its caller has to deal with those first.
 */
#include "cli/CliOptions.h"

#include "core/CreateMovie.h"
#include "core/ErrorMessages.h"
#include "core/MovieSettings.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace reelmake {

namespace {

// The whole text must be one number within the limits. from_chars skips no leading spaces and
// takes no plus sign, so "15" gives 15 while "", " 15", "+15" and "15fps" give nothing. A number
// too large for long long comes back as an error and is refused too.
std::optional<long long> wholeNumber(const std::string& text, long long least, long long most) {
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most)
        return std::nullopt;
    return number;
}

// The comparison is exact, letter case and spaces included.
bool isOffered(const std::string& code) {
    for (const CompressorInfo& offered : availableCompressors())
        if (offered.code == code)
            return true;
    return false;
}

// An --out that ends like a folder's name, or is one, would put the movie inside that
// folder under the hidden name ".avi", or beside it, neither of which was asked for.
bool namesFolder(const std::string& output) {
    // With an error code passed in, is_directory does not throw; a path that is missing or cannot
    // be examined counts as no folder.
    std::error_code error;
    return (!output.empty() && output.back() == '/') ||
           std::filesystem::is_directory(output, error);
}

// The choice a script makes: the one its options gave, never cancelled.
class GivenChoice : public CompressorChooser {
public:
    explicit GivenChoice(CompressorSettings settings) : settings(std::move(settings)) {}
    std::optional<CompressorSettings> choose(const FrameHeader&, const FrameBits&,
                                             const CompressorSettings&) override {
        return settings;
    }

private:
    CompressorSettings settings;
};

} // namespace

std::variant<CliOptions, std::string> parseCliArguments(const std::vector<std::string>& arguments) {
    CliOptions options;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string option = *argument;
        if (option == "--tga") {
            options.useTga = true;
            continue;
        }
        if (option == "--list-codecs" || option == "--help" || option == "-h") {
            (option == "--list-codecs" ? options.listCodecs : options.help) = true;
            continue;
        }
        if (option == "--version") {
            options.version = true;
            continue;
        }
        // From here on an option takes a value, so the iterator steps on to it and the loop's own
        // step then reaches the next option. When nothing follows, a last word that begins with
        // "--" is reported as lacking its value, even if no such option exists.
        if (++argument == arguments.end())
            return option.rfind("--", 0) == 0 ? option + " needs a value"
                                              : "unknown argument \"" + option + "\"";
        const std::string& value = *argument;
        if (option == "--dir") {
            options.folder = value;
        } else if (option == "--name") {
            options.prefix = value;
        } else if (option == "--out") {
            options.output = value;
        } else if (option == "--wav") {
            options.soundtrack = value;
        } else if (option == "--codec") {
            // Both "uncompressed" and "DIB", the name --list-codecs prints, stand for
            // UncompressedCode; other names are taken as typed.
            options.compressor.code =
                value == "uncompressed" || value == "DIB" ? UncompressedCode : value;
            if (!isOffered(options.compressor.code))
                return "there is no codec \"" + value + "\" (see --list-codecs)";
        } else if (const auto number = wholeNumber(value, 0, 1000000)) {
            // A value outside its option's own range fails that test and falls through to the last
            // else: "--fps 0" and "--quality 10001" are refused there, while "--key 0" passes. The
            // common limit of 1000000 keeps the casts to unsigned and int from losing anything.
            if (option == "--fps" && *number > 0)
                options.frameRate = static_cast<unsigned>(*number);
            else if (option == "--key")
                options.compressor.keyFrameRate = static_cast<unsigned>(*number);
            else if (option == "--quality" && *number <= 10000)
                options.compressor.quality = static_cast<int>(*number);
            else if (option == "--data-rate")
                options.compressor.dataRate = static_cast<unsigned>(*number);
            else
                return "unknown argument or value out of range: " + option + " " + value;
        } else {
            return "unknown argument or not a whole number: " + option + " " + value;
        }
    }
    // The three informative options need no movie options beside them. The rest of the line has
    // still been parsed by now, so a bad argument next to --help is an error all the same.
    if (!options.listCodecs && !options.help && !options.version &&
        (options.folder.empty() || options.prefix.empty() || options.output.empty()))
        return "--dir, --name and --out are needed";
    return options;
}

// Option names and the 0 to 10000 of --quality are written out both here and in parseCliArguments,
// so a change to one needs the other.
std::string cliUsage() {
    return "Usage: reelmake-cli --dir DIR --name PREFIX [--tga] --out FILE [--fps N]\n"
           "                    [--key N] [--codec NAME] [--quality Q] [--data-rate KBPS]\n"
           "                    [--wav FILE]\n"
           "       reelmake-cli --list-codecs | --help | --version\n"
           "\n"
           "Makes a movie of the frames DIR/PREFIX*.bmp (or .tga with --tga), in the order of\n"
           "their names, as the movie maker's dialog does. FILE's extension chooses the kind:\n"
           "  .mp4   H.264 (MPEG-4 Part 2 without it), sizes padded to even, sound as AAC\n"
           "  .gif   one palette for the whole movie, looping, no sound\n"
           "  .webp  animated, lossless when that is smaller, looping, no sound\n"
           "  other  an AVI movie, FILE's extension replaced by .avi\n"
           "\n"
           "  --fps N           frames per second (default 15)\n"
           "  --key N           a key frame every N frames (default 1; 0: only the first);\n"
           "                    for AVI and MP4\n"
           "  --codec NAME      for AVI: a codec of --list-codecs (default: uncompressed,\n"
           "                    \"DIB \")\n"
           "  --quality Q       0 (smallest) to 10000 (best), for codecs that have a quality;\n"
           "                    MP4 movies default to 8000\n"
           "  --data-rate KBPS  kilobytes per second to aim at, for codecs without --quality\n"
           "  --wav FILE        a soundtrack, copied into an AVI movie as it is\n"
           "  --list-codecs     the AVI codecs this build offers, with their names\n"
           "\n"
           "Errors are printed as \"Error : ...\" on standard error. Exit status: 0 the movie\n"
           "was written (frames that could not be used were skipped); 1 the run failed (no\n"
           "frame could be used, --out names a folder, ...) and FILE was left as it was;\n"
           "2 usage error.\n";
}

int runCli(const CliOptions& options) {
    if (options.listCodecs) {
        for (const CompressorInfo& offered : availableCompressors())
            std::printf("%-10s %s\n",
                        offered.code == UncompressedCode ? "DIB" : offered.code.c_str(),
                        offered.name.c_str());
        return 0;
    }
    // The path is tested as it was given, before it is split into base and extension and before
    // the shared settings change.
    if (namesFolder(options.output)) {
        ShowError(ErrorCreateAvi);
        std::fprintf(stderr, "reelmake-cli: --out %s names a folder; give the movie file's name\n",
                     options.output.c_str());
        return 1;
    }
    MovieSettings& settings = movieSettings();
    // The settings are shared through a reference, so resetting them first keeps values of an
    // earlier run out of this one.
    settings = MovieSettings{};
    settings.inputPrefix = options.prefix;
    settings.outputBase = outputBaseOf(options.output);
    settings.outputExtension = outputExtensionOf(options.output);
    settings.useTga = options.useTga;
    settings.frameRate = options.frameRate;
    // Key frame rate and quality are handed over twice, here and inside `choice`; taking both from
    // options.compressor keeps them equal. The codec and data rate travel in `choice` alone.
    settings.keyFrameRate = options.compressor.keyFrameRate;
    settings.quality = options.compressor.quality;
    settings.soundtrackPath = options.soundtrack;
    GivenChoice choice(options.compressor);
    MovieProgress silent;
    // Any result other than Written becomes 1; status 2 is not produced here, since usage errors
    // come out of parseCliArguments.
    return CreateMovie(options.folder, choice, silent) == MovieResult::Written ? 0 : 1;
}

} // namespace reelmake
