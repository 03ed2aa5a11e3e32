// How many virtual seconds a headless run covers per wall second, for the two ways the game
// spends time: retrace waits before screen accesses, and calibrated delays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "graphics/low_res_screen.h"
#include "machine/delay.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace {

void reportVirtualTime(benchmark::State& state, pc::Ticks virtualTicks) {
    state.counters["virtual_s_per_wall_s"] =
        benchmark::Counter(pc::ticksToSeconds(virtualTicks), benchmark::Counter::kIsRate);
}

// A headless host: no wall clock to follow, so the quiet steps pass without a word.
struct HeadlessLikeHost : pc::Host {
    bool skipsSteps() const override { return true; }
};

// One screen's worth of cell accesses, each waiting for the start of a retrace interval.
void RetraceWaits(benchmark::State& state) {
    HeadlessLikeHost host;
    vortane::Context ctx(host);
    const pc::Ticks start = ctx.pc.now();
    for (auto _ : state) {
        for (int cell = 0; cell < 8000; ++cell) vortane::waitRetrace(ctx);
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

struct WholeRunHost : HeadlessLikeHost {
    pc::Ticks limit;
    explicit WholeRunHost(pc::Ticks until) : limit(until) {}
    pc::Ticks nextDeadline() const override { return limit; }
    void onDeadline(pc::Pc&) override { throw pc::ProgramExit{124}; }
};

struct KeyPress {
    double at_s;
    double held_s;
    std::uint8_t code;
};

// The program from start-up for `run_s` virtual seconds with the given key presses, as a
// headless run plays it, on the given difficulty.
void runWholeProgram(benchmark::State& state, const std::vector<KeyPress>& presses,
                     vortane::Difficulty difficulty, double run_s) {
    std::array<std::uint8_t, vortane::DataBlock::kSize> block{};
    std::ifstream file(VORTANE_BUILD_DIR "/VORTANE.EXE", std::ios::binary);
    file.seekg(vortane::DataBlock::kFileOffset);
    file.read(reinterpret_cast<char*>(block.data()), block.size());
    if (!file) {
        state.SkipWithError("no VORTANE.EXE in the build directory");
        return;
    }
    const pc::Ticks runTicks = pc::secondsToTicks(run_s);
    // Each press's make code and its release, in time order.
    std::vector<std::pair<pc::Ticks, std::uint8_t>> events;
    for (const KeyPress& p : presses) {
        events.emplace_back(pc::secondsToTicks(p.at_s), p.code);
        events.emplace_back(pc::secondsToTicks(p.at_s + p.held_s),
                            static_cast<std::uint8_t>(p.code + 128));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    double lastRound = 0;
    double lastScore = 0;
    for (auto _ : state) {
        WholeRunHost host(runTicks);
        vortane::Context ctx(host);
        ctx.block.fill(block);
        ctx.data.difficulty = difficulty;
        for (const auto& [at, code] : events) ctx.pc.keyboard().queue(at, code);
        try {
            vortane::setupEnvironment(ctx);
            vortane::runProgram(ctx);
        } catch (const pc::ProgramExit&) {
        }
        lastRound = ctx.image.get(vortane::var::round);
        lastScore = ctx.image.get(vortane::var::score);
    }
    state.counters["round_at_end"] = lastRound;
    state.counters["score_at_end"] = lastScore;
    state.counters["virtual_s_per_wall_s"] = benchmark::Counter(
        run_s * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr std::uint8_t kBackspace = 14;
constexpr std::uint8_t kEnter = 28;
constexpr std::uint8_t kF1 = 59;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;

// Notice, menu and the attract screen: Enter at the notice and in the menu.
void WholeRun(benchmark::State& state) {
    runWholeProgram(state, {{0.3, 0.05, kEnter}, {0.6, 0.05, kEnter}}, vortane::Difficulty::Medium,
                    20);
}
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Games on Easy: F1 held down and the ship swept from side to side, and a self-destruct every
// ten seconds, which clears the formation and moves the game on to its next round: rounds 1 to
// 3, then the warp round, where the unsteered ship crashes until the game is lost; on the attract
// screen the same key starts the next game.
void WholeGame(benchmark::State& state) {
    constexpr double kRun_s = 240;
    std::vector<KeyPress> presses{{0.3, 0.05, kEnter}, {0.6, 0.05, kEnter}};
    for (double t = 2; t < kRun_s; t += 10) presses.push_back({t, 0.1, kBackspace});
    for (double t = 3; t < kRun_s; t += 4) {
        presses.push_back({t, 1.5, kF1});
        presses.push_back({t, 1.8, (static_cast<int>(t) / 4) % 2 == 0 ? kLeft : kRight});
    }
    runWholeProgram(state, presses, vortane::Difficulty::Easy, kRun_s);
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
