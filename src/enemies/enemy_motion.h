#pragma once

#include <cstdint>
#include <optional>

#include "state/records.h"

namespace vortane {

struct Context;

// A position moved by a speed or table value: the sum is made in 16 bits and kept to its low
// byte, so positions wrap at 8 bits.
constexpr std::uint8_t movedBy(std::uint8_t position, int delta) {
    return static_cast<std::uint8_t>(position + delta);
}

// A random unit step: +1 when a draw of randomBelow(2) equals `forward`, else -1.
std::int16_t randomDirection(Context& ctx, std::uint16_t forward);

// Whether the enemy table is full, so that a spawn is ignored.
bool enemyTableFull(const Context& ctx);

// The start of a spawn at (x, y): the record after the live ones, its position and its drawn
// position set to (x, y); nothing when the table is full.
std::optional<EnemyRecord> newEnemyAt(Context& ctx, std::uint8_t x, std::uint8_t y);
// The start of a spawn that sets out on a diagonal: as newEnemyAt, then the column step and the
// row step, in that order, by randomDirection(forward).
std::optional<EnemyRecord> newEnemyOnDiagonal(Context& ctx, std::uint8_t x, std::uint8_t y,
                                              std::uint16_t forward);
// The end of a spawn: the new record joins the live ones.
void countNewEnemy(Context& ctx);

}  // namespace vortane
