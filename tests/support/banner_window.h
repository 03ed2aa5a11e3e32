#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "state/legacy_image.h"

// What the attract screen's scrolling band shows: rows 87..94, 80 cells each, as colour bytes,
// row by row.
namespace banner_window {

inline constexpr std::uint16_t kTopRow = 87;
inline constexpr std::uint16_t kRows = 8;
inline constexpr std::uint16_t kColumns = 80;
using Strip = std::array<std::uint8_t, kRows * kColumns>;

// The strip a banner buffer gives at scroll position pos: banner columns pos .. pos + 79.
inline Strip bannerStrip(const vortane::LegacyImage& image, std::uint16_t buffer,
                         std::uint16_t pos) {
    Strip strip{};
    for (std::uint16_t r = 0; r < kRows; ++r)
        for (std::uint16_t x = 0; x < kColumns; ++x)
            strip[r * kColumns + x] =
                image.imageByte(static_cast<std::uint16_t>(buffer + 16 * (pos + x) + 2 * r));
    return strip;
}

// The strip on a screen, from colour(x, y).
template <typename Colour>
Strip shownStrip(Colour colour) {
    Strip strip{};
    for (std::uint16_t r = 0; r < kRows; ++r)
        for (std::uint16_t x = 0; x < kColumns; ++x)
            strip[r * kColumns + x] = colour(x, static_cast<std::uint16_t>(kTopRow + r));
    return strip;
}

// The first scroll position below `period` at which the banner gives the strip shown.
inline std::optional<std::uint16_t> positionShown(const Strip& shown,
                                                  const vortane::LegacyImage& image,
                                                  std::uint16_t buffer, std::uint16_t period) {
    for (std::uint16_t pos = 0; pos < period; ++pos)
        if (bannerStrip(image, buffer, pos) == shown) return pos;
    return std::nullopt;
}

}  // namespace banner_window
