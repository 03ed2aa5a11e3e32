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

}  // namespace vortane
