#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "pc/speaker_event.h"
#include "pc/ticks.h"

namespace pc {

inline constexpr std::uint32_t kSampleRate_hz = 48000;

// How many samples lie before `t`: sample n sounds at n / 48000 s. Exact, so a run of any length
// keeps sound and virtual time in step.
std::uint64_t samplesBefore(Ticks t);

// Turns the speaker's events into 48 kHz mono samples: a band-limited square wave while the
// speaker sounds, silence otherwise, through a DC-blocking high-pass filter.
//
// The tone follows PIT channel 2 in mode 3: its counter runs while the timer gate is set and
// starts a fresh cycle when the gate goes on; a new divisor takes effect when the current cycle
// ends, so the phase carries on across a retune. The wave swings evenly about zero, so starting
// and stopping it leaves no offset behind; a tone above half the sample rate has nothing the
// output can carry but its average, so it is silence (this is how the game mutes itself).
//
// Output is streamable: rendering in chunks yields exactly the samples of one long render. Every
// sample depends only on events before its own moment, so the band-limiting costs a fixed delay
// of half the kernel (about a third of a millisecond).
//
// The work goes where the wave changes: each step of the wave adds its band-limited rise to the
// kernel's length of samples ahead, and a sample costs one step of the filter, less where no step
// is pending; once the filter has come to rest, silence costs nothing a sample.
class SpeakerSynth {
  public:
    // The square wave's swing as a fraction of full scale; at the default, a tone's peaks
    // (with the band limit's overshoot) come to about 40 % of full scale.
    static constexpr double kDefaultVolume = 0.32;

    // Events come in time order; one earlier than what is already rendered takes effect at the
    // rendered moment.
    void addEvent(const SpeakerEvent& event);
    // Appends every sample not yet rendered whose moment is before `t`.
    void renderUntil(Ticks t, std::vector<std::int16_t>& out);

    void setVolume(double volume);  // 0..1
    double volume() const { return volume_; }
    std::uint64_t samplesRendered() const { return emitted_; }

    static constexpr int kKernelTaps = 32;

  private:
    void runWaveUntil(Ticks limit, bool inclusive, std::int16_t*& out);
    void apply(const SpeakerEvent& event, std::int16_t*& out);
    void setLevel(Ticks at, int level, std::int16_t*& out);
    int levelNow() const;
    void emitBefore(std::uint64_t sample, std::int16_t*& out);
    void makeRoomForStep();

    std::deque<SpeakerEvent> queue_;
    Ticks lastEventAt_ = 0;
    Ticks renderedUntil_ = 0;

    // PIT channel 2 and the port 61h bits.
    bool gate_ = false;
    bool data_ = false;
    bool outputHigh_ = true;
    std::uint32_t cycleDivisor_ = 65536;   // the count of the cycle under way
    std::uint32_t reloadDivisor_ = 65536;  // what the next cycle loads
    Ticks nextToggle_ = 0;                 // next change of the counter's output, while gated
    int level_ = 0;                        // -1, 0 or +1

    // Band-limited steps are added here as their rise within each sample: pending_[i] holds that
    // of sample pendingBase_ + i, from the next to go out until pendingEnd_, after which no step
    // has any; the filter integrates them as the samples go out. Samples gone out are cleared
    // only when a step needs their room.
    static constexpr std::size_t kPendingSize = 4 * kKernelTaps;
    std::array<double, kPendingSize> pending_{};
    std::uint64_t pendingBase_ = 0;
    std::uint64_t pendingEnd_ = 0;
    std::uint64_t emitted_ = 0;
    double filtered_ = 0.0;
    double volume_ = kDefaultVolume;
};

}  // namespace pc
