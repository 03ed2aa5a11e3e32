// How many virtual seconds a headless run covers per wall second, for the two ways the game
// spends time: retrace waits before screen accesses, and calibrated delays.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>

#include "machine/delay.h"
#include "pc/cga.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "state/context.h"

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

// The program itself: notice, menu and the attract screen, as a headless run plays them.
struct WholeRunHost : pc::Host {
    pc::Ticks limit;
    explicit WholeRunHost(pc::Ticks limit) : limit(limit) {}
    pc::Ticks nextDeadline() const override { return limit; }
    void onDeadline(pc::Pc&) override { throw pc::ProgramExit{124}; }
};

void WholeRun(benchmark::State& state) {
    std::array<std::uint8_t, vortane::DataBlock::kSize> block{};
    std::ifstream file(VORTANE_BUILD_DIR "/VORTANE.EXE", std::ios::binary);
    file.seekg(vortane::DataBlock::kFileOffset);
    file.read(reinterpret_cast<char*>(block.data()), block.size());
    if (!file) {
        state.SkipWithError("no VORTANE.EXE in the build directory");
        return;
    }
    const pc::Ticks runTicks = pc::secondsToTicks(20);
    for (auto _ : state) {
        WholeRunHost host(runTicks);
        vortane::Context ctx(host);
        ctx.block.fill(block);
        // Enter at the notice and in the menu: the rest of the run is the attract screen.
        for (const pc::Ticks at : {pc::secondsToTicks(0.3), pc::secondsToTicks(0.6)}) {
            ctx.pc.keyboard().queue(at, 28);
            ctx.pc.keyboard().queue(at + pc::secondsToTicks(0.05), 28 + 128);
        }
        try {
            vortane::setupEnvironment(ctx);
            vortane::runProgram(ctx);
        } catch (const pc::ProgramExit&) {
        }
    }
    state.counters["virtual_s_per_wall_s"] =
        benchmark::Counter(pc::ticksToSeconds(runTicks) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
