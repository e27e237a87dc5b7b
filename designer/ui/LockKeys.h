#pragma once

#include <functional>
#include <optional>

namespace vude {

// Whether Caps Lock, Num Lock and Scroll Lock are on.
struct LockKeyStates {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// The lock keys as the keyboard's indicators show them, on X11 through the keyboard
// extension; none on a platform that cannot tell (Qt itself has no way to ask).
std::optional<LockKeyStates> readLockKeys();

using LockKeyReader = std::function<std::optional<LockKeyStates>()>;

} // namespace vude
