/*
 * Turns the command line into a VudegenOptions value or the text of a usage error, and builds the
 * help text. The parser starts from the defaults in the struct and lets each argument overwrite or
 * extend them, so a field nobody mentions keeps its default. It checks only the form of the
 * arguments: whether a setting key exists is found out later, when runVudegen applies the
 * settings. The picture options are worked out on demand from the parsed fields, because the
 * default format depends on which action draws.
 */
#include "cli/VudegenOptions.h"

#include "settings/SettingsStore.h"

#include <charconv>
#include <optional>

namespace vude {

namespace {

// Splits NAME=VALUE at its first "="; none when there is no "=" or nothing before it.
std::optional<std::pair<std::string, std::string>> splitAssignment(const std::string& text) {
    const std::size_t equals = text.find('=');
    // An empty name is refused here, but an empty value is not: "KEY=" gives the pair KEY and "".
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    // Only the first "=" separates, so "A=b=c" gives A and "b=c", and a value or file name may
    // hold the sign itself.
    return std::pair{text.substr(0, equals), text.substr(equals + 1)};
}

// The upper limit for --layers. The error message there spells this sum as 31, so a new layer has
// to be added in both places.
constexpr int AllLayers =
    LAYER_PICTURE | LAYER_ACTIVE_REGIONS | LAYER_GRAPHICS | LAYER_ANCHORS | LAYER_UNUSED;

// The whole of `text` as a number from `least` to `most`; none otherwise.
std::optional<int> numberIn(const std::string& text, int least, int most) {
    int number = 0;
    // from_chars reads decimal digits with an optional minus and skips nothing, so " 5" and "+5"
    // are refused, as is an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses a number with anything after it: "12x" stops at the x. A value too
    // large for an int arrives as an error and never reaches the range test.
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most)
        return std::nullopt;
    return number;
}

} // namespace

// The format stays optional in the struct so that this default can differ from the bitmap that a
// single --render falls back on.
PictureOptions VudegenOptions::pictureOptions() const {
    return PictureOptions{layers, scale, format.value_or(PictureFormat::Png)};
}

PictureOptions VudegenOptions::pictureOptionsFor(const std::string& file) const {
    // The file's name outranks --format: with "--format bmp", a file whose name says PNG is still
    // drawn as PNG.
    return PictureOptions{layers, scale,
                          formatNamedBy(file).value_or(format.value_or(PictureFormat::Bmp))};
}

// Walks the arguments once and returns at the first one it cannot accept, so a single error is
// reported per run.
std::variant<VudegenOptions, std::string>
parseVudegenArguments(const std::vector<std::string>& arguments) {
    VudegenOptions options;
    // Tells a --no that was given from the default answer, which is No as well.
    bool answerGiven = false;
    // An option with a value moves the iterator on to that value, and the loop's own step then
    // passes it. When no value is left the branch returns at once, so the iterator is never moved
    // beyond the end.
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--no-profile") {
            options.useProfile = false;
        } else if (*argument == "--set" || *argument == "--render") {
            // Copied because the iterator moves on to the value next, while the option's name is
            // still needed for the message and the choice of list. Repeated options add up in
            // order; for one key given twice, the later value is applied last.
            const std::string option = *argument;
            const auto assignment =
                ++argument == arguments.end() ? std::nullopt : splitAssignment(*argument);
            if (!assignment)
                return option + (option == "--set" ? " needs KEY=VALUE" : " needs ID=FILE");
            (option == "--set" ? options.settings : options.renders).push_back(*assignment);
        } else if (*argument == "--render-all" || *argument == "--compare-renders" ||
                   *argument == "--diff-out") {
            const std::string option = *argument;
            // An empty folder name is refused because an empty string in these fields means the
            // option was not given: the action would be skipped without a word. Any other text is
            // taken as the folder, even one that looks like an option.
            if (++argument == arguments.end() || argument->empty())
                return option + " needs a folder";
            (option == "--render-all"        ? options.renderAllFolder
             : option == "--compare-renders" ? options.baselineFolder
                                             : options.differenceFolder) = *argument;
        } else if (*argument == "--layers") {
            // The mask may be 0, which asks for no layer at all.
            const auto mask =
                ++argument == arguments.end() ? std::nullopt : numberIn(*argument, 0, AllLayers);
            if (!mask)
                return "--layers needs a number from 0 to 31";
            options.layers = static_cast<std::uint8_t>(*mask);
        } else if (*argument == "--scale") {
            const auto scale = ++argument == arguments.end()
                                   ? std::nullopt
                                   : numberIn(*argument, 1, MaxPictureScale);
            if (!scale)
                return "--scale needs a number from 1 to " + std::to_string(MaxPictureScale);
            options.scale = *scale;
        } else if (*argument == "--format") {
            if (++argument == arguments.end() || (*argument != "png" && *argument != "bmp"))
                return "--format needs png or bmp";
            options.format = *argument == "png" ? PictureFormat::Png : PictureFormat::Bmp;
        } else if (*argument == "--yes" || *argument == "--no") {
            const bool yes = *argument == "--yes";
            // Repeating the same answer is harmless; only a change of answer is an error. Without
            // answerGiven, a lone --yes would clash with the default.
            if (answerGiven && options.answerYes != yes)
                return "--yes and --no exclude each other";
            answerGiven = true;
            options.answerYes = yes;
        } else if (*argument == "--save") {
            // The actions only set flags: runVudegen fixes their order, so "--check --save" still
            // saves first.
            options.save = true;
        } else if (*argument == "--write-source") {
            options.writeSource = true;
        } else if (*argument == "--check") {
            options.check = true;
        } else if (*argument == "--help" || *argument == "-h") {
            // Parsing goes on after this, so a bad argument beside --help is still a usage error.
            options.help = true;
        } else if (*argument == "--version") {
            options.version = true;
        } else {
            return "unknown argument \"" + *argument + "\"";
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (!options.differenceFolder.empty() && options.baselineFolder.empty())
        return "--diff-out goes with --compare-renders";
    return options;
}

std::string vudegenUsage() {
    std::string keys;
    // A store made on the spot is enough here, since only the keys are read and no profile is
    // attached.
    const SettingsStore settings;
    // Seven keys to a row: indexes 0, 7, 14 and so on begin a new indented line, the first of them
    // right after "The keys:".
    for (int index = 0; index < settings.count(); ++index)
        keys += (index % 7 == 0 ? "\n      " : " ") + settings.entry(index)->key;
    // Apart from the keys this is fixed text, so limits, defaults, the order of actions and exit
    // statuses named in it must be changed by hand together with the code, MaxPictureScale
    // included.
    return "Usage: vudegen [--no-profile] [--set KEY=VALUE]... [--yes|--no] [--save]\n"
           "               [--write-source] [--render ID=FILE]... [--render-all DIR]\n"
           "               [--compare-renders BASELINE_DIR [--diff-out DIR]]\n"
           "               [--layers MASK] [--format png|bmp] [--scale N] [--check]\n"
           "       vudegen --help | --version\n"
           "\n"
           "Loads the icon library and the libraries as the designer does and runs Write Source\n"
           "without windows, for build scripts and CI.\n"
           "\n"
           "Settings:\n"
           "  --no-profile     start from the default settings instead of the user's profile\n"
           "  --set KEY=VALUE  use VALUE for the setting KEY in this run only (the profile is\n"
           "                   never written); may be given many times. The keys:" +
           keys +
           "\n"
           "\n"
           "Questions:\n"
           "  --yes, --no      answer every question Yes or No (default: No); each question is\n"
           "                   printed on standard error with the answer after it\n"
           "\n"
           "Actions, in this order (Write Source when none is given):\n"
           "  --save           save the libraries as the Save command does, even when nothing\n"
           "                   changed: converts an old-format screen library when the answer\n"
           "                   is Yes, and normalises hand edits\n"
           "  --write-source   write the six generated files from the libraries as loaded; prints\n"
           "                   \"Source Generation Complete.\" on standard output\n"
           "  --render ID=FILE draw screen ID as a new screen window shows it and write the\n"
           "                   matrix to FILE, one pixel per matrix pixel: a PNG image when\n"
           "                   FILE ends in .png, else a 24-bit Windows bitmap as Save as\n"
           "                   Bitmap writes (or as --format says); may be given many times\n"
           "  --render-all DIR draw every screen into DIR/SCR_ID.png, and each customisation\n"
           "                   NAME of it, as the build for -DNAME compiles it, into\n"
           "                   DIR/SCR_ID@NAME.png, with the contact sheet DIR/index.html;\n"
           "                   the pictures the last contact sheet there showed and no screen\n"
           "                   draws now are removed, and no other file is touched\n"
           "  --compare-renders BASELINE_DIR\n"
           "                   draw the pictures of --render-all in memory and compare each\n"
           "                   with the picture of its name in BASELINE_DIR, pixel by pixel;\n"
           "                   names each picture that differs (with the count of pixels and\n"
           "                   the rectangle around them), that is new and that is gone\n"
           "  --diff-out DIR   with --compare-renders, write a picture of each difference into\n"
           "                   DIR, the picture faded and the pixels that differ in magenta\n"
           "  --layers MASK    the layers the pictures show, added up: Picture 1, Active\n"
           "                   Regions 2, Graphics 4, Anchors 8, Unused Pixels 16 (default 9)\n"
           "  --format png|bmp the pictures' format (PNG for --render-all by default)\n"
           "  --scale N        draw each matrix pixel as N x N picture pixels, 1 to 16\n"
           "                   (default 1)\n"
           "  --check          write nothing: compare the files Write Source would write with\n"
           "                   those on disk, apart from the banner line with the date, user and\n"
           "                   computer, and name each file that differs or is missing\n"
           "\n"
           "Library files are written only with --save. Every message the designer would show\n"
           "in a box goes to standard error with its exact text.\n"
           "\n"
           "Exit status: 0 success; 1 loading, saving, generating or drawing failed (loading\n"
           "fails when a library or icon file is there but could not be read whole); 2 usage\n"
           "error; 3 --check found generated files that differ or are missing, or\n"
           "--compare-renders found pictures that differ, are new or are gone.\n";
}

} // namespace vude
