#include "enemies/stepper.h"

#include "state/context.h"

namespace vortane {

void placeSteppers(Context& ctx) {
    (void)ctx;
}

void spawnStepper(Context& ctx, std::uint8_t x, std::uint8_t y) {
    (void)x;
    (void)y;
    (void)ctx;
}

void moveStepper(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

void destroyStepper(Context& ctx, std::uint8_t i) {
    (void)i;
    (void)ctx;
}

}  // namespace vortane
