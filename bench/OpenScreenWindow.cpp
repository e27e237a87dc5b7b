#include "OpenScreenWindow.h"

#include "TestLibrary.h"
#include "editor/CChildFrame.h"
#include "editor/CVudeDoc.h"
#include "editor/CVudeView.h"
#include "library/LibrarySet.h"
#include "ui/CMainFrame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegion>
#include <QWindow>
#include <cstdint>

namespace vude::bench {

namespace {

constexpr const char* ScreenId = "SCR_BENCH";

// Neighbouring icons differ, so the picture has edges wherever the view looks.
constexpr std::uint32_t IconColours[] = {0x3366CC, 0x22AA44, 0xCC8833, 0x7722AA};
constexpr int IconCount = sizeof IconColours / sizeof IconColours[0];

// Cells whose icon still fits the screen after a move of half an icon right and down.
constexpr int Columns = (OpenScreenWindow::ScreenWidth - OpenScreenWindow::IconSide * 3 / 2) /
                            OpenScreenWindow::IconSide +
                        1;
constexpr int Rows = (OpenScreenWindow::ScreenHeight - OpenScreenWindow::IconSide * 3 / 2) /
                         OpenScreenWindow::IconSide +
                     1;

std::string iconName(int colour) {
    return "ICON_" + std::to_string(colour);
}

} // namespace

OpenScreenWindow::OpenScreenWindow(int objects) {
    for (int colour = 0; colour < IconCount; ++colour)
        icons.addIcon(iconName(colour), IconSide, IconSide, IconColours[colour]);
    profile.writeString("Settings\\Libraries", "LibPath", libraryFolder.path().toStdString() + "/");
    profile.writeString("Settings\\Libraries", "IcoPath", icons.path());
    profile.writeInt("Settings\\Application", "DefaultZoom", Zoom);
    // The window keeps the size it is given below when its screen is drawn again.
    profile.writeInt("Settings\\Application", "ResizeOnZoom", 0);
    open(objects);
}

CVudeView& OpenScreenWindow::view() const {
    return doc->frame().view();
}

const LibScreen& OpenScreenWindow::screen() {
    return *app.libraries().screens().find(ScreenId);
}

MatrixPoint OpenScreenWindow::home(int placed) {
    const int cell = placed % (Columns * Rows);
    return MatrixPoint{cell % Columns * IconSide, cell / Columns * IconSide};
}

void OpenScreenWindow::open(int objects) {
    if (!libraryFolder.isValid() || !app.initInstance()) {
        problem = "the designer did not start";
        return;
    }
    LibrarySet& libraries = app.libraries();
    if (libraries.icons.CountIcons() != IconCount) {
        problem = "the icon library was not read";
        return;
    }
    LibScreen& shown = test::addScreen(libraries, ScreenId, ScreenWidth, ScreenHeight);
    for (int placed = 0; placed < objects; ++placed) {
        const std::string id = "POBJ_" + std::to_string(placed);
        test::addObject(libraries, id).iconId = iconName(placed % IconCount);
        shown.addItem(id, home(placed), KindObject, placed % 3);
    }

    CMainFrame& frame = *app.mainFrame();
    // Room for the screen window at its full size beside the menus, toolbar and status bar.
    frame.resize(ViewportSize + QSize(400, 400));
    libraries.pendingNew = false;
    libraries.pendingScreenId = ScreenId;
    doc = frame.createScreenWindow();
    if (!doc) {
        problem = "the screen window did not open";
        return;
    }
    if (!sizeViewport())
        return;
    if (quiet.count != 0)
        problem = "opening the screen brought a message";
}

bool OpenScreenWindow::sizeViewport() {
    CChildFrame& frame = doc->frame();
    QWidget& viewport = *view().viewport();
    frame.move(0, 0);
    // The frame's decoration and scroll bars keep their sizes, so one correction normally
    // does; the layout settles through posted events.
    for (int attempt = 0; attempt < 4 && viewport.size() != ViewportSize; ++attempt) {
        frame.resize(frame.size() + ViewportSize - viewport.size());
        QCoreApplication::processEvents();
    }
    if (viewport.size() != ViewportSize) {
        problem = "the view could not be given its size";
        return false;
    }
    // A window that is not exposed paints nothing, and a repaint of it would cost nothing.
    const QDeadlineTimer deadline(5000);
    while (!(frame.window()->windowHandle() && frame.window()->windowHandle()->isExposed()) &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!frame.window()->windowHandle() || !frame.window()->windowHandle()->isExposed()) {
        problem = "the main window was never exposed";
        return false;
    }
    if (viewport.visibleRegion() != QRegion(viewport.rect())) {
        problem = "part of the view is hidden";
        return false;
    }
    return true;
}

} // namespace vude::bench
