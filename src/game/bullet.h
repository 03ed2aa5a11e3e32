#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The player's one bullet.

// Starts a bullet two rows above the ship.
void fireBullet(Context& ctx);
// Moves the bullet one row up and tests what it touches.
void advanceBullet(Context& ctx);

}  // namespace vortane
