#include "enemies/wanderer.h"

#include "state/context.h"

namespace vortane {

void placeWanderers(Context& ctx) {
    (void)ctx;
}

void spawnWanderer(Context& ctx, std::uint8_t x, std::uint8_t y) {
    (void)x;
    (void)y;
    (void)ctx;
}

void moveWanderer(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

void destroyWanderer(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

}  // namespace vortane
