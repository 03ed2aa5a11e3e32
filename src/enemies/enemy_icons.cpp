#include "enemies/enemy_icons.h"

#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint16_t kSlots = 4;

}  // namespace

IconRef enemyIconSlot(const LegacyImage& image, std::uint8_t k) {
    return iconRefAt(image, var::enemyIcons.offset, kSlots, static_cast<std::uint16_t>(k - 1));
}

void xorEnemySlot(Context& ctx, std::uint8_t k, std::uint8_t x, std::uint8_t y) {
    xorIcon(ctx, x, y, enemyIconSlot(ctx.image, k));
}

}  // namespace vortane
