#include "enemies/round_table.h"

#include "state/context.h"

namespace vortane {

void setUpRound(Context& ctx, std::uint8_t round) {
    (void)round;
    (void)ctx;
}

void pointEnemyIcons(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
