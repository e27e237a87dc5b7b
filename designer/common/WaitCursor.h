#pragma once

#include <functional>

namespace vude {

// Shows the wait cursor while a long operation (loading, saving, generating) runs.
// Guards nest: the cursor returns when the outermost guard ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Called with true when the first guard starts and false when the last one ends.
    // The windows install one that sets the application's override cursor; without
    // one the guard does nothing.
    using Handler = std::function<void(bool busy)>;
    static void installHandler(Handler handler);
};

} // namespace vude
