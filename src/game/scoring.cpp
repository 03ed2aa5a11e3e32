#include "game/scoring.h"

#include "frontend/score_line.h"
#include "frontend/status_icons.h"
#include "game/status_digits.h"
#include "graphics/icons.h"
#include "runtime/format_int.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kScoreWidth = 5;
constexpr std::int16_t kAwardStep = 75;  // 7500 points
// The status line has room for eight reserve ships and eight phasor charges.
constexpr int kMostOnStatusLine = 8;

void xorStatusIcon(Context& ctx, int x, std::uint16_t icon) {
    xorIcon(ctx, static_cast<std::uint8_t>(x), 0, statusIcon(ctx.image, icon));
}

// One more reserve ship or phasor charge, up to eight; the icon of the new count is drawn.
template <typename Counter>
void addUpToEight(Context& ctx, Counter counter, void (*xorCountIcon)(Context&, std::uint8_t)) {
    const int count = ctx.image.get(counter);
    if (count >= kMostOnStatusLine) return;
    ctx.image.set(counter, static_cast<decltype(ctx.image.get(counter))>(count + 1));
    xorCountIcon(ctx, static_cast<std::uint8_t>(count + 1));
}

}  // namespace

void showScore(Context& ctx) {
    LegacyImage& image = ctx.image;
    formatInt(image, image.get(var::score), kScoreWidth, var::newDigits.offset, kScoreWidth);
    // The first character is never shown: the last four digits stand at (2, 0) .. (11, 0).
    for (std::uint16_t i = 2; i <= kScoreWidth; ++i) {
        xorDigit(ctx, scoreDigitColumn(i), 0, textCharacter(image, var::shownScore.offset, i));
        xorDigit(ctx, scoreDigitColumn(i), 0, textCharacter(image, var::newDigits.offset, i));
    }
    copyText(image, var::newDigits, var::shownScore);

    if (image.get(var::score) >= image.get(var::awardThreshold)) {
        addReserveShip(ctx);
        addPhasorCharge(ctx);
        image.set(var::awardThreshold,
                  static_cast<std::int16_t>(image.get(var::awardThreshold) + kAwardStep));
    }
}

void showScoreZeros(Context& ctx) {
    xorStatusIcon(ctx, 14, status_icon::kDigitZero);
    xorStatusIcon(ctx, 17, status_icon::kDigitZero);
}

void addReserveShip(Context& ctx) {
    addUpToEight(ctx, var::reserveShips, xorShipIcon);
}

void useReserveShip(Context& ctx) {
    const std::int16_t ships = ctx.image.get(var::reserveShips);
    xorShipIcon(ctx, static_cast<std::uint8_t>(ships));
    ctx.image.set(var::reserveShips, static_cast<std::int16_t>(ships - 1));
}

void addPhasorCharge(Context& ctx) {
    addUpToEight(ctx, var::phasorCharges, xorPhasorIcon);
}

void removePhasorCharge(Context& ctx) {
    const std::uint8_t charges = ctx.image.get(var::phasorCharges);
    if (charges == 0) return;
    xorPhasorIcon(ctx, charges);
    ctx.image.set(var::phasorCharges, static_cast<std::uint8_t>(charges - 1));
}

// Ship 1 stands at the right end, ship 8 at column 38.
void xorShipIcon(Context& ctx, std::uint8_t n) {
    const int x = 70 - 4 * n;
    xorStatusIcon(ctx, x, status_icon::kShipLeft);
    xorStatusIcon(ctx, x + 2, status_icon::kShipRight);
}

// Charge 1 stands at column 22, charge 8 at column 36.
void xorPhasorIcon(Context& ctx, std::uint8_t n) {
    xorStatusIcon(ctx, 2 * n + 20, status_icon::kPhasorCharge);
}

}  // namespace vortane
