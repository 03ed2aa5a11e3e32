#include "enemies/formation.h"

#include "enemies/enemy_types.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

void placeFormation(Context& ctx) {
    // A new formation's move cycle starts at its first enemy: the cursor the last round left
    // may lie past this formation's count, and the cycle wraps only where the two meet.
    ctx.image.set(var::enemyCursor, 0);
    if (const EnemyType* type = enemyTypeFor(ctx.image.get(var::roundType))) type->place(ctx);
}

void moveEnemy(Context& ctx, std::uint8_t i) {
    if (const EnemyType* type = enemyTypeFor(ctx.image.get(var::roundType))) type->move(ctx, i);
}

void hitEnemy(Context& ctx, std::uint8_t i) {
    if (const EnemyType* type = enemyTypeFor(ctx.image.get(var::roundType))) type->hit(ctx, i);
}

}  // namespace vortane
