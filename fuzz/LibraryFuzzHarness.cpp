/*
 * Provides the steps the library fuzz targets share: quiet answers to messages, reading one text
 * as both main and customisation file, and composing output in memory. The message handler has to
 * be installed before the reading starts, because the readers' questions go to it.
 */
#include "LibraryFuzzHarness.h"

#include "common/LibraryStream.h"
#include "common/MessageBox.h"
#include "library/CustomFileTable.h"
#include "library/ObjectLibraryFile.h"

#include <cstdlib>
#include <optional>

namespace vude::fuzz {

std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void answerMessagesQuietly() {
    // The turn is stored in the lambda itself, so installing a new handler for each input starts
    // again at Yes.
    installMessageHandler([yesNext = true](const std::string&, int kind) mutable {
        if (kind != MessageQuestion)
            return MessageAnswer::Ok;
        const MessageAnswer answer = yesNext ? MessageAnswer::Yes : MessageAnswer::No;
        yesNext = !yesNext;
        return answer;
    });
}

void readAsObjectLibrary(LibrarySet& libraries, const std::string& text) {
    LibraryStream mainFile = LibraryStream::fromText(text);
    readObjectEventFile(libraries, mainFile, std::nullopt);
    // A second stream starts at the first byte, however much the first reader consumed.
    LibraryStream customFile = LibraryStream::fromText(text);
    readObjectEventFile(libraries, customFile, CustomName);
}

void composeWithoutSaving(const LibrarySet& libraries, const LibraryWriter& write) {
    CustomFileTable files("never-committed/", {});
    // A refused save must say why: the user sees nothing but error().
    if (!write(libraries, files) && files.error().empty())
        std::abort();
}

} // namespace vude::fuzz
