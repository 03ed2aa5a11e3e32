#pragma once

#include <cstdint>

namespace vortane {

// The adapter's standard colours by number: for textColor, textBackground, the border and the
// banners' letters and background.
namespace colour {
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;
}  // namespace colour

// The colour byte of a low-resolution cell whose two pixels are both `c`.
constexpr std::uint8_t bothPixels(std::uint8_t c) {
    return static_cast<std::uint8_t>(c << 4 | c);
}

// Colour bytes whose two pixels have one colour.
namespace cell_colour {
inline constexpr std::uint8_t kBlue = bothPixels(colour::kBlue);
inline constexpr std::uint8_t kRed = bothPixels(colour::kRed);
}  // namespace cell_colour

}  // namespace vortane
