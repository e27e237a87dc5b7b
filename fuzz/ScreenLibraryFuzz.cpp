// Fuzzes the reader of the screen library in both formats, then composes the files the
// writer would save from whatever was read, again in both formats.
#include "FuzzTarget.h"
#include "LibraryFuzzHarness.h"
#include "common/LibraryStream.h"
#include "library/LibrarySet.h"
#include "library/ScreenLibraryFile.h"

#include <optional>

namespace {

using namespace vude;

// The loader takes the first seven bytes for the header ("LVER1" and its line end) and
// reads the screens after them; without the header it reads from the start.
void skipHeader(LibraryStream& file) {
    if (!file.readBytes(7).starts_with("LVER1"))
        file.rewind();
}

void readAndCompose(const std::string& text, bool oldFormat) {
    LibrarySet libraries;
    // Screens read from a customisation file place an object's customisation only when
    // the object list holds it, so the same bytes are read as the object library first.
    fuzz::readAsObjectLibrary(libraries, text);

    LibraryStream mainFile = LibraryStream::fromText(text);
    if (!oldFormat)
        skipHeader(mainFile);
    readScreenFile(libraries, mainFile, oldFormat, std::nullopt);
    LibraryStream customFile = LibraryStream::fromText(text);
    readScreenFile(libraries, customFile, oldFormat, fuzz::CustomName);

    for (const bool newFormat : {false, true})
        fuzz::composeWithoutSaving(libraries,
                                   [newFormat](const LibrarySet& read, CustomFileTable& files) {
                                       return writeScreenLibrary(read, newFormat, files);
                                   });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vude::fuzz::answerMessagesQuietly();
    const std::string text = vude::fuzz::textOf(data, size);
    for (const bool oldFormat : {true, false})
        readAndCompose(text, oldFormat);
    return 0;
}
