#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "pc/renderer.h"

namespace host {

// Writes the picture as an 8-bit RGB PNG file; throws std::runtime_error naming the file and the
// reason when it cannot (an empty picture cannot be written either). An existing file, device or
// symlink is written in place and never removed; a file it created is removed when writing fails.
void writePng(const std::filesystem::path& path, const pc::Picture& picture);

// How the bytes given to writePngDots hold each dot: red, green, blue (and alpha), 8 bits each.
enum class PngDots { Rgb, Rgba };

// Writes `width` × `height` dots, row by row, as a PNG file in the way writePng does; errors
// throw "WHAT PATH: REASON".
void writePngDots(const std::filesystem::path& path, int width, int height, PngDots layout,
                  std::span<const std::uint8_t> dots, std::string_view what);

}  // namespace host
