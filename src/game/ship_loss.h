#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Loss of a ship: the explosion, self-destruct, and the end of a game without reserve.

// Backspace: outside the warp round, selfDestruct and loseShip.
void requestSelfDestruct(Context& ctx);
// explodeShip, then the next ship unless the game is lost.
void loseShip(Context& ctx);
// The 28-piece explosion played out while the formation moves.
void explodeShip(Context& ctx);

}  // namespace vortane
