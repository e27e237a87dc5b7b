/*
 * Runs vudegen from the command line: parses the arguments, answers help and version itself, and
 * otherwise hands the options to runVudegen, whose status becomes the exit status.
 */
#include "ProgramVersion.h"
#include "cli/Vudegen.h"
#include "cli/VudegenOptions.h"
#include "common/WriteAll.h"
#include "settings/QSettingsProfile.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    vude::failWritesPastTheFileSizeLimit();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = vude::parseVudegenArguments(arguments);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "vudegen: " << *error << "\n\n" << vude::vudegenUsage();
        return vude::VudegenUsageError;
    }
    const vude::VudegenOptions& options = std::get<vude::VudegenOptions>(parsed);
    // Help is tested first, so it wins when --version is given too; both return before the profile
    // object is made.
    if (options.help) {
        std::cout << vude::vudegenUsage();
        return vude::VudegenSuccess;
    }
    if (options.version)
        return version::print("vudegen");
    vude::QSettingsProfile userProfile;
    return vude::runVudegen(options, userProfile, std::cout, std::cerr);
}
