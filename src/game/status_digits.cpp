/*
 * XORs the status icon of one digit character onto the screen, so an identical second call erases
 * it.
 */
#include "game/status_digits.h"

#include "frontend/score_line.h"
#include "frontend/status_icons.h"
#include "graphics/icons.h"
#include "state/context.h"

namespace vortane {

void xorDigit(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t character) {
    xorIcon(ctx, x, y, statusIcon(ctx.image, digitIcon(character)));
}

}  // namespace vortane
