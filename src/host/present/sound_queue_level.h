#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/speaker_synth.h"

namespace host {

// Keeps the samples waiting for the sound device between a floor and a ceiling, so that the
// speaker is heard about kTarget after the virtual moment it sounds, whatever the machine's
// hiccups and however the device's clock drifts from the wall clock.
//  - Below the floor (at the start, after a stall) the device is about to run dry: the chunk is
//    preceded by the last sample sent, held, up to the target (a held level does not click).
//  - Over the ceiling: the oldest samples of the chunk are dropped, down to the target.
class SoundQueueLevel {
  public:
    static constexpr std::size_t kSamplesPerMillisecond = pc::kSampleRate_hz / 1000;
    static constexpr std::size_t kFloor = 4 * kSamplesPerMillisecond;
    static constexpr std::size_t kTarget = 15 * kSamplesPerMillisecond;
    static constexpr std::size_t kCeiling = 30 * kSamplesPerMillisecond;

    // `queued` samples wait in the device; `chunk` is about to join them.
    void fit(std::size_t queued, std::vector<std::int16_t>& chunk);

  private:
    std::int16_t lastSample_ = 0;
};

}  // namespace host
