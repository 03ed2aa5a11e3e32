#include "game/player_ship.h"

#include "state/context.h"

namespace vortane {

void xorShip(Context& ctx, std::uint8_t x, std::uint8_t y) {
    (void)x;
    (void)y;
    (void)ctx;
}

bool shipIntact(Context& ctx, std::uint8_t x, std::uint8_t y) {
    (void)x;
    (void)y;
    (void)ctx;
    return true;
}

void moveShip(Context& ctx) {
    (void)ctx;
}

void warpStep(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
