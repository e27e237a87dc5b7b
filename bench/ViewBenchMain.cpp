// The screen window benchmarks paint real widgets, so they need an application object
// first; without a display they run on Qt's offscreen platform, which still paints every
// exposed window into its backing store.

#include "ui/WidgetSeams.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the designer does: the wait cursor while a screen is drawn. The benchmarks count
    // messages themselves, so no box ever waits for an answer.
    vude::installWidgetSeams();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
