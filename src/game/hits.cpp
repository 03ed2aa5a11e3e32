#include "game/hits.h"

#include "state/context.h"

namespace vortane {

bool enemyStruck(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
    return true;
}

void killEnemy(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

}  // namespace vortane
