#pragma once

#include <cstdint>
#include <optional>

class QLineEdit;

namespace vude {

// Lets `edit` take decimal digits only, at most nine of them, so that every entry fits an
// unsigned 32-bit number.
void makeDigitsOnly(QLineEdit& edit);

// The number in `edit`. An edit that holds none (it is empty) is refused the way a dialog's
// data exchange refuses it: the message "Please enter a positive integer." and the focus
// back in the edit with its text selected; the result is then empty.
std::optional<std::uint32_t> takeUnsigned(QLineEdit& edit);

// The signed number in `edit`. One that holds no integer is refused in the same way, with
// the message "Please enter an integer."; the result is then empty.
std::optional<std::int32_t> takeInteger(QLineEdit& edit);

} // namespace vude
