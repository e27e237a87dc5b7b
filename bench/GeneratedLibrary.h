#pragma once

#include "LargeLibrary.h"
#include "common/MessageBox.h"

#include <string>

namespace vude::bench {

// A generated library is well formed, so any message while it is read, written or
// generated from means that the generator and the designer's code disagree. Messages are
// counted instead of shown and questions are answered No.
class QuietMessages {
public:
    QuietMessages();
    ~QuietMessages();
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

    int count = 0;

private:
    MessageHandler previous;
};

// The folder of the library of this size, with its icon library file, generated on first
// use and kept, with its temporary folder, until the program ends: the cases of one size
// share it and generating stays outside every timing. Null when it could not be written.
const std::string* generatedFolder(const LargeLibrary& library);

} // namespace vude::bench
