#include "enemies/faller.h"

#include "state/context.h"

namespace vortane {

void placeFallers(Context& ctx) {
    (void)ctx;
}

void spawnFaller(Context& ctx, std::uint8_t x, std::uint8_t y) {
    (void)x;
    (void)y;
    (void)ctx;
}

void moveFaller(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

void hitFaller(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

}  // namespace vortane
