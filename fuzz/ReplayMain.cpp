// Runs a fuzz target on saved inputs without libFuzzer, so that a build with any compiler
// can replay the corpus: every file named on the command line and every file inside each
// folder named. An input that crashes the target ends the run with its name printed last.
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The files of a folder in name order, so that every run replays them alike.
std::vector<fs::path> inputsOf(const fs::path& argument) {
    if (!fs::is_directory(argument))
        return {argument};
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(argument))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool replay(const fs::path& input) {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "Cannot read %s\n", input.c_str());
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::printf("Replaying %s\n", input.c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& input : inputsOf(argv[i])) {
            if (!replay(input))
                return 1;
            ++replayed;
        }
    }
    // An empty corpus folder would otherwise pass without testing anything.
    if (replayed == 0) {
        std::fprintf(stderr, "No inputs found\n");
        return 1;
    }
    std::printf("Replayed %d inputs\n", replayed);
    return 0;
}
