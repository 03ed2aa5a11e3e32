#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// One iteration of the counted inner loop costs this many master-oscillator ticks. A calibration
// pass of 110 iterations then fits about 7149 times into one timer tick, and a delay unit of
// twice that many iterations lasts 2/110 of a tick to within 0.01 %.
inline constexpr std::uint32_t kInnerLoopPassTicks = 1;

// The counted loop of calibration and delays; a count of 0 runs 65536 times.
void innerLoop(Context& ctx, std::uint16_t count);

void calibrateDelay(Context& ctx);
void calibratedDelay(Context& ctx, std::uint16_t units);

}  // namespace vortane
