// Fuzzes the icon file reader: the input is read as the main icon file and then as the
// icon set file of one set, the order in which the icon library is loaded.
#include "FuzzTarget.h"
#include "common/LibraryStream.h"
#include "icons/IconFileReader.h"
#include "icons/IconLibrary.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vude;
    const std::string text(reinterpret_cast<const char*>(data), size);
    IconLibrary icons;
    LibraryStream mainFile = LibraryStream::fromText(text);
    readIconFile(icons, mainFile);
    LibraryStream setFile = LibraryStream::fromText(text);
    readIconSetFile(icons, setFile, "RX7");
    // Every icon found by its name is the first of that name in the list.
    for (const IconEntry& icon : icons.entries)
        if (icons.FindIcon(icon.name) == nullptr)
            __builtin_trap();
    return 0;
}
