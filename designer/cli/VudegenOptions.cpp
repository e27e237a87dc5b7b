/*
 * Turns the command line of vudegen into one options record, or into the text of a usage error,
 * and builds the help text. Parsing is a single pass from left to right that stops at the first
 * argument it cannot accept, and the options filled up to that point are dropped. Setting keys are
 * only split from their values here, not looked up, so an unknown key passes the parser.
 */
#include "cli/VudegenOptions.h"

#include "settings/SettingsStore.h"

#include <charconv>
#include <optional>

namespace vude {

namespace {

// Splits NAME=VALUE at its first "="; none when there is no "=" or nothing before it.
std::optional<std::pair<std::string, std::string>> splitAssignment(const std::string& text) {
    // Only the first "=" splits: A=b=c gives A and b=c, and A= gives A with an empty value.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    return std::pair{text.substr(0, equals), text.substr(equals + 1)};
}

// The largest mask --layers takes. The error text below and the help spell the range and the
// single values out by hand, so a new layer has to be added there too.
constexpr int AllLayers =
    LAYER_PICTURE | LAYER_ACTIVE_REGIONS | LAYER_GRAPHICS | LAYER_ANCHORS | LAYER_UNUSED;

} // namespace

std::variant<VudegenOptions, std::string>
parseVudegenArguments(const std::vector<std::string>& arguments) {
    VudegenOptions options;
    bool answerGiven = false;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--no-profile") {
            options.useProfile = false;
        } else if (*argument == "--set" || *argument == "--render") {
            // Copied because the iterator moves on to the value in the next statement, while the
            // option's name is still needed for the error text and the choice of list.
            const std::string option = *argument;
            // When the option is the last argument, the iterator reaches the end here; the empty
            // result returns at once, before the loop could step past the end.
            const auto assignment =
                ++argument == arguments.end() ? std::nullopt : splitAssignment(*argument);
            if (!assignment)
                return option + (option == "--set" ? " needs KEY=VALUE" : " needs ID=FILE");
            (option == "--set" ? options.settings : options.renders).push_back(*assignment);
        } else if (*argument == "--layers") {
            // Stays -1 when no value follows, so that case and text that is not a whole number
            // fail the same range check.
            int mask = -1;
            if (++argument != arguments.end()) {
                const auto [end, error] =
                    std::from_chars(argument->data(), argument->data() + argument->size(), mask);
                // from_chars accepts a leading number, so "9x" gives 9 and stops at the x; the end
                // test turns it back into a refusal.
                if (error != std::errc() || end != argument->data() + argument->size())
                    mask = -1;
            }
            if (mask < 0 || mask > AllLayers)
                return "--layers needs a number from 0 to 31";
            options.layers = static_cast<std::uint8_t>(mask);
        } else if (*argument == "--yes" || *argument == "--no") {
            const bool yes = *argument == "--yes";
            // The default answer is already No, so answerYes alone cannot tell a given --no from
            // silence; answerGiven does. Repeating the same answer is accepted.
            if (answerGiven && options.answerYes != yes)
                return "--yes and --no exclude each other";
            answerGiven = true;
            options.answerYes = yes;
        } else if (*argument == "--save") {
            options.save = true;
        } else if (*argument == "--write-source") {
            options.writeSource = true;
        } else if (*argument == "--check") {
            options.check = true;
        } else if (*argument == "--help" || *argument == "-h") {
            // Parsing goes on, so a bad argument after --help is still a usage error.
            options.help = true;
        } else if (*argument == "--version") {
            options.version = true;
        } else {
            return "unknown argument \"" + *argument + "\"";
        }
    }
    return options;
}

std::string vudegenUsage() {
    std::string keys;
    const SettingsStore settings;
    // Seven keys to a line: the break falls before indexes 0, 7, 14 and so on, so the first key
    // also starts on a line of its own below the heading.
    for (int index = 0; index < settings.count(); ++index)
        keys += (index % 7 == 0 ? "\n      " : " ") + settings.entry(index)->key;
    return "Usage: vudegen [--no-profile] [--set KEY=VALUE]... [--yes|--no] [--save]\n"
           "               [--write-source] [--render ID=FILE]... [--layers MASK] [--check]\n"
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
           "                   matrix to FILE as a 24-bit Windows bitmap, one pixel per matrix\n"
           "                   pixel, as Save as Bitmap does; may be given many times\n"
           "  --layers MASK    the layers --render shows, added up: Picture 1, Active Regions 2,\n"
           "                   Graphics 4, Anchors 8, Unused Pixels 16 (default 9)\n"
           "  --check          write nothing: compare the files Write Source would write with\n"
           "                   those on disk, apart from the banner line with the date, user and\n"
           "                   computer, and name each file that differs or is missing\n"
           "\n"
           "Library files are written only with --save. Every message the designer would show\n"
           "in a box goes to standard error with its exact text.\n"
           "\n"
           "Exit status: 0 success; 1 loading, saving or generating failed (loading fails\n"
           "when a library or icon file is there but could not be read whole); 2 usage\n"
           "error; 3 --check found generated files that differ or are missing.\n";
}

} // namespace vude
