#include "enemies/bouncer.h"

#include "state/context.h"

namespace vortane {

void placeBouncers(Context& ctx) {
    (void)ctx;
}

void spawnBouncer(Context& ctx, std::uint8_t x, std::uint8_t y) {
    (void)x;
    (void)y;
    (void)ctx;
}

void moveBouncer(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

void destroyBouncer(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

}  // namespace vortane
