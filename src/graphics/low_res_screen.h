#pragma once

#include <cstdint>

#include "graphics/colours.h"

namespace vortane {

struct Context;

// The 160 × 100 screen: 80 × 100 cells of the right-half-block character in the colour text
// buffer, two bytes per cell (character, colour). A colour byte's high nibble is the cell's left
// pixel, its low nibble the right one. Every access to a cell first waits for a retrace, so the
// adapter never shows the snow of CPU access during active display; drawing speed follows the
// line rate.
//
// No primitive checks its arguments: callers keep x in 0..79 and y in 0..99.

inline constexpr std::uint16_t kScreenColumns = 80;
inline constexpr std::uint16_t kScreenRows = 100;
inline constexpr std::uint16_t kBytesPerScreenRow = 160;
inline constexpr std::uint16_t kScreenBytes = 16000;

// Offset of the colour byte of cell (x, y) in the screen buffer.
constexpr std::uint16_t cellOffset(std::uint16_t x, std::uint16_t y) {
    return static_cast<std::uint16_t>(y * kBytesPerScreenRow + x * 2 + 1);
}

// Returns at the start of the adapter's next horizontal or vertical retrace.
void waitRetrace(Context& ctx);

void setCell(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t colour);
// Each read and each write of the read-modify-write waits for its own retrace.
void xorCell(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t value);
// Cells x1..x2 of row y (x1 <= x2).
void fillCellRow(Context& ctx, std::uint16_t x1, std::uint16_t x2, std::uint16_t y,
                 std::uint8_t colour);
// `count` consecutive cells from the colour byte at `offset`; a count of 0 runs through all
// 65536 offsets, as the original loop does.
void fillCells(Context& ctx, std::uint16_t offset, std::uint16_t count, std::uint8_t colour);
// Reads the monochrome buffer while the BIOS says the video mode is 7, the colour one otherwise.
std::uint8_t readCell(Context& ctx, std::uint16_t x, std::uint16_t y);

}  // namespace vortane
