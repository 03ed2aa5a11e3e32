/*
 * Keeps the enemy table dense after a kill and settles the count, cursor and score. The gap must
 * be filled first, while enemyCount still includes the destroyed enemy; endEnemyRemoval then
 * lowers it.
 */
#include "enemies/enemy_removal.h"

#include "game/scoring.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

void fillGapWithLastEnemy(Context& ctx, std::uint8_t i) {
    // Needs at least one live enemy. With five live, record 4 is the one copied.
    const auto last = static_cast<std::uint8_t>(ctx.image.get(var::enemyCount) - 1);
    moveLastRecordInto(ctx.image, var::enemies.offset, EnemyRecord::kBytes, last, i);
}

void fillGapOrEndRound(Context& ctx, std::uint8_t i) {
    if (ctx.image.get(var::enemyCount) > 1)
        fillGapWithLastEnemy(ctx, i);
    else
        ctx.image.set(var::roundOver, 1);
}

void dropEnemyCount(Context& ctx) {
    ctx.image.set(var::enemyCount, static_cast<std::uint8_t>(ctx.image.get(var::enemyCount) - 1));
}

void releaseEnemyCursor(Context& ctx) {
    // The count is already lowered: with four left, a cursor of 4 lies past record 3 and goes back
    // to 0.
    if (ctx.image.get(var::enemyCursor) == ctx.image.get(var::enemyCount))
        ctx.image.set(var::enemyCursor, 0);
    ctx.image.set(var::killLock, 1);
}

void scoreEnemy(Context& ctx, std::int16_t points) {
    ctx.image.set(var::score, static_cast<std::int16_t>(ctx.image.get(var::score) + points));
    showScore(ctx);
}

void endEnemyRemoval(Context& ctx, std::int16_t points) {
    dropEnemyCount(ctx);
    releaseEnemyCursor(ctx);
    scoreEnemy(ctx, points);
}

}  // namespace vortane
