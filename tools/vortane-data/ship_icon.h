#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "vortane-data/block_builder.h"

namespace vortane::data_tool {

// A square picture with transparency, row by row from the top, each dot 0xAARRGGBB.
struct IconPicture {
    int size = 0;
    std::vector<std::uint32_t> dots;

    std::uint32_t at(int x, int y) const { return dots[static_cast<std::size_t>(y) * size + x]; }
};

inline constexpr int kSmallestShipIcon = 16;
inline constexpr int kLargestShipIcon = 1024;

// The reserve ship of the status line (status icons 15 and 16 side by side, in the colours the
// red band shows them in) as a square application icon of `size` dots: each pixel of the low-
// resolution screen an equal block of dots, a little taller than wide as on a 4:3 display,
// centred on a transparent background and outlined in black so that it also stands out on a
// light one. Throws std::runtime_error when the block's ship draws nothing.
IconPicture drawShipIcon(const BlockBytes& bytes, int size);

// Writes the picture as an 8-bit RGBA PNG file; throws std::runtime_error naming the file.
void writeIconPng(const std::filesystem::path& path, const IconPicture& picture);

}  // namespace vortane::data_tool
