#pragma once

#include "library/LibrarySet.h"
#include "recovery/RecoveryKeeper.h"
#include "ui/ApplicationCommands.h"

#include <memory>

namespace vude {

class CMainFrame;
class Profile;

// The designer's application object: start-up and shutdown, the libraries that live for
// the whole process beside it, and the commands File New, File Open and About.
class CVudeApp : public ApplicationCommands {
public:
    // Keeps recovery copies of unsaved changes under `recoveryRoot` (ending with its
    // separator); with none, keeps no copies.
    explicit CVudeApp(Profile& profile, std::string recoveryRoot = {});
    ~CVudeApp();

    // Names the application as the user's data folder is kept under (the recovery copies
    // go there), the names the profile already uses. It is given no display name: the
    // desktop would add that to every caption, and the captions are the windows' own.
    static void nameTheApplication();

    // Loads the settings, the icon library and the libraries, then makes and shows the main
    // window with no screen open; false when the main window could not be made. Missing or
    // unreadable library files never stop it.
    bool initInstance();
    // Writes the settings and removes the recovery copy; called once after the main window
    // has gone.
    int exitInstance();

    void onFileNew() override;
    void onFileOpen() override;
    void onAppAbout() override;

    LibrarySet& libraries() { return libraryset; }
    RecoveryKeeper& recovery() { return recoveryKeeper; }
    CMainFrame* mainFrame() const { return frame.get(); }

private:
    Profile& profile;
    LibrarySet libraryset;
    RecoveryKeeper recoveryKeeper; // after the libraries: it reads them until it ends
    std::unique_ptr<CMainFrame> frame;
    // Start-up asks for a new screen the way an empty command line does; that first
    // request opens nothing, so the designer starts with no screen open.
    bool skipFirstNew = true;
};

} // namespace vude
