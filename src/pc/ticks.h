#pragma once

#include <cstdint>

namespace pc {

// The PC's one clock counts ticks of its 14.31818 MHz master oscillator: a CGA character clock is
// 8 ticks, a PIT clock 12 ticks, a scan line 912 ticks.
using Ticks = std::uint64_t;

inline constexpr double kMasterClock_hz = 14318180.0;
inline constexpr Ticks kTicksPerSecond = 14318180;
static_assert(static_cast<double>(kTicksPerSecond) == kMasterClock_hz);
inline constexpr Ticks kTicksPerCharClock = 8;
inline constexpr Ticks kTicksPerPitClock = 12;
inline constexpr Ticks kTicksPerTimerTick = 65536 * kTicksPerPitClock;
inline constexpr Ticks kNever = UINT64_MAX;

constexpr double ticksToSeconds(Ticks t) {
    return static_cast<double>(t) / kMasterClock_hz;
}
constexpr double ticksToMilliseconds(Ticks t) {
    return ticksToSeconds(t) * 1000.0;
}

// Rounds to the nearest tick, so that a time printed in milliseconds with six decimals reads back
// as the same tick.
Ticks millisecondsToTicks(double ms);
Ticks secondsToTicks(double s);

}  // namespace pc
