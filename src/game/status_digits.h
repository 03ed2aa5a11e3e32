#pragma once

#include <cstdint>
#include <string_view>

#include "frontend/score_line.h"
#include "state/legacy_image.h"

namespace vortane {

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
