#include "game/debris.h"

#include "state/context.h"

namespace vortane {

void addDebris(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx, std::int16_t dy,
               std::uint8_t colour) {
    (void)x;
    (void)y;
    (void)dx;
    (void)dy;
    (void)colour;
    (void)ctx;
}

void moveNextDebris(Context& ctx) {
    (void)ctx;
}

void removeDebris(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
