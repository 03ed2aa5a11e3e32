#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Bouncers (type 1): animated, bouncing off the sides, sinking and rising by frame.

// Places the round's formation.
void placeBouncers(Context& ctx);
// Appends one enemy; nothing when 100 are live.
void spawnBouncer(Context& ctx, std::uint8_t x, std::uint8_t y);
// The first half of a move: the new column and row of enemy i, and its tone.
void stepBouncer(Context& ctx, std::uint8_t i);
// Moves enemy i one step, draws, sounds and fires.
void moveBouncer(Context& ctx, std::uint8_t i);
// What a hit does to enemy i.
void destroyBouncer(Context& ctx, std::uint8_t i);

}  // namespace vortane
