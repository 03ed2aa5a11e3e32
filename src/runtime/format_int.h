#pragma once

#include <cstdint>

namespace vortane {

class LegacyImage;

// Writes value as decimal text right-aligned in a field of `width` characters into the
// length-prefixed text at image offset `destination`, never more than `capacity` characters.
void formatInt(LegacyImage& image, std::int16_t value, std::uint16_t width,
               std::uint16_t destination, std::uint8_t capacity);

}  // namespace vortane
