#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Which enemy the bullet struck, and the hit handed to the enemy's type.

// The bullet lies inside enemy i's hit box and killLock is clear.
bool enemyStruck(Context& ctx, std::uint8_t i);
// Counts a hit and runs the type's hit operation.
void killEnemy(Context& ctx, std::uint8_t i);

}  // namespace vortane
