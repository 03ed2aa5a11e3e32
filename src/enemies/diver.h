#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Divers (type 2): diagonal flight, diving at the ship.

// Places the round's formation.
void placeDivers(Context& ctx);
// Appends one enemy; nothing when 100 are live.
void spawnDiver(Context& ctx, std::uint8_t x, std::uint8_t y);
// The first half of a move: enemy i's dive, turns and new position (with its slot changes).
void stepDiver(Context& ctx, std::uint8_t i);
// Moves enemy i one step, draws and fires.
void moveDiver(Context& ctx, std::uint8_t i);
// What a hit does to enemy i.
void destroyDiver(Context& ctx, std::uint8_t i);

}  // namespace vortane
