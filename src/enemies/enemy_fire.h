#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Enemy shots: the firing rule, the queue and its moves.

// Fires one shot if the rules allow.
void dropEnemyShot(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx, std::int16_t dy,
                   std::uint8_t colour);
// The number of live shots above which no shot is fired.
std::uint16_t enemyShotLimit(Context& ctx);
// Whether a permitted shot is fired.
bool enemyShotChance(Context& ctx);
// Removes the shot at enemyShotCursor.
void removeEnemyShot(Context& ctx);
// Moves one enemy shot; no tone.
void moveNextEnemyShot(Context& ctx);

}  // namespace vortane
