#include "game/ship_loss.h"

#include "state/context.h"

namespace vortane {

void requestSelfDestruct(Context& ctx) {
    (void)ctx;
}

void loseShip(Context& ctx) {
    (void)ctx;
}

void explodeShip(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
