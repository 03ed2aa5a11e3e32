/*
 * Corrects each chunk just before it joins the device's queue, padding its front or cutting it.
 * The constructor fixes the target from the block size, and fit carries the last sample from one
 * chunk to the next.
 */
#include "host/present/sound_queue_level.h"

#include <algorithm>

namespace host {

namespace {

// The least target, and what it keeps above the floor and a block: a frame's wait and more.
constexpr std::size_t kLeastTarget = 15 * SoundQueueLevel::kSamplesPerMillisecond;
constexpr std::size_t kMargin = 6 * SoundQueueLevel::kSamplesPerMillisecond;

}  // namespace

// Floor and margin make 10 ms, so a block of up to 5 ms leaves the target at 15 ms; a 10 ms block
// raises it to 20 ms.
SoundQueueLevel::SoundQueueLevel(std::size_t block)
    : block_(block), target_(std::max(kLeastTarget, kFloor + block + kMargin)) {}

void SoundQueueLevel::fit(std::size_t queued, std::vector<std::int16_t>& chunk, std::size_t ahead) {
    const std::size_t total = queued + chunk.size();
    const std::size_t due = total - std::min(ahead, total);
    if (queued < kFloor && due < target_) {
        chunk.insert(chunk.begin(), target_ - due, lastSample_);
    } else if (due > ceiling()) {
        // Only the chunk can be cut, as the queued samples are already with the device, so the
        // level may stay above the target.
        const std::size_t drop = std::min(chunk.size(), due - target_);
        chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    if (!chunk.empty()) lastSample_ = chunk.back();
}

std::size_t SoundQueueLevel::aheadOf(std::uint64_t rendered, pc::Ticks dueNow) {
    const std::uint64_t due = pc::samplesBefore(dueNow);
    return static_cast<std::size_t>(rendered > due ? rendered - due : 0);
}

std::int64_t SoundQueueLevel::lasts_us(std::size_t queued) const {
    const std::size_t low = kFloor + block_;
    if (queued <= low) return 0;
    return static_cast<std::int64_t>((queued - low) * 1000 / kSamplesPerMillisecond);
}

}  // namespace host
