#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// A new ship flies in from six pieces: during play (enemies keep moving) and in the warp round.

// The ship assembled at (38, 92), with its rising sweep; keys act every tenth step.
void shipArrival(Context& ctx);
// The warp round's arrival: no keys, then a walk to warpStartX.
void warpShipArrival(Context& ctx);

}  // namespace vortane
