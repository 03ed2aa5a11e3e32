#pragma once

#include <cstdint>
#include <string_view>

#include "state/legacy_image.h"

namespace vortane {

struct Context;

// The digits of the status line and of the round banner: each character of a score or round
// text is a status icon XORed in at row `y`, so drawing it again erases it.
void xorDigit(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t character);

// The status line's cells, row 0: character i (2..5) of the score text stands at column
// 3(i − 1) − 1, that is 2, 5, 8, 11; character i (1, 2) of the round text at 3i + 70, 73 and 76.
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

// Gives a text its characters and length, never more than its capacity.
template <std::uint16_t O, std::uint8_t C>
void setText(LegacyImage& image, TextVar<O, C>, std::string_view characters) {
    const std::uint8_t length =
        characters.size() < C ? static_cast<std::uint8_t>(characters.size()) : C;
    for (std::uint8_t i = 0; i < length; ++i)
        image.setImageByte(static_cast<std::uint16_t>(O + 1 + i),
                           static_cast<std::uint8_t>(characters[i]));
    image.setImageByte(O, length);
}

// Copies a text's length byte and characters into another of the same capacity.
template <std::uint16_t From, std::uint16_t To, std::uint8_t C>
void copyText(LegacyImage& image, TextVar<From, C>, TextVar<To, C>) {
    for (std::uint16_t i = 0; i <= C; ++i)
        image.setImageByte(static_cast<std::uint16_t>(To + i),
                           image.imageByte(static_cast<std::uint16_t>(From + i)));
}

}  // namespace vortane
