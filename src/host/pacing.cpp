/*
 * Keeps virtual time in step with a wall clock. `start` pairs a tick count with a wall time,
 * `wallFor` maps other ticks from that pair, and `follow` sleeps until a moment is due or notes
 * the lag; so `start` comes first.
 */
#include "host/pacing.h"

#include <algorithm>
#include <cmath>

namespace host {

void Pacer::start(pc::Ticks at) {
    baseTicks_ = at;
    baseWall_us_ = clock_.now_us();
}

std::int64_t Pacer::wallFor(pc::Ticks at) const {
    // Signed, so that a moment before the base maps to a wall time before it.
    const double sinceBase_s = at >= baseTicks_ ? pc::ticksToSeconds(at - baseTicks_)
                                                : -pc::ticksToSeconds(baseTicks_ - at);
    return baseWall_us_ + std::llround(sinceBase_s * 1e6);
}

void Pacer::follow(pc::Ticks at) {
    const std::int64_t due_us = wallFor(at);
    const std::int64_t now_us = clock_.now_us();
    const std::int64_t ahead_us = due_us - now_us;
    if (ahead_us >= kShortestSleep_us) {
        ++sleeps_;
        clock_.sleepUntil(due_us);
        return;
    }
    largestLag_us_ = std::max(largestLag_us_, -ahead_us);
    // After a long stall the pair moves to the present, so the lost time is dropped instead of
    // being made up in a rush.
    if (-ahead_us > kStall_us) {
        ++rebases_;
        baseTicks_ = at;
        baseWall_us_ = now_us;
    }
}

}  // namespace host
