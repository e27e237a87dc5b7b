#pragma once

#include <cstring>
#include <iostream>

// The programs' --version: "NAME VERSION" on standard output, VERSION the project's version
// in CMake. (The designer's ApplicationVersion is another number: the one its generated files
// and About box carry.)
namespace version {

// Whether an argument asks for the version. The windowed programs look before they make
// their QApplication, which would need a display just to print a line.
inline bool isAsked(int argc, char* argv[]) {
    for (int index = 1; index < argc; ++index)
        if (std::strcmp(argv[index], "--version") == 0)
            return true;
    return false;
}

// Prints the line and answers the exit status: 0, or 1 when standard output took no line.
inline int print(const char* program) {
    std::cout << program << ' ' << PROGRAM_VERSION << '\n' << std::flush;
    return std::cout ? 0 : 1;
}

} // namespace version
