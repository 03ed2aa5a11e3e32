#include "enemies/warp_path.h"

#include "game/player_ship.h"
#include "graphics/low_res_screen.h"
#include "machine/delay.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

constexpr int kFirstRow = 8;
constexpr int kLastRow = 80;
// The right wall begins this many columns right of the left wall's last column, leaving a
// corridor of eight.
constexpr int kGap = 9;
constexpr int kRightmostWallColumn = 78;
constexpr std::uint8_t kStartRow = 95;
constexpr std::uint16_t kSettleDelayUnits = 1000;

// The left wall's last column after a segment: 0..2 to the left near the right side, 0..2 to the
// right near the left side, -2..+2 elsewhere, so it stays within 9..62.
int shiftCorridor(Context& ctx, int left) {
    if (left >= 70 - kGap) return left - randomBelow(ctx, 3);
    if (left <= 10) return left + randomBelow(ctx, 3);
    return left + randomBelow(ctx, 5) - 2;
}

}  // namespace

void buildWarpPath(Context& ctx) {
    int left = randomBelow(ctx, 41) + 20;
    int row = kFirstRow;
    const auto colour = static_cast<std::uint8_t>(randomBelow(ctx, 6) + 0x71);

    // A key held from the previous round does not steer until it is pressed again.
    ctx.image.set(var::leftHeld, 0);
    ctx.image.set(var::rightHeld, 0);
    ctx.image.set(var::upHeld, 0);
    ctx.image.set(var::downHeld, 0);
    ctx.image.set(var::fireHeld, 0);

    xorShip(ctx, ctx.image.get(var::shipX), ctx.image.get(var::shipY));

    // Whole segments; only the last may be cut by the row bound. Every segment is followed by a
    // shift. A segment has at least one row, so the path always ends.
    do {
        const int rows = ctx.image.get(var::warpSegmentRows);
        for (int n = 0; n < (rows < 1 ? 1 : rows); ++n) {
            if (row > kLastRow) continue;
            const auto y = static_cast<std::uint16_t>(row);
            fillCellRow(ctx, 1, static_cast<std::uint16_t>(left), y, colour);
            fillCellRow(ctx, static_cast<std::uint16_t>(left + kGap), kRightmostWallColumn, y,
                        colour);
            ++row;
        }
        left = shiftCorridor(ctx, left);
    } while (row < kLastRow);

    const auto x = static_cast<std::uint8_t>(left + kGap / 2);
    ctx.image.set(var::warpStartX, x);
    ctx.image.set(var::warpStartY, kStartRow);
    ctx.image.set(var::shipX, x);
    ctx.image.set(var::shipY, kStartRow);
    ctx.image.set(var::newShipX, x);
    ctx.image.set(var::newShipY, kStartRow);
    xorShip(ctx, x, kStartRow);  // below the lowest wall row
    calibratedDelay(ctx, kSettleDelayUnits);
}

}  // namespace vortane
