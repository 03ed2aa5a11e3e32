#include "game/enemy_turn.h"

#include "enemies/formation.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

void moveEnemyInTurn(Context& ctx) {
    if (ctx.image.get(var::enemyCount) == 0) return;
    moveEnemy(ctx, ctx.image.get(var::enemyCursor));
    // The step may have removed the enemy, even the last one: the cursor goes round what is
    // left, and with nothing left it rests at 0 instead of dividing by zero.
    const std::uint8_t count = ctx.image.get(var::enemyCount);
    const int next = ctx.image.get(var::enemyCursor) + 1;
    ctx.image.set(var::enemyCursor, static_cast<std::uint8_t>(count == 0 ? 0 : next % count));
}

}  // namespace vortane
