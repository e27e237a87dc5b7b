/*
 * Turns the process arguments into options and hands them to runCli, whose result becomes the exit
 * status; requests for help or the version are answered before that.
 */
#include "ProgramVersion.h"
#include "cli/CliOptions.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const auto parsed =
        reelmake::parseCliArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "reelmake-cli: " << *error << "\n\n" << reelmake::cliUsage();
        // Status 2 tells arguments that were not understood from a run that failed, which gives 1.
        return 2;
    }
    const reelmake::CliOptions& options = std::get<reelmake::CliOptions>(parsed);
    if (options.help) {
        std::cout << reelmake::cliUsage();
        return 0;
    }
    if (options.version)
        return version::print("reelmake-cli");
    return reelmake::runCli(options);
}
