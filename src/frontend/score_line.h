#pragma once

#include <cstdint>

#include "state/legacy_image.h"

namespace vortane {

struct Context;

// The red top band of the attract screen with the last game's score as six digits (the score
// counts hundreds, so two fixed zeros follow its last four digits) and its round as two.
void drawScoreLine(Context& ctx);

// The status icon that shows a character of a score or round text: a blank shows as 0.
std::uint16_t digitIcon(std::uint8_t character);

// The digits of the status line and of the round banner: each character of a score or round
// text is a status icon XORed in at row `y`, so drawing it again erases it.
void xorDigit(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t character);

// The status line's cells, row 0: character i (2..5) of the score text stands at column
// 3(i − 1) − 1, that is 2, 5, 8, 11 (the first character is never shown, the two fixed zeros
// follow at 14 and 17); character i (1, 2) of the round text at 3i + 70, 73 and 76.
constexpr std::uint16_t scoreDigitColumn(std::uint16_t i) {
    return static_cast<std::uint16_t>(3 * (i - 1) - 1);
}
constexpr std::uint16_t roundDigitColumn(std::uint16_t i) {
    return static_cast<std::uint16_t>(3 * i + 70);
}

// Character i (1-based) of the text at image offset `text`, whatever its length byte says.
inline std::uint8_t textCharacter(const LegacyImage& image, std::uint16_t text, std::uint16_t i) {
    return image.imageByte(static_cast<std::uint16_t>(text + i));
}

}  // namespace vortane
