/*
 * Feeds timed speaker events to the synthesizer and measures the 16-bit samples it makes. Events
 * carry a moment in clock ticks, a divisor and the gate and data bits, and are added before the
 * time they affect is rendered, except where lateness is itself tested. Most tests render through
 * one helper and then measure a slice by peak, RMS, zero crossings or the strength of one
 * frequency. Slices usually skip the start of a sound, so that the filter's settling does not
 * count. The last tests compare whole outputs, sample by sample or by hash.
 */
#include "pc/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

namespace pc {
namespace {

// Divided by 48000 this is about 298.3 ticks per sample. A tone's frequency is this rate over 12
// times its divisor.
constexpr Ticks kTicksPerSecond = 14318180;
// 2400 samples last exactly this long.
constexpr Ticks kTicksPer2400Samples = 715909;

SpeakerEvent tone(Ticks at, std::uint32_t divisor) {
    return {at, divisor, true, true};
}
SpeakerEvent off(Ticks at, std::uint32_t divisor = 1193) {
    return {at, divisor, false, false};
}

// Uses a new synthesizer for each call, so no filter state or phase carries over between renders.
std::vector<std::int16_t> render(const std::vector<SpeakerEvent>& events, Ticks until) {
    SpeakerSynth synth;
    for (const SpeakerEvent& e : events) synth.addEvent(e);
    std::vector<std::int16_t> out;
    synth.renderUntil(until, out);
    return out;
}

// The caller must keep from + count within the samples, as no bound is checked.
std::vector<std::int16_t> slice(const std::vector<std::int16_t>& s, std::size_t from,
                                std::size_t count) {
    return {s.begin() + from, s.begin() + from + count};
}

double rms(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

int peak(const std::vector<std::int16_t>& s) {
    int m = 0;
    // Widened to int first, since the magnitude of -32768 does not fit 16 bits.
    for (std::int16_t v : s) m = std::max(m, std::abs(int{v}));
    return m;
}

int risingZeroCrossings(const std::vector<std::int16_t>& s) {
    int n = 0;
    // Counts one crossing per cycle, so over one second the count is the frequency in hertz.
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    return n;
}

// Amplitude of one frequency, Hann-windowed so that a strong tone elsewhere does not leak in.
double amplitudeAt(const std::vector<std::int16_t>& s, double frequency_hz) {
    std::complex<double> sum;
    double windowSum = 0.0;
    const double n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto at = static_cast<double>(i);
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * at / n);
        const double angle = -2.0 * std::numbers::pi * frequency_hz * at / kSampleRate_hz;
        sum += w * s[i] * std::polar(1.0, angle);
        windowSum += w;
    }
    // Dividing by the window's sum undoes its attenuation. The factor 2 is there because a real
    // sine puts half its amplitude at the negative frequency.
    return 2.0 * std::abs(sum) / windowSum;
}

TEST(SpeakerSynthTest, SampleCountsFollowTheClockExactly) {
    struct Case {
        Ticks t;
        std::uint64_t samples;
    };
    // Sample n counts once its moment, n * 298.29 ticks, lies strictly before t, so the count is t
    // * 48000 / 14318180 rounded up. At 2400 samples' length exactly, the next sample is not yet
    // included; one tick later it is.
    const Case cases[] = {
        {0, 0},
        {1, 1},    // sample 0 sounds at 0
        {298, 1},  // sample 1 sounds at 298.29 ticks
        {299, 2},
        {kTicksPer2400Samples, 2400},
        {kTicksPer2400Samples + 1, 2401},
        {kTicksPerSecond * 3600 * 10, 48000ull * 3600 * 10},  // ten hours, no drift
    };
    for (const Case& c : cases) EXPECT_EQ(samplesBefore(c.t), c.samples) << "t = " << c.t;

    std::vector<std::int16_t> out;
    SpeakerSynth synth;
    synth.renderUntil(kTicksPerSecond / 2, out);
    EXPECT_EQ(out.size(), 24000u);
    EXPECT_EQ(synth.samplesRendered(), 24000u);
}

TEST(SpeakerSynthTest, ToneHasTheDivisorsFrequency) {
    struct Case {
        std::uint32_t divisor;
        double frequency_hz;
    };
    // For divisor 1193, 14318180 / (12 * 1193) = 1000.15 Hz. The tolerance allows for the
    // whole-number count and for where the slice cuts the first and last cycles.
    for (const Case c : {Case{1193, 1000.15}, Case{5966, 200.0}, Case{298, 4004.0}}) {
        // 1.1 seconds is 52800 samples, exactly enough for the slice below.
        const auto out = render({tone(0, c.divisor)}, kTicksPerSecond * 11 / 10);
        const auto steady = slice(out, 4800, 48000);  // one second after the first 0.1 s
        EXPECT_NEAR(risingZeroCrossings(steady), c.frequency_hz, 1.5) << c.divisor;
    }
}

TEST(SpeakerSynthTest, VolumeSetsThePeakLevel) {
    auto peakAt = [](double volume) {
        SpeakerSynth synth;
        synth.setVolume(volume);
        synth.addEvent(tone(0, 1193));
        std::vector<std::int16_t> out;
        synth.renderUntil(kTicksPerSecond / 2, out);
        return peak(slice(out, 4800, 19200)) / 32767.0;
    };
    const double normal = peakAt(SpeakerSynth::kDefaultVolume);
    EXPECT_GT(normal, 0.36);
    EXPECT_LT(normal, 0.44);
    // The tolerance, about three steps of a 16-bit sample, covers rounding.
    EXPECT_NEAR(peakAt(SpeakerSynth::kDefaultVolume / 2), normal / 2, 1e-4);
    EXPECT_EQ(peakAt(0.0), 0.0);
}

TEST(SpeakerSynthTest, HighToneDoesNotAlias) {
    // 10027 Hz: its 3rd, 5th and 9th harmonics would fold back to 17920, 2133 and 5760 Hz.
    const std::uint32_t divisor = 119;
    const double f = static_cast<double>(kTicksPerSecond) / (12.0 * divisor);
    const auto steady = slice(render({tone(0, divisor)}, kTicksPerSecond * 2), 4800, 48000);
    const double fundamental = amplitudeAt(steady, f);
    // The fundamental of a square wave is 4 / pi times the wave's level.
    EXPECT_GT(fundamental, 0.9 * SpeakerSynth::kDefaultVolume * 32767 * 4 / std::numbers::pi);
    for (int harmonic : {3, 5, 9}) {
        // Distance to the nearest multiple of the sample rate: 9 * 10027 = 90240 Hz lies 5760 Hz
        // below 96000.
        const double folded = std::abs(harmonic * f - 48000.0 * std::round(harmonic * f / 48000));
        EXPECT_LT(amplitudeAt(steady, folded), fundamental * 1e-3) << "harmonic " << harmonic;
    }
}

TEST(SpeakerSynthTest, UltrasonicTonesAreSilent) {
    // Muted sounds: the speaker gated on and off and retuned among tones of 24 kHz and more.
    std::vector<SpeakerEvent> events;
    // About 33, 66, 24.4 and again 33 kHz.
    const std::uint32_t divisors[] = {36, 18, 49, 36};
    for (int i = 0; i < 40; ++i) {
        // Events come 5 ms apart, and the added 7 ticks each time vary the phase at which they
        // strike. The last falls at about 0.195 s, inside the quarter second rendered.
        const Ticks at = i * (kTicksPerSecond / 200) + 7 * i;
        const std::uint32_t divisor = divisors[i % 4];
        events.push_back(i % 3 == 2 ? off(at, divisor) : tone(at, divisor));
    }
    const auto out = render(events, kTicksPerSecond / 4);
    EXPECT_LT(rms(out), 0.5);
    EXPECT_LE(peak(out), 1);
}

TEST(SpeakerSynthTest, MutingASoundingToneSilencesIt) {
    // Just after the first 4800 samples, which therefore hold the tone undisturbed.
    const Ticks muteAt = kTicksPerSecond / 10 + 1234;
    const auto out = render({tone(0, 1193), tone(muteAt, 36)}, kTicksPerSecond);
    EXPECT_GT(rms(slice(out, 0, 4800)), 3000.0);
    EXPECT_LE(peak(slice(out, 24000, 24000)), 1);
}

TEST(SpeakerSynthTest, SpeakerIsSilentUnlessGateAndDataAreBothSet) {
    for (auto [gate, data] : {std::pair{false, false}, {true, false}, {false, true}}) {
        const auto out = render({{0, 1193, gate, data}}, kTicksPerSecond / 10);
        EXPECT_EQ(peak(out), 0) << gate << data;
    }
}

TEST(SpeakerSynthTest, StoppingAToneLeavesNoOffset) {
    // A low tone stopped part-way through its high half.
    const Ticks stopAt = kTicksPerSecond / 5 + 12 * 5966 / 4;
    const auto out = render({tone(0, 5966), off(stopAt)}, kTicksPerSecond);
    // The last 0.2 s, long enough after the stop for a decaying offset to have gone.
    EXPECT_LE(peak(slice(out, 38400, 9600)), 1);
}

TEST(SpeakerSynthTest, RetuneTakesEffectAtTheNextCycle) {
    const Ticks period = 12 * 1193;
    const Ticks cycleStart = 10 * period;
    auto retunedAt = [&](Ticks at) { return render({tone(0, 1193), tone(at, 2000)}, period * 40); };
    // A retune just after a cycle begins and one just before it ends both wait for the same
    // boundary, so the outputs are identical. One tick before cycleStart, the new divisor already
    // applies at cycleStart, a whole period sooner.
    const auto early = retunedAt(cycleStart + 1);
    EXPECT_EQ(early, retunedAt(cycleStart + period - 1));
    // A retune at the very moment a cycle begins waits for the one after.
    EXPECT_EQ(early, retunedAt(cycleStart));
    EXPECT_NE(early, retunedAt(cycleStart - 1));
}

TEST(SpeakerSynthTest, GatingOnStartsAFreshWave) {
    // Starting on a sample's exact moment makes both renders sample the wave at the same phases;
    // otherwise equal waves would still give different samples.
    const Ticks start = 20 * kTicksPer2400Samples;  // exactly 48000 samples in
    const Ticks until = start + kTicksPerSecond / 5;
    const auto fresh = render({tone(0, 1193)}, until - start);
    // An earlier sound, stopped at an arbitrary phase with the data bit left on.
    const auto later =
        render({tone(0, 777), {3000001, 777, false, true}, tone(start, 1193)}, until);
    ASSERT_EQ(later.size(), 48000 + fresh.size());
    EXPECT_EQ(slice(later, 48000, fresh.size()), fresh);
}

TEST(SpeakerSynthTest, ChunkedRenderingEqualsOneRender) {
    // Two events share the moment 900000, so their order counts: the tone must win over the stop
    // before it.
    const std::vector<SpeakerEvent> events = {
        tone(1000, 1193),   tone(400000, 500),    off(900000),
        tone(900000, 3000), tone(1300000, 3001),  {1700000, 3001, true, false},
        tone(1800000, 60),  tone(2100000, 36),    tone(2400000, 1193),
        off(2900000),       tone(3100000, 65536),
    };
    const Ticks until = 4000000;
    const auto whole = render(events, until);

    SpeakerSynth synth;
    std::vector<std::int16_t> chunked;
    std::mt19937 random(7);
    std::size_t next = 0;
    Ticks t = 0;
    while (t < until) {
        // Chunk ends fall at random moments and exactly on events.
        t = std::min(until, t + 1 + random() % 40000);
        // In about a quarter of the rounds, moves the chunk's end to the next event if that lies
        // further on.
        if (next < events.size() && random() % 4 == 0) t = std::max(t, events[next].at);
        while (next < events.size() && events[next].at <= t) synth.addEvent(events[next++]);
        synth.renderUntil(t, chunked);
    }
    EXPECT_EQ(chunked, whole);
}

TEST(SpeakerSynthTest, SamplesStayThoseFirstMade) {
    // Random events: tones, retunes, mutes, silences long enough for the filter to come to rest,
    // events late for what is rendered, volume changes, and chunk ends at random moments. The hash
    // is that of double arithmetic done as written, without fused multiply-adds, as on x86-64.
    std::mt19937_64 random(1);
    // The order of the calls to this function fixes the whole sequence, so adding, removing or
    // moving one changes the events and the hash.
    auto below = [&](std::uint64_t n) { return random() % n; };
    SpeakerSynth synth;
    std::vector<std::int16_t> samples;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    Ticks t = 0;
    for (int i = 0; i < 600; ++i) {
        const Ticks gaps[] = {50, 3000, 100000, 400000, 2000000, 30000000};
        t += below(gaps[below(6)]);
        // Exclusive upper limits: 1 always yields divisor 0, and 65537 allows 65536.
        const std::uint32_t divisors[] = {70000, 60, 8000, 1, 65537};
        const auto divisor = static_cast<std::uint32_t>(below(divisors[below(5)]));
        const bool gate = below(4) != 0;
        const bool data = below(4) != 0;
        // One event in eight is dated up to 1999 ticks back, but never before 0.
        const Ticks at = below(8) == 0 ? t - std::min<Ticks>(t, below(2000)) : t;
        synth.addEvent({at, divisor, gate, data});
        if (below(10) < 4) {
            // Ranges from -0.1 to 1.099, past both 0 and 1.
            if (below(5) == 0) synth.setVolume(static_cast<double>(below(1200)) / 1000.0 - 0.1);
            samples.clear();
            // Rendering may run up to 499999 ticks beyond t, so events added in later rounds can
            // fall in time already rendered.
            synth.renderUntil(t + (below(3) == 0 ? 0 : below(500000)), samples);
            for (const std::int16_t s : samples)
                hash = (hash ^ static_cast<std::uint16_t>(s)) * 1099511628211ull;
        }
    }
    EXPECT_EQ(synth.samplesRendered(), 5269119u);
    EXPECT_EQ(hash, 0x46af3eab0749fc5eull);
}

}  // namespace
}  // namespace pc
