#include "cli/VudegenOptions.h"

#include "settings/SettingsStore.h"

namespace vude {

std::variant<VudegenOptions, std::string> parseVudegenArguments(
    const std::vector<std::string>& arguments) {
    VudegenOptions options;
    bool answerGiven = false;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--no-profile") {
            options.useProfile = false;
        } else if (*argument == "--set") {
            if (++argument == arguments.end())
                return "--set needs KEY=VALUE";
            const std::size_t equals = argument->find('=');
            if (equals == std::string::npos || equals == 0)
                return "--set needs KEY=VALUE, not \"" + *argument + "\"";
            options.settings.emplace_back(argument->substr(0, equals),
                                          argument->substr(equals + 1));
        } else if (*argument == "--yes" || *argument == "--no") {
            const bool yes = *argument == "--yes";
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
            options.help = true;
        } else {
            return "unknown argument \"" + *argument + "\"";
        }
    }
    return options;
}

std::string vudegenUsage() {
    std::string keys;
    const SettingsStore settings;
    for (int index = 0; index < settings.count(); ++index)
        keys += (index % 7 == 0 ? "\n      " : " ") + settings.entry(index)->key;
    return "Usage: vudegen [--no-profile] [--set KEY=VALUE]... [--yes|--no] [--save]\n"
           "               [--write-source] [--check]\n"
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
           "  --check          write nothing: compare the files Write Source would write with\n"
           "                   those on disk, apart from the banner line with the date, user and\n"
           "                   computer, and name each file that differs or is missing\n"
           "\n"
           "Library files are written only with --save. Every message the designer would show\n"
           "in a box goes to standard error with its exact text.\n"
           "\n"
           "Exit status: 0 success; 1 loading, saving or generating failed; 2 usage error;\n"
           "3 --check found generated files that differ or are missing.\n";
}

} // namespace vude
