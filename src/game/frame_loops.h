#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The frame loops of the three kinds of round.

// Round types 1, 2, 4 and 5.
void runFightRound(Context& ctx);
// Round type 3.
void runCountdownRound(Context& ctx);
// Erases the remaining fallers and ends a type-3 round.
void endCountdownRound(Context& ctx);
// Round type 6.
void runWarpRound(Context& ctx);
// Clears the warp path and puts the ship back at the bottom.
void endWarp(Context& ctx);

}  // namespace vortane
