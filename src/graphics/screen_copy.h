#pragma once

#include <cstdint>

#include "pc/far_address.h"

namespace vortane {

struct Context;

// The screen buffer's far address, as the data block gives it.
pc::FarAddress screenPointer(const Context& ctx);
// The far address of an image offset.
constexpr pc::FarAddress imageAddress(std::uint16_t offset) {
    return {pc::segment::kLegacyImage, offset};
}

// Puts an 8-row, 80-cell strip on the screen from a banner buffer read column by column (8 words
// per column, top to bottom; each word's low byte is a colour byte). `screenOffset` is that of
// the strip's top-left character byte; the segment word is ignored. One retrace wait per cell.
void copyStrip(Context& ctx, std::uint16_t screenOffset, std::uint16_t segment,
               std::uint16_t sourceOffset);

// Copies `count` bytes one at a time in ascending order, without retrace waits: callers that
// copy the screen buffer switch the display off around it. Offsets wrap within their segments.
void copyBlock(Context& ctx, pc::FarAddress source, pc::FarAddress destination,
               std::uint16_t count);

// Brings back the saved attract picture ring by ring, from the border to the centre, one
// setCell per cell (8320 in all), then switches the speaker off.
void wipeToSavedScreen(Context& ctx);

}  // namespace vortane
