#include "enemies/formation.h"

#include "enemies/enemy_types.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

void placeFormation(Context& ctx) {
    if (const EnemyType* type = enemyTypeFor(ctx.image.get(var::roundType))) type->place(ctx);
}

void moveEnemy(Context& ctx, std::uint8_t i) {
    if (const EnemyType* type = enemyTypeFor(ctx.image.get(var::roundType))) type->move(ctx, i);
}

void hitEnemy(Context& ctx, std::uint8_t i) {
    if (const EnemyType* type = enemyTypeFor(ctx.image.get(var::roundType))) type->hit(ctx, i);
}

}  // namespace vortane
