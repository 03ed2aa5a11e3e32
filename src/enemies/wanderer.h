#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Wanderers (type 5): roaming with random turns.

// Places the round's formation.
void placeWanderers(Context& ctx);
// Appends one enemy; nothing when 100 are live.
void spawnWanderer(Context& ctx, std::uint8_t x, std::uint8_t y);
// Moves enemy i one step, draws, sounds and fires.
void moveWanderer(Context& ctx, std::uint8_t i);
// What a hit does to enemy i.
void destroyWanderer(Context& ctx, std::uint8_t i);

}  // namespace vortane
