/*
 * Starts and ends a spawn for the enemy types: newEnemyAt fills the record just past the live
 * ones, which stays outside the table until countNewEnemy runs.
 */
#include "enemies/enemy_motion.h"

#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

std::int16_t randomDirection(Context& ctx, std::uint16_t forward) {
    return randomBelow(ctx, 2) == forward ? 1 : -1;
}

bool enemyTableFull(const Context& ctx) {
    return ctx.image.get(var::enemyCount) >= EnemyRecord::kCapacity;
}

std::optional<EnemyRecord> newEnemyAt(Context& ctx, std::uint8_t x, std::uint8_t y) {
    if (enemyTableFull(ctx)) return std::nullopt;
    // With five live enemies in records 0..4, the new one is record 5.
    EnemyRecord rec(ctx.image, ctx.image.get(var::enemyCount));
    rec.setX(x);
    rec.setY(y);
    rec.setPrevX(x);
    rec.setPrevY(y);
    return rec;
}

std::optional<EnemyRecord> newEnemyOnDiagonal(Context& ctx, std::uint8_t x, std::uint8_t y,
                                              std::uint16_t forward) {
    std::optional<EnemyRecord> rec = newEnemyAt(ctx, x, y);
    if (rec) {
        // The column step is drawn first; swapping the two would change the course that the same
        // random numbers give.
        rec->setDx(randomDirection(ctx, forward));
        rec->setDy(randomDirection(ctx, forward));
    }
    return rec;
}

void countNewEnemy(Context& ctx) {
    ctx.image.set(var::enemyCount, static_cast<std::uint8_t>(ctx.image.get(var::enemyCount) + 1));
}

}  // namespace vortane
