#pragma once

#include <cstdint>

#include "graphics/icons.h"

namespace vortane {

struct Context;
class DataBlock;
class LegacyImage;

// Icon slot k (1..4) of the round's enemies: the reference in enemyIcons, the segment word at
// image offset 2516 + 2k and the offset word at 2524 + 2k. Any k is safe.
IconRef enemyIconSlot(const LegacyImage& image, std::uint8_t k);

// XORs icon slot k with its origin at cell (x, y).
void xorEnemySlot(Context& ctx, std::uint8_t k, std::uint8_t x, std::uint8_t y);

// The rows below its origin at which a bouncer draws slot k: the signed word at block address
// 11692 + 2k, read each time, since a round's set-up may rewrite the word of slot 1.
std::int16_t iconRowOffset(const DataBlock& block, std::uint8_t k);

// XORs slot k for a bouncer whose origin is (x, y): at column x, row y + iconRowOffset(k).
void xorBouncerSlot(Context& ctx, std::uint8_t k, std::uint8_t x, std::uint8_t y);

}  // namespace vortane
