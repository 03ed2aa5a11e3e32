// How fast the speaker's sound is made, in samples a second, for a steady tone of each kind and
// for effects of short retuned tones with silences between them; each iteration renders one
// second of sound in chunks of a frame, as the window and the WAV writer render it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "pc/speaker_synth.h"

namespace {

constexpr pc::Ticks kFrameTicks = pc::kTicksPerSecond / 60;

// Renders `seconds` of sound in frames, handing each frame its events from `eventsAt`.
template <typename Events>
void renderSeconds(benchmark::State& state, Events eventsAt) {
    pc::SpeakerSynth synth;
    std::vector<std::int16_t> samples;
    pc::Ticks t = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            eventsAt(synth, t);
            t += kFrameTicks;
            samples.clear();
            synth.renderUntil(t, samples);
            benchmark::DoNotOptimize(samples.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(synth.samplesRendered()));
}

// range(0): the divisor, or 0 for the speaker off.
void SteadyTone(benchmark::State& state) {
    const auto divisor = static_cast<std::uint32_t>(state.range(0));
    renderSeconds(state, [divisor](pc::SpeakerSynth& synth, pc::Ticks t) {
        if (t == 0) synth.addEvent({0, divisor == 0 ? 1193 : divisor, divisor != 0, divisor != 0});
    });
}
BENCHMARK(SteadyTone)
    ->ArgName("divisor")
    ->Arg(0)       // off: silence
    ->Arg(36)      // 33 kHz, the game's mute: silence
    ->Arg(119)     // 10 kHz
    ->Arg(1193)    // 1 kHz
    ->Arg(5966)    // 200 Hz
    ->Arg(65535);  // 18 Hz

// A sweep retuned every millisecond for a fifth of a second, then a fifth of silence.
void Effects(benchmark::State& state) {
    renderSeconds(state, [](pc::SpeakerSynth& synth, pc::Ticks t) {
        for (pc::Ticks at = t; at < t + kFrameTicks; at += pc::kTicksPerSecond / 1000) {
            const pc::Ticks inPeriod = at % (pc::kTicksPerSecond * 2 / 5);
            const bool on = inPeriod < pc::kTicksPerSecond / 5;
            const auto divisor = static_cast<std::uint32_t>(600 + inPeriod / 1000);
            synth.addEvent({at, divisor, on, on});
        }
    });
}
BENCHMARK(Effects);

}  // namespace
