#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// F2: the phasor beam to a random enemy.

// Destroys (or hits) a random enemy when a charge is left outside the warp round.
void firePhasor(Context& ctx);

}  // namespace vortane
