#include "game/scoring.h"

#include "state/context.h"

namespace vortane {

void showScore(Context& ctx) {
    (void)ctx;
}

void showScoreZeros(Context& ctx) {
    (void)ctx;
}

void addReserveShip(Context& ctx) {
    (void)ctx;
}

void useReserveShip(Context& ctx) {
    (void)ctx;
}

void addPhasorCharge(Context& ctx) {
    (void)ctx;
}

void removePhasorCharge(Context& ctx) {
    (void)ctx;
}

void xorShipIcon(Context& ctx, std::uint8_t n) {
    (void)n;
    (void)ctx;
}

void xorPhasorIcon(Context& ctx, std::uint8_t n) {
    (void)n;
    (void)ctx;
}

}  // namespace vortane
