#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The old run time's generator, never seeded: every run draws the same sequence.
std::uint16_t nextRandom(Context& ctx);
// 0..n-1; n = 0 raises run-time error 04 (and gives 0 when no report is set up).
std::uint16_t randomBelow(Context& ctx, std::uint16_t n);

}  // namespace vortane
