// Fuzzes the reader of the object and event library, then composes the files the writer
// would save from whatever was read.
#include "FuzzTarget.h"
#include "LibraryFuzzHarness.h"
#include "library/LibrarySet.h"
#include "library/ObjectLibraryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vude;
    fuzz::answerMessagesQuietly();
    LibrarySet libraries;
    fuzz::readAsObjectLibrary(libraries, fuzz::textOf(data, size));
    fuzz::composeWithoutSaving(libraries, [](const LibrarySet& read, CustomFileTable& files) {
        return writeObjectEventLibrary(read, files);
    });
    return 0;
}
