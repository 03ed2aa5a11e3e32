#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Fallers (type 3): falling from the top, re-entering, taking several hits.

// Places the round's formation.
void placeFallers(Context& ctx);
// Appends one enemy; nothing when 100 are live.
void spawnFaller(Context& ctx, std::uint8_t x, std::uint8_t y);
// The first half of a move: enemy i falls, or enters again at the top from the bottom row.
void stepFaller(Context& ctx, std::uint8_t i);
// Moves enemy i one step, draws and sounds it; now and then a new faller arrives.
void moveFaller(Context& ctx, std::uint8_t i);
// What a hit does to enemy i.
void hitFaller(Context& ctx, std::uint8_t i);

}  // namespace vortane
