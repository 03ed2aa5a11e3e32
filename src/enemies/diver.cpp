#include "enemies/diver.h"

#include "state/context.h"

namespace vortane {

void placeDivers(Context& ctx) {
    (void)ctx;
}

void spawnDiver(Context& ctx, std::uint8_t x, std::uint8_t y) {
    (void)x;
    (void)y;
    (void)ctx;
}

void moveDiver(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

void destroyDiver(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

}  // namespace vortane
