#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/speaker_synth.h"

namespace host {

// Keeps the samples waiting for the sound device between a floor and a ceiling, so that the
// speaker is heard about target() after the virtual moment it sounds, whatever the machine's
// hiccups and however the device's clock drifts from the wall clock. Samples given ahead of their
// moment (the machine runs ahead of the wall clock up to the next frame) wait in the queue that
// much longer: the level counts only what of the queue is due by the wall clock's present.
//  - Below the floor (at the start, after a stall) the device is about to run dry: the chunk is
//    preceded by the last sample sent, held, up to the target (a held level does not click).
//  - Over the ceiling: the oldest samples of the chunk are dropped, down to the target.
// The device takes its samples a block at a time, which can leave its queue a block short at
// once: the target keeps that much above the floor, and more for the wait between two feeds.
class SoundQueueLevel {
  public:
    static constexpr std::size_t kSamplesPerMillisecond = pc::kSampleRate_hz / 1000;
    static constexpr std::size_t kFloor = 4 * kSamplesPerMillisecond;

    // `block`: the samples the device takes from its queue at a time.
    explicit SoundQueueLevel(std::size_t block = 0);

    std::size_t target() const { return target_; }
    std::size_t ceiling() const { return 2 * target_; }

    // `queued` samples wait in the device; `chunk` is about to join them, its last `ahead`
    // samples ahead of their moment.
    void fit(std::size_t queued, std::vector<std::int16_t>& chunk, std::size_t ahead = 0);
    // How many of the first `rendered` samples sound after virtual moment `dueNow`: those of a
    // chunk that ends there which are ahead of their moment.
    static std::size_t aheadOf(std::uint64_t rendered, pc::Ticks dueNow);
    // How long `queued` samples last before the device, taking its next block, would be left
    // below the floor, in microseconds.
    std::int64_t lasts_us(std::size_t queued) const;

  private:
    std::size_t block_;
    std::size_t target_;
    std::int16_t lastSample_ = 0;
};

}  // namespace host
