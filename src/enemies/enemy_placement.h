#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The three rows that bouncers, divers and wanderers start in: seven at row 15, six at row 25
// between them, seven at row 35; twenty spawns in that order.
void placeInThreeRows(Context& ctx, void (*spawn)(Context&, std::uint8_t x, std::uint8_t y));

}  // namespace vortane
