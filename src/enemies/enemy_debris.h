#pragma once

#include <cstdint>
#include <span>

namespace vortane {

struct Context;

// One piece of an enemy's explosion: its cell relative to the enemy's origin, its steps per move
// and its colour.
struct DebrisPiece {
    std::int8_t column;
    std::int8_t row;
    std::int16_t dx;
    std::int16_t dy;
    std::uint8_t colour;
};

// Adds the pieces, in order, with the enemy's origin at (x, y).
void addDebrisPieces(Context& ctx, std::uint8_t x, std::uint8_t y,
                     std::span<const DebrisPiece> pieces);

}  // namespace vortane
