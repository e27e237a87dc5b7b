#include "GeneratedLibrary.h"
#include "TestFiles.h"
#include "icons/IconLibrary.h"
#include "library/LibrarySet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace vude::bench {

namespace {

// Library files that give one name many times, or very many names, as a hand-edited or
// hostile file may. Every name read is looked up among the names read before it, and that
// look-up must not grow with them: `per_name`, the time one name takes, stays about level
// as the count doubles (a little higher once the names outgrow the processor's caches),
// where a search among the names read would double it.
enum class Repeated { IconGroups, EventName, ScreenId };

// The first line of a screen library in the format the designer writes.
constexpr const char* NewFormatHeader = "LVER1\n\r\n";

// The file that holds `count` names, and what it is called.
std::pair<std::string, std::string> fileOf(Repeated repeated, int count) {
    std::string text;
    switch (repeated) {
    case Repeated::IconGroups:
        text = "#group\n";
        for (int number = 0; number < count; ++number)
            text += "GROUP_" + std::to_string(number) + "\n";
        return {"im_icons.dat", text + "#endgroup\n"};
    case Repeated::EventName:
        text = "#event\n";
        for (int number = 0; number < count; ++number)
            text += "EVT_SAME ;bench\n";
        return {"vude_lib.dat", text + "#endevent\n"};
    case Repeated::ScreenId:
        text = NewFormatHeader;
        for (int number = 0; number < count; ++number)
            text += "\n#screen ;bench\nSCR_SAME ;bench\n8 8 1;bench\n#endscreen ;bench\n";
        return {"vude_scr.dat", text};
    }
    return {};
}

// How many names the load kept: every group, every event, every screen.
int loadedCount(Repeated repeated, const std::string& folder) {
    if (repeated == Repeated::IconGroups) {
        IconLibrary icons;
        icons.Load(folder, "im_icons", IconLibrary::MissingFile::LeaveAlone);
        return icons.groups.count();
    }
    LibrarySet libraries;
    libraries.settings.setString(Setting::LibPath, folder);
    libraries.loadLibraries();
    return repeated == Repeated::EventName ? libraries.eventCount() : libraries.screenCount();
}

void loadRepeatedNames(benchmark::State& state, Repeated repeated) {
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir directory;
    const std::string folder = directory.path().toStdString() + "/";
    // The libraries need both of their main files: empty ones, but for the file measured.
    test::writeBytes(folder + "vude_lib.dat", "");
    test::writeBytes(folder + "vude_scr.dat", test::crlf(NewFormatHeader));
    const auto [name, text] = fileOf(repeated, count);
    test::writeBytes(folder + name, test::crlf(text));

    const QuietMessages messages;
    for (auto _ : state) {
        if (loadedCount(repeated, folder) != count || messages.count != 0) {
            state.SkipWithError("the names were not loaded as written");
            break;
        }
    }
    state.SetComplexityN(count);
    state.counters["per_name"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(loadRepeatedNames, icon_groups, Repeated::IconGroups)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(loadRepeatedNames, one_event_name, Repeated::EventName)
    ->Arg(80000)
    ->Arg(160000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(loadRepeatedNames, one_screen_id, Repeated::ScreenId)
    ->Arg(80000)
    ->Arg(160000)
    ->Arg(320000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

} // namespace vude::bench
