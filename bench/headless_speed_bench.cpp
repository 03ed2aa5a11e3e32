// How many virtual seconds a headless run covers per wall second, for the two ways the game
// spends time: retrace waits before screen accesses, and calibrated delays.
#include <benchmark/benchmark.h>

#include "machine/delay.h"
#include "pc/cga.h"
#include "startup/context.h"

namespace {

void reportVirtualTime(benchmark::State& state, pc::Ticks virtualTicks) {
    state.counters["virtual_s_per_wall_s"] =
        benchmark::Counter(pc::ticksToSeconds(virtualTicks), benchmark::Counter::kIsRate);
}

// One screen's worth of cell accesses, each waiting for the start of a retrace interval.
void RetraceWaits(benchmark::State& state) {
    vortane::Context ctx;
    const pc::Ticks start = ctx.pc.now();
    for (auto _ : state) {
        for (int cell = 0; cell < 8000; ++cell) {
            while ((ctx.pc.in(pc::Port::Status)&pc::status::kDisplayInactive) != 0)
                ctx.pc.awaitStatusChange(pc::status::kDisplayInactive);
            while ((ctx.pc.in(pc::Port::Status)&pc::status::kDisplayInactive) == 0)
                ctx.pc.awaitStatusChange(pc::status::kDisplayInactive);
        }
    }
    reportVirtualTime(state, ctx.pc.now() - start);
}
BENCHMARK(RetraceWaits)->Unit(benchmark::kMillisecond);

// Frame pace of the game: one delay unit per frame.
void DelayUnits(benchmark::State& state) {
    vortane::Context ctx;
    vortane::calibrateDelay(ctx);
    const pc::Ticks start = ctx.pc.now();
    for (auto _ : state) {
        for (int frame = 0; frame < 1000; ++frame) vortane::calibratedDelay(ctx, 1);
    }
    reportVirtualTime(state, ctx.pc.now() - start);
}
BENCHMARK(DelayUnits)->Unit(benchmark::kMillisecond);

}  // namespace
