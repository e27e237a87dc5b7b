#include "GeneratedLibrary.h"
#include "TestLibrary.h"
#include "icons/kxDIB.h"
#include "library/LibrarySet.h"
#include "matrix/PixelMatrix.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

namespace vude::bench {

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 480;
constexpr int IconSide = 32;

// A screen window's draw of a large screen: `objects` objects with 32 x 32 icons, half of
// them on top of the others, and a tenth as many placements of a nested screen that holds
// four more. Every pixel of every icon is written once per placement, so the pixels
// written grow with the number of objects; the time should grow the same way.
class LargeScreen {
public:
    explicit LargeScreen(int objects) {
        folder = directory.path().toStdString() + "/";
        kxDIB icon;
        icon.CreateDIB(IconSide, IconSide, 0x3366CC);
        icon.StoreBMP(folder + "icon.bmp");
        writeIconFile();
        libraries.settings.setString(Setting::IcoPath, folder);
        libraries.loadIcons();

        test::addObject(libraries, "POBJ_ICON").iconId = "ICON_BENCH";
        LibScreen& nested = test::addScreen(libraries, "SCR_NESTED", 2 * IconSide, 2 * IconSide);
        for (int corner = 0; corner < 4; ++corner)
            nested.addItem("POBJ_ICON", {corner % 2 * IconSide, corner / 2 * IconSide},
                           KindObject, PriorityNormal);

        LibScreen& main = test::addScreen(libraries, "SCR_LARGE", ScreenWidth, ScreenHeight);
        const int columns = ScreenWidth / IconSide;
        for (int placed = 0; placed < objects; ++placed) {
            // The first half tiles the screen; the second half lies half over the first.
            const int cell = placed % (objects / 2);
            const int shift = placed < objects / 2 ? 0 : IconSide / 2;
            main.addItem("POBJ_ICON",
                         {(cell % columns * IconSide + shift) % (ScreenWidth - IconSide),
                          (cell / columns * IconSide + shift) % (ScreenHeight - IconSide)},
                         KindObject, placed % 3);
        }
        for (int placed = 0; placed < objects / 10; ++placed)
            main.addItem("SCR_NESTED",
                         {placed * 7 % (ScreenWidth - 2 * IconSide),
                          placed * 13 % (ScreenHeight - 2 * IconSide)},
                         KindScreen, PriorityLow);
    }

    LibrarySet libraries;

private:
    void writeIconFile() const {
        std::ofstream(folder + "im_icons.dat", std::ios::binary)
            << "#icon\r\nICON_BENCH ;bench\r\n" << folder
            << "icon.bmp ;bench\r\nGENERAL ;bench\r\nNIL ;bench\r\n#endicon\r\n";
    }

    QTemporaryDir directory;
    std::string folder;
};

// The top-level draw of a screen window, which rebuilds every pixel of the matrix.
void drawScreen(benchmark::State& state) {
    LargeScreen screen(static_cast<int>(state.range(0)));
    PixelMatrix matrix(screen.libraries);
    const QuietMessages messages;
    if (!matrix.openScreen("SCR_LARGE")) {
        state.SkipWithError("the screen could not be shown");
        return;
    }
    for (auto _ : state) {
        if (!matrix.drawScreen() || messages.count != 0) {
            state.SkipWithError("the draw failed or asked something");
            break;
        }
    }
    const auto objects = static_cast<double>(state.range(0));
    const double iconsPlaced = objects + objects / 10 * 4; // each nested screen holds four
    const double iconPixels = iconsPlaced * IconSide * IconSide;
    state.counters["icon_pixels"] = iconPixels;
    // The time of a draw over the icon pixels it writes, in seconds (shown as 2.5n for
    // 2.5 ns): the same for every size while the draw stays linear in those pixels.
    state.counters["time_per_icon_pixel"] = benchmark::Counter(
        iconPixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}

// Timed by the clock on the wall, as a user waits for the window: the time per icon pixel
// is worked out from that time too.
BENCHMARK(drawScreen)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

} // namespace

} // namespace vude::bench
