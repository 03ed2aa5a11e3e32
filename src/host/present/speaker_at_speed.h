#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/present/speed_timeline.h"
#include "pc/speaker_event.h"
#include "pc/speaker_synth.h"

namespace host {

// The speaker's sound for an output that plays it as the wall clock goes, at any speed of the
// run: the shared synthesiser, given the speaker's events on a SpeedTimeline. Up to speed 1 each
// event sounds at its moment on that timeline, so that slower than 1 the tones keep their pitch
// and last longer; faster, the speaker is silent (its data bit off, as a program silences it),
// the output still getting samples at the wall clock's pace, and what the speaker does is kept
// for when the speed comes down again. At speed 1 throughout, the samples are exactly the
// synthesiser's own for the same events.
class SpeakerAtSpeed {
  public:
    // From the latest virtual moment this has been given (by an event or a render) on. A speed
    // that is not a positive number changes nothing.
    void setSpeed(double speed);
    double speed() const { return timeline_.speed(); }

    // In time order, as for the synthesiser.
    void addEvent(const pc::SpeakerEvent& event);
    // Appends the samples of everything before virtual moment `at` not yet rendered.
    void renderUntil(pc::Ticks at, std::vector<std::int16_t>& out);
    // How many of the samples rendered sound after virtual moment `dueNow`.
    std::size_t samplesAheadOf(pc::Ticks dueNow) const;

    void setVolume(double volume) { synth_.setVolume(volume); }  // 0..1
    std::uint64_t samplesRendered() const { return synth_.samplesRendered(); }

  private:
    bool audible() const { return timeline_.speed() <= 1.0; }
    void sound(pc::SpeakerEvent event);

    pc::SpeakerSynth synth_;
    SpeedTimeline timeline_;
    pc::Ticks latest_ = 0;
    pc::SpeakerEvent state_;  // the speaker's latest event
};

}  // namespace host
