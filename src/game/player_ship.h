#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The player's ship: drawing, the intact test, its move step and its warp climb.

// XORs the six ship cells at (x, y).
void xorShip(Context& ctx, std::uint8_t x, std::uint8_t y);
// True when all six cells hold the ship's colours.
bool shipIntact(Context& ctx, std::uint8_t x, std::uint8_t y);
// The move step of round types 1 to 5 and its collision test.
void moveShip(Context& ctx);
// The warp round's climb and steering step.
void warpStep(Context& ctx);

}  // namespace vortane
