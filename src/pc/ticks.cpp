/*
 * Turns times into whole ticks through one rounding; zero and negative times give 0.
 */
#include "pc/ticks.h"

#include <cmath>

namespace pc {

Ticks millisecondsToTicks(double ms) {
    return ms <= 0 ? 0 : static_cast<Ticks>(std::llround(ms * kMasterClock_hz / 1000.0));
}

Ticks secondsToTicks(double s) {
    return millisecondsToTicks(s * 1000.0);
}

}  // namespace pc
