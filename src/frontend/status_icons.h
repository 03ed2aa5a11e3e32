#pragma once

#include <cstdint>

#include "graphics/icons.h"

namespace vortane {

struct Context;
class LegacyImage;

// The 18 small icons of the status line, 2 cells wide and 5 rows tall.
namespace status_icon {
inline constexpr std::uint16_t kCount = 18;
inline constexpr std::uint16_t kDigitZero = 0;     // 0..9 the digits
inline constexpr std::uint16_t kFirstLetter = 10;  // 10..14 the letters of the round banner
inline constexpr std::uint16_t kShipLeft = 15;
inline constexpr std::uint16_t kShipRight = 16;
inline constexpr std::uint16_t kPhasorCharge = 17;
}  // namespace status_icon

// Builds the icons from the data block's cell colours and points the statusIcons table at them.
void buildStatusIcons(Context& ctx);

// Entry k of statusIcons. Any k is safe: the table's offsets wrap within the image.
IconRef statusIcon(const LegacyImage& image, std::uint16_t k);

}  // namespace vortane
