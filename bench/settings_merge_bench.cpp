// How long saving a setting takes against the size of the settings file, with every line of the
// file one of the setting saved (the case where each old line is taken out): the time a line
// should stay the same whatever the file's length.
#include <benchmark/benchmark.h>

#include <string>

#include "host/desktop/settings_file.h"

namespace {

void SaveOverRepeatedLines(benchmark::State& state) {
    std::string text;
    for (std::int64_t i = 0; i < state.range(0); ++i) text += "# note\nbind = a f1\n";
    const std::vector<host::GivenSetting> given{{"bind", "a:f2"}};
    for (auto _ : state) benchmark::DoNotOptimize(host::mergeSettings(text, given));
    state.SetComplexityN(state.range(0));
    state.counters["lines"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(SaveOverRepeatedLines)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
