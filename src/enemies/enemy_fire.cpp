#include "enemies/enemy_fire.h"

#include "state/context.h"

namespace vortane {

void dropEnemyShot(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx, std::int16_t dy,
                   std::uint8_t colour) {
    (void)x;
    (void)y;
    (void)dx;
    (void)dy;
    (void)colour;
    (void)ctx;
}

std::uint16_t enemyShotLimit(Context& ctx) {
    (void)ctx;
    return 0;
}

bool enemyShotChance(Context& ctx) {
    (void)ctx;
    return true;
}

void removeEnemyShot(Context& ctx) {
    (void)ctx;
}

void moveNextEnemyShot(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
