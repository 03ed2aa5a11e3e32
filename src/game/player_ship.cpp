#include "game/player_ship.h"

#include <array>

#include "game/game_sound.h"
#include "game/ship_loss.h"
#include "graphics/low_res_screen.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

// The ship's six cells around its centre column and top row, with the colour each one XORs in:
// one cell on the top row, three on the middle row, the two outer ones on the bottom row.
struct ShipCell {
    int dx;
    int dy;
    std::uint8_t colour;
};
constexpr std::array<ShipCell, 6> kShipCells{{
    {0, 0, 0xBB},
    {-1, 1, 0xAB},
    {0, 1, 0xFF},
    {1, 1, 0xBA},
    {-1, 2, 0xBF},
    {1, 2, 0xFB},
}};

// Positions are bytes: a cell beside or below the ship wraps at 8 bits.
std::uint8_t offsetBy(std::uint8_t at, int by) {
    return static_cast<std::uint8_t>(at + by);
}

// The ship's column and row limits of its move step.
constexpr std::uint8_t kLeftmostColumn = 2;
constexpr std::uint8_t kRightmostColumn = 77;
constexpr std::uint8_t kTopRow = 2;
constexpr std::uint8_t kBottomRow = 95;
// The warp climb ends when the ship's top cell reaches this row.
constexpr std::uint8_t kWarpTopRow = 9;

// -1 for left held (and room to the left), +1 for right held (and room to the right), else 0;
// left wins when both are held.
int sidewaysStep(const LegacyImage& image, std::uint8_t x) {
    if (x > kLeftmostColumn && image.get(var::leftHeld)) return -1;
    if (x < kRightmostColumn && image.get(var::rightHeld)) return 1;
    return 0;
}

}  // namespace

void xorShip(Context& ctx, std::uint8_t x, std::uint8_t y) {
    for (const ShipCell& cell : kShipCells)
        xorCell(ctx, offsetBy(x, cell.dx), offsetBy(y, cell.dy), cell.colour);
}

bool shipIntact(Context& ctx, std::uint8_t x, std::uint8_t y) {
    for (const ShipCell& cell : kShipCells)
        if (readCell(ctx, offsetBy(x, cell.dx), offsetBy(y, cell.dy)) != cell.colour) return false;
    return true;
}

void moveShip(Context& ctx) {
    LegacyImage& image = ctx.image;
    image.set(var::shipTick, 0);

    const std::uint8_t x = image.get(var::shipX);
    const std::uint8_t y = image.get(var::shipY);
    if (const int step = sidewaysStep(image, x); step != 0)
        image.set(var::newShipX, offsetBy(x, step));
    if (y > kTopRow && image.get(var::upHeld))
        image.set(var::newShipY, offsetBy(y, -1));
    else if (y < kBottomRow && image.get(var::downHeld))
        image.set(var::newShipY, offsetBy(y, 1));

    // Without a key held the ship is erased and redrawn in place; the two XORs cancel, so
    // whatever lies over a ship cell stays and the test below finds it, moving or not.
    xorShip(ctx, x, y);
    xorShip(ctx, image.get(var::newShipX), image.get(var::newShipY));
    image.set(var::shipX, image.get(var::newShipX));
    image.set(var::shipY, image.get(var::newShipY));

    if (!shipIntact(ctx, image.get(var::shipX), image.get(var::shipY))) loseShip(ctx);
}

void warpStep(Context& ctx) {
    LegacyImage& image = ctx.image;
    playMaskedTone(ctx, static_cast<std::uint16_t>(1000 - 8 * image.get(var::shipY)));
    image.set(var::shipTick, 0);

    // Each move draws the new place before it erases the old one.
    const std::uint8_t y = image.get(var::shipY);
    if (const int step = sidewaysStep(image, image.get(var::shipX)); step != 0) {
        const std::uint8_t x = offsetBy(image.get(var::shipX), step);
        image.set(var::shipX, x);
        xorShip(ctx, x, y);
        xorShip(ctx, offsetBy(x, -step), y);
    }

    if (y > kWarpTopRow) {
        const std::uint8_t x = image.get(var::shipX);
        image.set(var::shipY, offsetBy(y, -1));
        xorShip(ctx, x, offsetBy(y, -1));
        xorShip(ctx, x, y);
    } else {
        image.set(var::warpDone, 1);
        image.set(var::roundOver, 1);
    }

    playMaskedTone(ctx, static_cast<std::uint16_t>((image.get(var::shipY) % 8 + 20) * 20));
}

}  // namespace vortane
