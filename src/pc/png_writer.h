#pragma once

#include <filesystem>

#include "pc/renderer.h"

namespace pc {

// Writes the picture as an 8-bit RGB PNG file; throws std::runtime_error naming the file and the
// reason when it cannot (an empty picture cannot be written either).
void writePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace pc
