#pragma once

#include <array>
#include <cstdint>

#include "low_res_test_support.h"
#include "state/context.h"

// The player's ship as the player sees it: six cells below and beside its top cell.
namespace ship_cells {

struct Cell {
    int dx;
    int dy;
    std::uint8_t colour;
};

inline constexpr std::array<Cell, 6> kShip{{
    {0, 0, 0xBB},
    {-1, 1, 0xAB},
    {0, 1, 0xFF},
    {1, 1, 0xBA},
    {-1, 2, 0xBF},
    {1, 2, 0xFB},
}};

// The colour the playfield cell (x, y) has when nothing but the ship at (shipX, shipY) is on it.
inline std::uint8_t expectedColour(int x, int y, int shipX, int shipY) {
    for (const Cell& cell : kShip)
        if (x == shipX + cell.dx && y == shipY + cell.dy) return cell.colour;
    return 0;
}

// Counts the playfield cells (rows 7..98) that differ from a lone ship at (shipX, shipY).
inline int cellsOtherThanTheShip(vortane::Context& ctx, int shipX, int shipY) {
    int differing = 0;
    for (std::uint16_t y = 7; y <= 98; ++y)
        for (std::uint16_t x = 0; x < 80; ++x)
            if (low_res_test::colourAt(ctx, x, y) != expectedColour(x, y, shipX, shipY))
                ++differing;
    return differing;
}

}  // namespace ship_cells
