#include "host/present/speaker_at_speed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr std::uint32_t kKilohertz = 1193;  // 1000.15 Hz
constexpr std::size_t kSamplesPerMs = pc::kSampleRate_hz / 1000;

pc::Ticks ms(double milliseconds) {
    return pc::millisecondsToTicks(milliseconds);
}
pc::SpeakerEvent tone(pc::Ticks at) {
    return {at, kKilohertz, true, true};
}
pc::SpeakerEvent off(pc::Ticks at) {
    return {at, kKilohertz, false, false};
}

// The plain synthesiser's samples of `events`, rendered up to `until`.
Samples synthesised(const std::vector<pc::SpeakerEvent>& events, pc::Ticks until) {
    pc::SpeakerSynth synth;
    for (const pc::SpeakerEvent& e : events) synth.addEvent(e);
    Samples out;
    synth.renderUntil(until, out);
    return out;
}

// A tone's frequency and length, from its first to its last full swing: a cycle counts where the
// wave rises from below -kSwing to above +kSwing, so that the ringing of the band limit at the
// tone's ends (a tenth of its height) counts for nothing.
struct Heard {
    int cycles = 0;
    double frequency_hz = 0;
    double length_ms = 0;
};

Heard heard(const Samples& s) {
    constexpr int kSwing = 3000;  // the tone swings about 10000 either way
    std::vector<std::size_t> rises;
    bool low = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] < -kSwing) low = true;
        if (low && s[i] > kSwing) {
            rises.push_back(i);
            low = false;
        }
    }
    Heard h;
    if (rises.size() < 2) return h;
    h.cycles = static_cast<int>(rises.size()) - 1;
    const double span_s = static_cast<double>(rises.back() - rises.front()) / pc::kSampleRate_hz;
    h.frequency_hz = h.cycles / span_s;
    h.length_ms = span_s * 1000;
    return h;
}

// At speed 1, and with a speed set to 1 on the way, the samples are the synthesiser's own, however
// they are rendered in chunks.
TEST(SpeakerAtSpeed, AtSpeedOneTheSamplesAreTheSynthesisersOwn) {
    const std::vector<pc::SpeakerEvent> events = {
        tone(ms(3)), {ms(20), 600, true, true}, off(ms(41.3)), tone(ms(55))};
    SpeakerAtSpeed speaker;
    Samples out;
    speaker.setSpeed(1);
    for (const pc::SpeakerEvent& e : events) {
        speaker.renderUntil(e.at, out);
        speaker.addEvent(e);
        speaker.setSpeed(1);
    }
    speaker.renderUntil(ms(80), out);
    EXPECT_EQ(out, synthesised(events, ms(80)));
}

// A 1 kHz tone held 100 ms at half speed sounds as the same tone held 200 ms, sample for sample:
// the events are stretched, not the samples.
TEST(SpeakerAtSpeed, SlowerTheTonesKeepTheirPitchAndLastLonger) {
    const struct {
        double speed;
        pc::Ticks stretch;  // 1 / speed
        double heard_ms;
    } cases[] = {{1, 1, 100}, {0.5, 2, 200}, {0.25, 4, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        SpeakerAtSpeed speaker;
        speaker.setSpeed(c.speed);
        speaker.addEvent(tone(ms(10)));
        speaker.addEvent(off(ms(110)));
        Samples out;
        speaker.renderUntil(ms(150), out);
        EXPECT_EQ(out, synthesised({tone(ms(10) * c.stretch), off(ms(110) * c.stretch)},
                                   ms(150) * c.stretch));
        EXPECT_EQ(out.size(), 150 * c.stretch * kSamplesPerMs);
        const Heard h = heard(out);
        EXPECT_NEAR(h.frequency_hz, 1000.15, 0.5);
        EXPECT_NEAR(h.length_ms, c.heard_ms, 1.5);
        EXPECT_NEAR(h.cycles, c.heard_ms, 1);  // a cycle a millisecond
    }
}

// Faster than 1 the speaker is silent from the change on (the tone's end decays as when a program
// stops it), the samples still coming at the wall clock's pace; what the speaker did meanwhile
// sounds once the speed is back.
TEST(SpeakerAtSpeed, FasterItIsSilentAndWhatTheSpeakerDidSoundsOnceBackAtOne) {
    SpeakerAtSpeed speaker;
    speaker.addEvent(tone(ms(0)));
    Samples out;
    speaker.renderUntil(ms(50), out);
    ASSERT_EQ(out.size(), 50 * kSamplesPerMs);
    speaker.setSpeed(4);
    speaker.addEvent(off(ms(100)));
    speaker.addEvent(tone(ms(300)));
    speaker.renderUntil(ms(850), out);  // 800 ms of virtual time in 200 ms
    ASSERT_EQ(out.size(), 250 * kSamplesPerMs);
    const Samples fast(out.begin() + 50 * kSamplesPerMs, out.end());
    EXPECT_EQ(heard(fast).cycles, 0);
    EXPECT_TRUE(std::all_of(fast.begin() + 100 * kSamplesPerMs, fast.end(),
                            [](std::int16_t v) { return v == 0; }));

    speaker.setSpeed(1);  // the tone begun at 300 ms sounds from here, until 900 ms
    speaker.addEvent(off(ms(900)));
    Samples after;
    speaker.renderUntil(ms(950), after);
    EXPECT_EQ(after.size(), 100 * kSamplesPerMs);
    EXPECT_NEAR(heard(after).frequency_hz, 1000.15, 0.5);
    EXPECT_NEAR(heard(after).length_ms, 50, 1.5);
}

// A change of speed mid-tone goes on with the same tone, without a break: at half speed the rest
// of it lasts twice as long. (Moments in whole 50 ms, which are whole ticks.)
TEST(SpeakerAtSpeed, AChangeMidToneKeepsTheToneGoing) {
    SpeakerAtSpeed speaker;
    speaker.addEvent(tone(ms(0)));
    Samples out;
    speaker.renderUntil(ms(50), out);
    speaker.setSpeed(0.5);
    speaker.addEvent(off(ms(100)));
    speaker.renderUntil(ms(150), out);
    EXPECT_EQ(out.size(), (50 + 2 * 100) * kSamplesPerMs);
    const Heard h = heard(out);
    EXPECT_NEAR(h.frequency_hz, 1000.15, 0.5);
    EXPECT_NEAR(h.length_ms, 50 + 2 * 50, 1.5);
    // The same samples as the synthesiser's of the tone held 150 ms.
    EXPECT_EQ(out, synthesised({tone(ms(0)), off(ms(150))}, ms(250)));
}

// What is ahead of the wall clock's present is counted on the stretched time: at half speed, 50 ms
// of virtual time ahead are 100 ms of samples.
TEST(SpeakerAtSpeed, SamplesAheadAreCountedOnTheStretchedTime) {
    SpeakerAtSpeed speaker;
    speaker.setSpeed(0.5);
    Samples out;
    speaker.renderUntil(ms(100), out);
    EXPECT_EQ(speaker.samplesRendered(), 200 * kSamplesPerMs);
    EXPECT_EQ(speaker.samplesAheadOf(ms(50)), 100 * kSamplesPerMs);
    EXPECT_EQ(speaker.samplesAheadOf(ms(100)), 0u);
}

}  // namespace
}  // namespace host
