#include "game/bullet.h"

#include "state/context.h"

namespace vortane {

void fireBullet(Context& ctx) {
    (void)ctx;
}

void advanceBullet(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
