#pragma once

#include <optional>
#include <string_view>

// The characters that stand for the sixteen colours in the data sources, one per pixel. Lower
// case is the dark half of the palette, upper case the bright half; '.' leaves a pixel as it
// is, and ':' marks a cell that is an icon entry but draws nothing.
namespace vortane::data_tool {

inline constexpr char kUnchanged = '.';
inline constexpr char kPadding = ':';

// 0 black k, 1 blue b, 2 green g, 3 cyan c, 4 red r, 5 magenta m, 6 brown y, 7 light grey w,
// 8 dark grey K, then B G C R M Y W for the bright versions of b g c r m y w.
inline constexpr std::string_view kColourChars = "kbgcrmywKBGCRMYW";

std::optional<int> colourOfChar(char c);
char charOfColour(int colour);  // colour 0..15

// The list of characters, for error messages.
std::string_view colourCharsHelp();

}  // namespace vortane::data_tool
