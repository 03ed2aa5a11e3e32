#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Removing a destroyed enemy from the dense table.

// Copies the last live record over record i (all 10 bytes, also when i is the last).
void fillGapWithLastEnemy(Context& ctx, std::uint8_t i);

// Fills the gap with the last record while other enemies are live; removing the last one ends
// the round instead.
void fillGapOrEndRound(Context& ctx, std::uint8_t i);

// The common end of a removal: one enemy fewer, the move cursor kept inside the shorter table,
// killLock set, and the type's points (hundreds) added to the score and shown.
void endEnemyRemoval(Context& ctx, std::int16_t points);

// The steps of that end, for the removal that orders them differently.
void dropEnemyCount(Context& ctx);
void releaseEnemyCursor(Context& ctx);  // cursor back to 0 past the end; killLock := 1
void scoreEnemy(Context& ctx, std::int16_t points);

}  // namespace vortane
