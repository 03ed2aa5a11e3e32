/*
 * Runs a type's spawn function over a fixed grid of three staggered rows, top to bottom and left
 * to right.
 */
#include "enemies/enemy_placement.h"

#include <array>

namespace vortane {

namespace {

struct PlacementRow {
    std::uint8_t row;
    std::uint8_t firstColumn;
    std::uint8_t count;
};

constexpr std::uint8_t kColumnSpacing = 8;

constexpr std::array<PlacementRow, 3> kThreeRows{{
    {15, 16, 7},
    {25, 20, 6},
    {35, 16, 7},
}};

}  // namespace

void placeInThreeRows(Context& ctx, void (*spawn)(Context&, std::uint8_t x, std::uint8_t y)) {
    // Row 15 ends at column 16 + 8 * 6 = 64, and row 25 runs from 20 to 60.
    for (const PlacementRow& r : kThreeRows)
        for (std::uint8_t k = 0; k < r.count; ++k)
            spawn(ctx, static_cast<std::uint8_t>(r.firstColumn + kColumnSpacing * k), r.row);
}

}  // namespace vortane
