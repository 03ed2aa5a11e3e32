#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// XORs a line of cells from (x1, y1) to (x2, y2), one cell per step of the major axis, both ends
// included, and sounds a tone at every step. The minor coordinate is accumulated in six-byte
// reals, step by step, so the cells and tones are those of the old program. Drawing the same line
// twice restores the screen; the last step's tone keeps sounding.
void drawRealLine(Context& ctx, std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                  std::uint8_t colour);

}  // namespace vortane
