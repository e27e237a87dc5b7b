#include "library/LibrarySet.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> objectIds(int count) {
    std::vector<std::string> ids;
    ids.reserve(count);
    for (int number = 0; number < count; ++number)
        ids.push_back("POBJ_GENERATED_" + std::to_string(number));
    return ids;
}

// Appends the objects of a large library, then looks each one up as loading and the
// identifier checks do. The time must grow linearly with the number of objects.
void appendFindAndCheckObjects(benchmark::State& state) {
    const std::vector<std::string> ids = objectIds(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vude::ObjectList objects;
        for (const std::string& id : ids) {
            vude::LibObject object;
            object.id = id;
            objects.append(std::move(object));
        }
        int found = 0;
        for (const std::string& id : ids)
            found += objects.find(id) != nullptr && !objects.isIdFree(id);
        if (found != static_cast<int>(ids.size()))
            state.SkipWithError("an appended object was not found");
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(appendFindAndCheckObjects)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
