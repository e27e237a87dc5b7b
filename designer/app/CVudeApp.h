#pragma once

#include "library/LibrarySet.h"

#include <memory>

namespace vude {

class CMainFrame;
class Profile;

// The designer's application object: start-up, shutdown and the libraries that live
// for the whole process beside it.
class CVudeApp {
public:
    explicit CVudeApp(Profile& profile);
    ~CVudeApp();

    // Loads the settings and the libraries and shows the main window; false when the
    // main window could not be made. Missing library files never stop it.
    bool initInstance();
    // Writes the settings; called once after the main window has gone.
    int exitInstance();

    LibrarySet& libraries() { return libraryset; }
    CMainFrame* mainFrame() const { return frame.get(); }

private:
    Profile& profile;
    LibrarySet libraryset;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace vude
