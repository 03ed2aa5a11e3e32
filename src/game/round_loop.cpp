#include "game/round_loop.h"

#include "state/context.h"

namespace vortane {

void runRounds(Context& ctx) {
    (void)ctx;
}

void showRoundNumber(Context& ctx) {
    (void)ctx;
}

void roundBanner(Context& ctx) {
    (void)ctx;
}

void setEnemyShotPeriod(Context& ctx) {
    (void)ctx;
}

std::uint16_t hardRound(Context& ctx) {
    (void)ctx;
    return 0;
}

}  // namespace vortane
