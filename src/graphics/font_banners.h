#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vortane {

struct Context;

// Banners are texts drawn in the ROM font at one cell pixel per font pixel: a character is 4
// cells wide and 8 rows tall. A banner buffer holds 320 columns × 8 rows of words, column by
// column (column c, row r at 16c + 2r), each word's low byte a colour byte; copyStrip shows 80
// of its columns, starting at buffer + 16c.
inline constexpr std::uint16_t kBannerColumnBytes = 16;
inline constexpr std::uint8_t kBannerTextLength = 80;

// A text as the banner code works on it: a length and characters 1..80.
struct BannerText {
    std::uint8_t length = 0;
    std::array<std::uint8_t, kBannerTextLength> characters{};  // character i at [i - 1]
};

// Fills the font masks (one byte per cell: 0xF nibble for each lit pixel) from the ROM font.
void expandRomFont(Context& ctx);
void expandFontRow(Context& ctx, std::uint8_t glyph, std::uint8_t row, std::uint8_t fontByte);

// Renders all 80 positions of the text, extended to 80 characters, into banner buffer `number`
// (1 credit, 2 statistics, anything else product), in colours fg on bg (0..15).
void renderBanner(Context& ctx, std::string_view text, std::uint8_t foreground,
                  std::uint8_t background, std::uint8_t number);
// Brings the text to n characters (at most 80) by repeating its tail after it.
void extendBannerText(BannerText& text, std::uint8_t n);
// Renders one character into banner columns column..column + 3.
void renderBannerChar(Context& ctx, std::uint8_t ch, std::uint16_t column, std::uint8_t foreground,
                      std::uint8_t background, std::uint8_t number);

// The image offset of banner buffer `number`.
std::uint16_t bannerBuffer(std::uint8_t number);

}  // namespace vortane
