// What the pictures of a shown run cost the core: the adapter's whole picture drawn, and the rows
// a frame changed found, on the game's screen of 80 × 100 cells with random contents.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "pc/renderer.h"

namespace {

constexpr std::uint8_t kTextMode = pc::mode_control::kHighResText |
                                   pc::mode_control::kVideoEnable | pc::mode_control::kBlinkEnable;

pc::VideoState randomScreen() {
    pc::VideoState s;
    s.crtc = {113, 80, 90, 10, 127, 6, 100, 112, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    s.modeControl = kTextMode;
    std::mt19937 random(5);
    for (auto& byte : s.memory) byte = static_cast<std::uint8_t>(random());
    return s;
}

void RenderWholePicture(benchmark::State& state) {
    const pc::VideoState screen = randomScreen();
    const pc::PictureSize size = pc::pictureSize(screen);
    std::vector<std::uint32_t> dots(static_cast<std::size_t>(size.width) * size.height);
    for (auto _ : state) {
        pc::renderLines(screen, 0, {0, size.height}, dots.data(), size.width);
        benchmark::DoNotOptimize(dots.data());
    }
    state.counters["dots_per_s"] = benchmark::Counter(
        static_cast<double>(dots.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(RenderWholePicture);

// A frame of play: a few cells changed, as a moving shape changes them.
void ChangedLinesOfAFrame(benchmark::State& state) {
    const pc::VideoState before = randomScreen();
    pc::VideoState after = before;
    for (const int cell : {80 * 10 + 4, 80 * 11 + 4, 80 * 60 + 40, 80 * 97 + 70})
        after.memory[static_cast<std::size_t>(2 * cell)] ^= 0xFF;
    for (auto _ : state) benchmark::DoNotOptimize(pc::changedLines(before, 0, after, 1));
}
BENCHMARK(ChangedLinesOfAFrame);

}  // namespace
