#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/status_icons.h"
#include "headless_outputs.h"
#include "status_band.h"

// What the red status band (rows 0..5) of a dump shows: the score, the round and the reserve
// ships, read by matching its cells against the data file's own status icons.
namespace status_line_shown {

// An icon's 2 x 5 cells as they look XORed onto the red band, row by row.
using IconCells = std::array<std::uint8_t, 10>;

// The cells of the icon whose left column is x.
inline IconCells cellsAt(const headless_outputs::LowResDump& dump, std::uint16_t x) {
    IconCells cells{};
    for (std::uint16_t y = 0; y < 5; ++y)
        for (std::uint16_t dx = 0; dx < 2; ++dx)
            cells[2u * y + dx] = dump.colour(static_cast<std::uint16_t>(x + dx), y);
    return cells;
}

// Status icon k as it looks on the band, for each k.
inline const std::vector<IconCells>& iconsOnBand() {
    static const std::vector<IconCells> icons = [] {
        std::vector<IconCells> all;
        for (std::uint16_t k = 0; k < vortane::status_icon::kCount; ++k) {
            headless_outputs::LowResDump drawn;
            drawn.attrs = status_band::rowsWith({{0, k}});
            all.push_back(cellsAt(drawn, 0));
        }
        return all;
    }();
    return icons;
}

// The digits shown at the given columns; '?' where no digit icon matches.
inline std::string digitsShown(const headless_outputs::LowResDump& dump,
                               const std::vector<std::uint16_t>& columns) {
    const std::vector<IconCells>& icons = iconsOnBand();
    std::string shown;
    for (std::uint16_t x : columns) {
        const auto found = std::find(icons.begin(), icons.begin() + 10, cellsAt(dump, x));
        shown +=
            found == icons.begin() + 10 ? '?' : static_cast<char>('0' + (found - icons.begin()));
    }
    return shown;
}

// The six score digits, in points.
inline std::string scoreShown(const headless_outputs::LowResDump& dump) {
    return digitsShown(dump, {2, 5, 8, 11, 14, 17});
}
inline std::string roundShown(const headless_outputs::LowResDump& dump) {
    return digitsShown(dump, {73, 76});
}

// The reserve-ship icon pairs shown, counted from the right (ship n at column 70 - 4n); -1 when
// the band holds anything else there.
inline int reserveShipsShown(const headless_outputs::LowResDump& dump) {
    constexpr std::uint16_t kLeftHalf = 15;
    constexpr std::uint16_t kRightHalf = 16;
    const std::vector<IconCells>& icons = iconsOnBand();
    IconCells plain{};
    plain.fill(0x44);
    int ships = 0;
    for (int n = 1; n <= 8; ++n) {
        const auto x = static_cast<std::uint16_t>(70 - 4 * n);
        const IconCells left = cellsAt(dump, x);
        const IconCells right = cellsAt(dump, static_cast<std::uint16_t>(x + 2));
        if (left == icons[kLeftHalf] && right == icons[kRightHalf] && ships == n - 1)
            ships = n;
        else if (left != plain || right != plain)
            return -1;
    }
    return ships;
}

}  // namespace status_line_shown
