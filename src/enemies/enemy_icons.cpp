/*
 * Finds the round's enemy icons and draws them by XOR, so a second call with the same slot and
 * cell erases what the first one drew.
 */
#include "enemies/enemy_icons.h"

#include "enemies/enemy_motion.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint16_t kSlots = 4;
constexpr std::uint16_t kIconRowOffsets = 11692;  // the word of slot k at 11692 + 2k

}  // namespace

IconRef enemyIconSlot(const LegacyImage& image, std::uint8_t k) {
    // Slots count from 1 and table entries from 0: slot 1 reads entry 0.
    return iconRefAt(image, var::enemyIcons.offset, kSlots, static_cast<std::uint16_t>(k - 1));
}

void xorEnemySlot(Context& ctx, std::uint8_t k, std::uint8_t x, std::uint8_t y) {
    xorIcon(ctx, x, y, enemyIconSlot(ctx.image, k));
}

std::int16_t iconRowOffset(const DataBlock& block, std::uint8_t k) {
    return block.blockWord(static_cast<std::uint16_t>(kIconRowOffsets + 2 * k));
}

void xorBouncerSlot(Context& ctx, std::uint8_t k, std::uint8_t x, std::uint8_t y) {
    // An offset of -1 draws the icon of a bouncer at row 15 on row 14.
    xorEnemySlot(ctx, k, x, movedBy(y, iconRowOffset(ctx.block, k)));
}

}  // namespace vortane
