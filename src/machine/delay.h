#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Each pass of the counted inner loop costs this many master-oscillator ticks, so that 110
// passes count about 7149 times in one timer tick and one delay unit of twice that lasts
// 2/110 of a tick to within 0.01 %.
inline constexpr std::uint32_t kInnerLoopPassTicks = 1;

// The counted loop of calibration and delays; a count of 0 runs 65536 times.
void innerLoop(Context& ctx, std::uint16_t count);

void calibrateDelay(Context& ctx);
void calibratedDelay(Context& ctx, std::uint16_t units);

}  // namespace vortane
