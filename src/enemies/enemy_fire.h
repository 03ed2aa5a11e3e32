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
// The aimed shot of an enemy drawn at (x, y): from (x + 3, y + 3), two rows a move, drifting a
// column a move toward the ship's side, straight down when x + `centre` is the ship's column.
void dropAimedShot(Context& ctx, std::uint8_t x, std::uint8_t y, std::uint8_t centre);
// The shot of an enemy drawn at (x, y) from the row below its hit box, two rows a move and `dx`
// columns.
void dropShotBelowHitBox(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx);
// Removes the shot at enemyShotCursor.
void removeEnemyShot(Context& ctx);
// Moves one enemy shot; no tone.
void moveNextEnemyShot(Context& ctx);

}  // namespace vortane
