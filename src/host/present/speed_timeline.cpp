#include "host/present/speed_timeline.h"

#include <cmath>

namespace host {

void SpeedTimeline::setSpeed(double speed, pc::Ticks from) {
    if (!(speed > 0.0) || !std::isfinite(speed) || speed == speed_) return;
    if (from < virtualBase_) from = virtualBase_;
    base_ = at(from);
    virtualBase_ = from;
    speed_ = speed;
}

pc::Ticks SpeedTimeline::at(pc::Ticks virtualAt) const {
    if (virtualAt <= virtualBase_) return base_;
    const pc::Ticks since = virtualAt - virtualBase_;
    const pc::Ticks room = pc::kNever - base_;
    // At speed 1 the mapping is a plain offset: no rounding, so every moment keeps its tick.
    if (speed_ == 1.0) return since < room ? base_ + since : pc::kNever;
    // To the nearest tick for any run shorter than about 20 years (2^53 ticks).
    const double stretched = std::round(static_cast<double>(since) / speed_);
    if (stretched >= 0x1p64) return pc::kNever;
    const auto ticks = static_cast<pc::Ticks>(stretched);
    return ticks < room ? base_ + ticks : pc::kNever;
}

}  // namespace host
