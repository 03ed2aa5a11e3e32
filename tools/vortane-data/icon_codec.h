#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "vortane-data/block_layout.h"
#include "vortane-data/data_set.h"

// Pictures to icon entries and back. An icon is drawn from its first entry at the cell the game
// names, each entry XORing its value into one cell and then moving on by its advance in screen
// bytes (160 to a row, 2 to a cell); advance 0 ends it. A picture's top-left cell is where the
// icon starts, its cells are taken row by row, and the tool works out the advances.
namespace vortane::data_tool {

struct IconEntry {
    std::uint16_t value = 0;
    std::uint16_t advance = 0;
    bool operator==(const IconEntry&) const = default;
};

inline constexpr int kScreenBytesPerRow = 160;
inline constexpr int kBytesPerCell = 2;
inline constexpr int kLongestAdvance = 255;

// What the picture's colours are seen over: enemy icons over the black playfield, status icons
// over the red status band.
enum class Backdrop { Black, StatusBand };

struct GridCell {
    int column = 0;
    int row = 0;
    std::uint8_t value = 0;        // the colour byte XORed into the cell
    bool entry = false;            // drawn, or a padding cell
    const Location* at = nullptr;  // the row's line, in the grid the cell was read from
};

// Every cell of the picture, row by row; problems with its characters are appended.
std::vector<GridCell> gridCells(const Grid& grid, Backdrop backdrop,
                                std::vector<Problem>& problems);

// The entries of an enemy icon; problems (an empty top-left cell, a gap too long for one
// advance) are appended.
std::vector<IconEntry> encodeIcon(const Grid& grid, std::vector<Problem>& problems);

// The picture an icon's entries draw. Whatever cannot be shown as pixels of a picture anchored at
// its first entry (high bytes, odd advances, cells left of the start, no end) becomes a note.
Grid decodeIcon(std::span<const IconEntry> entries);

using StatusIconValues =
    std::array<std::uint16_t, address::kStatusIconRows * address::kStatusIconCells>;

// The ten value words of a status icon, left cell then right cell of each row.
StatusIconValues encodeStatusIcon(const Grid& grid, std::vector<Problem>& problems);
Grid decodeStatusIcon(const StatusIconValues& values);

// The picture with trailing empty cells and rows taken off, for comparing and printing.
std::vector<std::string> normalisedRows(const Grid& grid);

}  // namespace vortane::data_tool
