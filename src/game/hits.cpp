/*
 * Tests the bullet against an enemy's hit box and passes hits on to the formation. killEnemy
 * checks neither position nor killLock; that is left to its caller.
 */
#include "game/hits.h"

#include "enemies/formation.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

bool enemyStruck(Context& ctx, std::uint8_t i) {
    const LegacyImage& image = ctx.image;
    const EnemyRecord enemy(ctx.image, i);
    // Signed differences keep a bullet left of or above the enemy negative. Both box edges count,
    // so a width of 4 covers 5 columns.
    const auto dx = static_cast<std::int16_t>(image.get(var::bulletX) - enemy.x());
    const auto dy = static_cast<std::int16_t>(image.get(var::bulletY) - enemy.y());
    return dx >= 0 && dx <= image.get(var::hitBoxWidth) && dy >= 0 &&
           dy <= image.get(var::hitBoxHeight) && image.get(var::killLock) == 0;
}

void killEnemy(Context& ctx, std::uint8_t i) {
    ctx.image.set(var::hits, static_cast<std::int16_t>(ctx.image.get(var::hits) + 1));
    hitEnemy(ctx, i);
}

}  // namespace vortane
