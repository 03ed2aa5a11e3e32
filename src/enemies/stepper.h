#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Steppers (type 4): following the round's path table, wrapping at the edges.

// Places the round's formation.
void placeSteppers(Context& ctx);
// Appends one enemy; nothing when 100 are live.
void spawnStepper(Context& ctx, std::uint8_t x, std::uint8_t y);
// Moves enemy i one step, draws, sounds and fires.
void moveStepper(Context& ctx, std::uint8_t i);
// What a hit does to enemy i.
void destroyStepper(Context& ctx, std::uint8_t i);

}  // namespace vortane
