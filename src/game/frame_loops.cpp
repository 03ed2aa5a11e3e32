#include "game/frame_loops.h"

#include "state/context.h"

namespace vortane {

void runFightRound(Context& ctx) {
    (void)ctx;
}

void runCountdownRound(Context& ctx) {
    (void)ctx;
}

void endCountdownRound(Context& ctx) {
    (void)ctx;
}

void runWarpRound(Context& ctx) {
    (void)ctx;
}

void endWarp(Context& ctx) {
    (void)ctx;
}

}  // namespace vortane
