#pragma once

#include <cstdint>

#include "headless_outputs.h"
#include "ship_cells.h"

// The player's ship as a dump of a headless run shows it.
namespace ship_shown {

// Whether the ship's six cells stand at (x, y), its top cell, in their colours.
inline bool shipAt(const headless_outputs::LowResDump& shown, int x, int y) {
    for (const ship_cells::Cell& cell : ship_cells::kShip)
        if (shown.colour(static_cast<std::uint16_t>(x + cell.dx),
                         static_cast<std::uint16_t>(y + cell.dy)) != cell.colour)
            return false;
    return true;
}

}  // namespace ship_shown
