#pragma once

#include "GeneratedLibrary.h"
#include "IconFolder.h"
#include "app/CVudeApp.h"
#include "library/MatrixPoint.h"
#include "settings/MemoryProfile.h"

#include <QSize>
#include <QTemporaryDir>
#include <string>

namespace vude {
class CVudeDoc;
class CVudeView;
struct LibScreen;
} // namespace vude

namespace vude::bench {

// The designer as a user has it, on whatever platform the QApplication runs (offscreen in
// the benchmarks): started on an empty library folder, then one screen window onto an
// 800 x 480 screen of `objects` objects, each with a 32 x 32 icon in one of four colours,
// at zoom 16, its frame sized so that the view shows exactly 1280 x 800 device pixels.
// Messages are counted instead of shown; a well-formed screen asks nothing.
class OpenScreenWindow {
public:
    static constexpr int ScreenWidth = 800;
    static constexpr int ScreenHeight = 480;
    static constexpr int IconSide = 32;
    static constexpr int Zoom = 16;
    static constexpr QSize ViewportSize{1280, 800};

    explicit OpenScreenWindow(int objects);

    // Empty when the window is open with its whole view on show; otherwise what went wrong.
    const std::string& failure() const { return problem; }

    CVudeDoc& document() const { return *doc; }
    CVudeView& view() const;
    const LibScreen& screen();
    LibrarySet& libraries() { return app.libraries(); }
    int messages() const { return quiet.count; }

    // Where object `placed` lies before anything moves: each in a cell of its own, with
    // room to its right and below for a move of half an icon.
    static MatrixPoint home(int placed);

private:
    void open(int objects);
    bool sizeViewport();

    test::IconFolder icons;
    QTemporaryDir libraryFolder;
    MemoryProfile profile;
    QuietMessages quiet;
    CVudeApp app{profile};
    CVudeDoc* doc = nullptr;
    std::string problem;
};

} // namespace vude::bench
