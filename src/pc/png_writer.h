#pragma once

#include <filesystem>

#include "pc/renderer.h"

namespace pc {

// Writes the picture as an 8-bit RGB PNG file; throws std::runtime_error naming the file and the
// reason when it cannot (an empty picture cannot be written either). An existing file, device or
// symlink is written in place and never removed; a file it created is removed when writing fails.
void writePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace pc
