#pragma once

#include <cstdint>

#include "graphics/icons.h"

namespace vortane {

struct Context;
class LegacyImage;

// Icon slot k (1..4) of the round's enemies: the reference in enemyIcons, the segment word at
// image offset 2516 + 2k and the offset word at 2524 + 2k. Any k is safe.
IconRef enemyIconSlot(const LegacyImage& image, std::uint8_t k);

// XORs icon slot k with its origin at cell (x, y).
void xorEnemySlot(Context& ctx, std::uint8_t k, std::uint8_t x, std::uint8_t y);

}  // namespace vortane
