#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pc {

// One character of the 8 × 8 font: row 0 at the top; bit 7 is the leftmost dot.
using Glyph = std::array<std::uint8_t, 8>;
// All 256 characters of code page 437, indexed by character code.
using Font8x8 = std::array<Glyph, 256>;

// Parses the text form of a font: comment lines starting with '#' and blank lines between
// glyphs; each glyph a header "glyph 0xNN <comment>" followed by 8 rows of 8 'X' (lit) or '.'
// (dark) dots, the glyphs in order 0x00..0xFF. Throws std::runtime_error naming the line on a
// malformed source.
Font8x8 parseFont(std::string_view source);

// The project's font, parsed once from the embedded data file.
const Font8x8& cp437Font();

}  // namespace pc
