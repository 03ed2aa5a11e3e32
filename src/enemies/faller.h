#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Fallers (type 3): falling from the top, re-entering, taking several hits.

// Places the round's formation.
void placeFallers(Context& ctx);
// Appends one enemy; nothing when 100 are live.
void spawnFaller(Context& ctx, std::uint8_t x, std::uint8_t y);
// Moves enemy i one step, draws, sounds and fires.
void moveFaller(Context& ctx, std::uint8_t i);
// What a hit does to enemy i.
void hitFaller(Context& ctx, std::uint8_t i);

}  // namespace vortane
