// Loads a generated library once, in a process of its own, as the designer loads its
// libraries at start-up: into a heap that nothing has used before. Prints the seconds
// that loadLibraries took and the bytes by which the resident memory rose meanwhile, as
// "SECONDS BYTES". The load benchmark runs it.
//
//   vude_load_at_start_up FOLDER OBJECT_COUNT
//
// FOLDER holds the library that LargeLibrary{OBJECT_COUNT} generates, and ends with its
// separator. Exit 1 when the load failed or the memory could not be measured, 2 on
// wrong arguments.

#include "ProcessMemory.h"
#include "TimedLoad.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const vude::bench::LargeLibrary library{std::stoi(argv[2])};
    vude::LibrarySet libraries;
    const vude::bench::PeakMemoryGrowth growth;
    const std::optional<double> seconds = vude::bench::timedLoad(libraries, argv[1], library);
    const std::optional<std::int64_t> bytes = growth.bytes();
    if (!seconds || !bytes)
        return 1;
    std::printf("%.9f %lld\n", *seconds, static_cast<long long>(*bytes));
    return 0;
}
