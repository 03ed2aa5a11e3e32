#include "frontend/score_line.h"

#include "frontend/status_icons.h"
#include "graphics/icons.h"
#include "graphics/low_res_screen.h"
#include "runtime/format_int.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kRed = cell_colour::kRed;
constexpr std::uint16_t kBandRows = 6;
constexpr std::uint8_t kScoreWidth = 5;
constexpr std::uint8_t kRoundWidth = 2;

}  // namespace

std::uint16_t digitIcon(std::uint8_t character) {
    // Anything but a digit or a blank (a minus sign) gives an entry outside the digits, as the
    // old code's unchecked index did; the table's offsets wrap within the image.
    return character == ' ' ? status_icon::kDigitZero : static_cast<std::uint16_t>(character - '0');
}

void xorDigit(Context& ctx, std::uint16_t x, std::uint16_t y, std::uint8_t character) {
    xorIcon(ctx, x, y, statusIcon(ctx.image, digitIcon(character)));
}

void drawScoreLine(Context& ctx) {
    for (std::uint16_t y = 0; y < kBandRows; ++y) fillCellRow(ctx, 0, kScreenColumns - 1, y, kRed);

    formatInt(ctx.image, ctx.image.get(var::score), kScoreWidth, var::newDigits.offset,
              kScoreWidth);
    // The first of the five characters is never shown.
    for (std::uint16_t i = 2; i <= kScoreWidth; ++i)
        xorDigit(ctx, scoreDigitColumn(i), 0, textCharacter(ctx.image, var::newDigits.offset, i));
    xorIcon(ctx, 14, 0, statusIcon(ctx.image, status_icon::kDigitZero));
    xorIcon(ctx, 17, 0, statusIcon(ctx.image, status_icon::kDigitZero));

    ctx.image.setImageByte(var::newRoundDigits.offset, kRoundWidth);
    for (std::uint16_t i = 1; i <= kRoundWidth; ++i)
        ctx.image.setImageByte(static_cast<std::uint16_t>(var::newRoundDigits.offset + i), ' ');
    formatInt(ctx.image, ctx.image.get(var::round), kRoundWidth, var::newRoundDigits.offset,
              kRoundWidth);
    for (std::uint16_t i = 1; i <= kRoundWidth; ++i)
        xorDigit(ctx, roundDigitColumn(i), 0,
                 textCharacter(ctx.image, var::newRoundDigits.offset, i));
}

}  // namespace vortane
