// vudegen --render-all over the generated library of 10,000 screens, against drawing the same
// pictures in memory in the same run: what naming, encoding and writing the pictures, the
// contact sheet and putting the folder in place add to the draws. Counters: both times, and
// how many times longer the render takes than the draws (x_drawing, the goal 2 at most).

#include "GeneratedLibrary.h"
#include "LargeLibrary.h"
#include "TimedLoad.h"
#include "library/LibrarySet.h"
#include "matrix/PixelMatrix.h"
#include "review/RenderAll.h"
#include "review/ScreenPictures.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vude::bench {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every picture that render-all draws, in its order, kept only until the next one.
bool drawEveryPicture(LibrarySet& libraries, const std::vector<ReviewedScreen>& screens,
                      const PictureOptions& options) {
    PixelMatrix matrix(libraries);
    for (const ReviewedScreen& screen : screens)
        for (const std::string& id : screen.ids) {
            const std::optional<QImage> picture =
                drawScreenPicture(matrix, id, options, DrawnFor::Build);
            if (!picture)
                return false;
            benchmark::DoNotOptimize(picture->constBits());
        }
    return true;
}

// The iteration time is the render's; the draws are measured beside it in every iteration,
// so that both come from the same stretch of the machine's speed.
void renderAllScreens(benchmark::State& state) {
    const LargeLibrary library{LargeLibrary::ReferenceObjectCount};
    const std::string* folder = generatedFolder(library);
    if (!folder) {
        state.SkipWithError("the library could not be generated");
        return;
    }
    LibrarySet libraries;
    libraries.settings.setString(Setting::IcoPath, *folder);
    const QuietMessages messages;
    // As vudegen loads them. The bitmaps that the icon file names are not generated, so every
    // draw looks for them in vain, in both timings alike.
    libraries.loadIcons(IconLibrary::MissingFile::LeaveAlone);
    if (!timedLoad(libraries, *folder, library)) {
        state.SkipWithError("the generated library did not load whole");
        return;
    }
    const PictureOptions options;
    const std::vector<ReviewedScreen> screens =
        screensForReview(libraries, loadLibraryGroups(*folder));
    std::size_t pictures = 0;
    for (const ReviewedScreen& screen : screens)
        pictures += screen.ids.size();

    double fastestDrawing = 0;
    double fastestRender = 0;
    for (auto _ : state) {
        QTemporaryDir output;
        if (!output.isValid()) {
            state.SkipWithError("the output folder could not be made");
            break;
        }
        const auto drawingStart = std::chrono::steady_clock::now();
        const bool drawn = drawEveryPicture(libraries, screens, options);
        const double drawing = secondsSince(drawingStart);

        const auto renderStart = std::chrono::steady_clock::now();
        const bool rendered =
            vude::renderAllScreens(libraries, options, output.path().toStdString());
        const double render = secondsSince(renderStart);
        if (!drawn || !rendered || messages.count != 0) {
            state.SkipWithError("a picture could not be drawn or written, or a message came");
            break;
        }
        state.SetIterationTime(render);
        fastestDrawing = fastestDrawing == 0 ? drawing : std::min(fastestDrawing, drawing);
        fastestRender = fastestRender == 0 ? render : std::min(fastestRender, render);
        // The folder of pictures is removed here, outside both timings.
    }
    state.counters["drawing_ms"] = fastestDrawing * 1000;
    state.counters["render_all_ms"] = fastestRender * 1000;
    state.counters["x_drawing"] = fastestDrawing > 0 ? fastestRender / fastestDrawing : 0;
    state.counters["pictures"] = static_cast<double>(pictures);
}

BENCHMARK(renderAllScreens)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

} // namespace vude::bench
