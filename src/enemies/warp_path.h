#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The warp round's path: two walls with an eight-column corridor.

// Draws the path and places the ship at its foot.
void buildWarpPath(Context& ctx);

}  // namespace vortane
