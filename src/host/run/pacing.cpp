#include "host/run/pacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/cli/options.h"

namespace host {

void Pacer::start(pc::Ticks at) {
    baseTicks_ = at;
    baseWall_us_ = clock_.now_us();
}

void Pacer::setSpeed(double speed) {
    // Within the range --speed allows (a NaN at its slowest), so that every mapping stays finite.
    speed = speed > kSlowestSpeed ? std::min(speed, kFastestSpeed) : kSlowestSpeed;
    if (speed == speed_) return;
    const std::int64_t now_us = clock_.now_us();
    baseTicks_ = ticksAt(now_us);
    baseWall_us_ = now_us;
    speed_ = speed;
}

// At speed 1 the division and the product are exact, so the mapping is the wall clock's own.
std::int64_t Pacer::wallFor(pc::Ticks at) const {
    // Signed, so that a moment before the base maps to a wall time before it.
    const double sinceBase_s = at >= baseTicks_ ? pc::ticksToSeconds(at - baseTicks_)
                                                : -pc::ticksToSeconds(baseTicks_ - at);
    return baseWall_us_ + std::llround(sinceBase_s / speed_ * 1e6);
}

pc::Ticks Pacer::ticksAt(std::int64_t wall_us) const {
    if (wall_us <= baseWall_us_) return baseTicks_;
    return baseTicks_ +
           pc::secondsToTicks(static_cast<double>(wall_us - baseWall_us_) / 1e6 * speed_);
}

void Pacer::follow(pc::Ticks at) {
    if (const std::optional<std::int64_t> due_us = waitFor(at)) clock_.sleepUntil(*due_us);
}

std::optional<std::int64_t> Pacer::waitFor(pc::Ticks at, std::int64_t shortest_us) {
    const std::int64_t due_us = wallFor(at);
    const std::int64_t now_us = clock_.now_us();
    const std::int64_t ahead_us = due_us - now_us;
    if (ahead_us >= shortest_us) {
        ++sleeps_;
        return due_us;
    }
    largestLag_us_ = std::max(largestLag_us_, -ahead_us);
    if (-ahead_us > kStall_us) {
        ++rebases_;
        baseTicks_ = at;
        baseWall_us_ = now_us;
    }
    return std::nullopt;
}

int wholeMilliseconds(std::int64_t wait_us) {
    if (wait_us <= 0) return 0;
    const std::int64_t rounded_ms = (wait_us + 500) / 1000;
    return static_cast<int>(std::min<std::int64_t>(rounded_ms, std::numeric_limits<int>::max()));
}

}  // namespace host
