#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The debris queue: explosion and arrival pieces, one moved per call.

// Appends and draws a piece; a full queue drops it.
void addDebris(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx, std::int16_t dy,
               std::uint8_t colour);
// Moves the piece after the cursor, sounding the product of its coordinates.
void moveNextDebris(Context& ctx);
// Drops the piece at the cursor; nothing is erased.
void removeDebris(Context& ctx);

}  // namespace vortane
