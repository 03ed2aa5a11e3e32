/*
 * Converts between a colour character and its number by position in kColourChars, so both
 * directions follow one table: 'R' is 12, and 12 gives 'R' again.
 */
#include "vortane-data/palette.h"

namespace vortane::data_tool {

std::optional<int> colourOfChar(char c) {
    const std::size_t at = kColourChars.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

char charOfColour(int colour) {
    return kColourChars[static_cast<std::size_t>(colour & 0x0F)];
}

std::string_view colourCharsHelp() {
    return "k b g c r m y w (black, blue, green, cyan, red, magenta, brown, light grey), "
           "K B G C R M Y W (their bright versions, K dark grey)";
}

}  // namespace vortane::data_tool
