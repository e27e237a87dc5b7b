// Fuzzes the reader of a contact sheet's list of pictures, which a run of render-all uses to
// remove the pictures it wrote before, and checks what it promises: every name it gives is
// a plain file name of the sheet's folder, never a path out of it.
#include "FuzzTarget.h"
#include "library/CustomisationName.h"
#include "review/ContactSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pictures =
        vude::picturesListedIn(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!pictures)
        return 0;
    for (const std::string& name : *pictures)
        if (name.empty() || !vude::canBePartOfFileName(name))
            __builtin_trap();
    return 0;
}
