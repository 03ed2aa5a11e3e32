#include "host/present/sound_queue_level.h"

#include <algorithm>

namespace host {

void SoundQueueLevel::fit(std::size_t queued, std::vector<std::int16_t>& chunk) {
    const std::size_t total = queued + chunk.size();
    if (queued < kFloor && total < kTarget) {
        chunk.insert(chunk.begin(), kTarget - total, lastSample_);
    } else if (total > kCeiling) {
        const std::size_t drop = std::min(chunk.size(), total - kTarget);
        chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    if (!chunk.empty()) lastSample_ = chunk.back();
}

}  // namespace host
