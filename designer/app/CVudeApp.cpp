#include "app/CVudeApp.h"

#include "ui/CMainFrame.h"

namespace vude {

CVudeApp::CVudeApp(Profile& profile) : profile(profile) {}

CVudeApp::~CVudeApp() = default;

bool CVudeApp::initInstance() {
    libraryset.settings.setProfile(&profile);
    libraryset.settings.load();
    libraryset.loadIcons();
    // Missing or unreadable library files leave the libraries empty; start-up goes on.
    libraryset.loadLibraries();

    frame = std::make_unique<CMainFrame>(libraryset);
    frame->show();
    return true;
}

int CVudeApp::exitInstance() {
    // A settings write that fails has nobody left to tell at this point.
    libraryset.settings.save();
    return 0;
}

} // namespace vude
