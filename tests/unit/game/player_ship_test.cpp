/*
 * Checks how the ship is drawn by XOR, tested against the screen and moved, both by the held keys
 * and in the warp climb. Each test sets the position and any held-key bytes in the context's
 * image, runs one or more steps, then compares the image variables, the screen cells or the tones.
 * The stored position and the picture have to agree after a step. Since a second xorShip at the
 * same place undoes the first, the tests also use it to take the ship away and look for cells left
 * behind.
 */
#include "game/player_ship.h"

#include <gtest/gtest.h>

#include "play_setup.h"
#include "play_test_support.h"
#include "ship_cells.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

using play_setup::placeShip;
using play_test::divisorOf;
using play_test::Playfield;

// Stands for no key held. It has to be tested before use: taken as an offset it would set image
// byte 0.
constexpr std::uint16_t kNoFlag = 0;

using ship_cells::Cell;
constexpr const auto& kShip = ship_cells::kShip;

std::uint8_t cellAt(Playfield& field, int x, int y) {
    return field.colourAt(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

TEST(XorShip, DrawsTheArrowInTableOrderAndErasesItWhenDrawnAgain) {
    Playfield field;
    const auto drawn = field.changesOf([](Context& ctx) { xorShip(ctx, 40, 50); });
    std::vector<low_res_test::ScreenWatcher::Change> expected;
    // The screen starts black, and a colour XORed into 0 is the colour itself. Whole sequences are
    // compared, so a different drawing order fails as well as a wrong cell.
    for (const Cell& c : kShip)
        expected.push_back({cellOffset(static_cast<std::uint16_t>(40 + c.dx),
                                       static_cast<std::uint16_t>(50 + c.dy)),
                            c.colour});
    EXPECT_EQ(drawn, expected);

    // The three cells of the 3 × 3 square that are not ship stay black.
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 2}})
        EXPECT_EQ(cellAt(field, 40 + dx, 50 + dy), 0) << dx << "," << dy;
    xorShip(field.ctx, 40, 50);
    for (const Cell& c : kShip) EXPECT_EQ(cellAt(field, 40 + c.dx, 50 + c.dy), 0);
}

TEST(ShipIntact, HoldsOnlyWhileNothingIsXoredOverAShipCell) {
    Playfield field;
    EXPECT_FALSE(shipIntact(field.ctx, 40, 50));
    xorShip(field.ctx, 40, 50);
    EXPECT_TRUE(shipIntact(field.ctx, 40, 50));
    xorCell(field.ctx, 39, 50, 0x44);  // beside the top cell: not the ship
    xorCell(field.ctx, 40, 52, 0x44);  // between the two bottom cells
    EXPECT_TRUE(shipIntact(field.ctx, 40, 50));
    for (const Cell& c : kShip) {
        const auto x = static_cast<std::uint16_t>(40 + c.dx);
        const auto y = static_cast<std::uint16_t>(50 + c.dy);
        xorCell(field.ctx, x, y, 0x01);  // one pixel of an enemy shot, a wall, debris
        EXPECT_FALSE(shipIntact(field.ctx, 40, 50)) << c.dx << "," << c.dy;
        // The second XOR with 0x01 restores the cell, so each turn of the loop starts from an
        // intact ship and disturbs a single cell.
        xorCell(field.ctx, x, y, 0x01);
    }
}

TEST(MoveShip, HeldKeysMoveOneCellPerStepUpToTheBounds) {
    enum class Held { Left, Right, Up, Down };
    // Each start lies four cells from its bound, so of the eight steps four move the ship and four
    // push against the bound. Left held at x = 6 gives 5, 4, 3, 2 and then 2 four times more.
    const struct {
        Held held;
        std::uint8_t x, y;
        std::uint8_t stopX, stopY;
    } cases[] = {
        {Held::Left, 6, 50, 2, 50},
        {Held::Right, 73, 50, 77, 50},
        {Held::Down, 40, 91, 40, 95},
        {Held::Up, 40, 6, 40, 2},
    };
    for (const auto& c : cases) {
        Playfield field;
        Context& ctx = field.ctx;
        placeShip(ctx, c.x, c.y);
        switch (c.held) {
            case Held::Left:
                ctx.image.set(var::leftHeld, 1);
                break;
            case Held::Right:
                ctx.image.set(var::rightHeld, 1);
                break;
            case Held::Up:
                ctx.image.set(var::upHeld, 1);
                break;
            case Held::Down:
                ctx.image.set(var::downHeld, 1);
                break;
        }
        int x = c.x, y = c.y;
        for (int step = 0; step < 8; ++step) {
            // Nonzero before each step, so the 0 read afterwards must have been written by
            // moveShip.
            ctx.image.set(var::shipTick, 8);
            moveShip(ctx);
            if (x != c.stopX) x += c.stopX > x ? 1 : -1;
            if (y != c.stopY) y += c.stopY > y ? 1 : -1;
            EXPECT_EQ(ctx.image.get(var::shipX), x) << step;
            EXPECT_EQ(ctx.image.get(var::shipY), y) << step;
            EXPECT_EQ(ctx.image.get(var::shipTick), 0);
            EXPECT_TRUE(shipIntact(ctx, ctx.image.get(var::shipX), ctx.image.get(var::shipY)));
        }
        EXPECT_EQ(x, c.stopX);
        EXPECT_EQ(y, c.stopY);
        xorShip(ctx, c.stopX, c.stopY);  // only the ship was ever on the screen
        for (std::uint16_t row = 0; row < kScreenRows; ++row)
            for (std::uint16_t col = 0; col < kScreenColumns; ++col)
                ASSERT_EQ(field.colourAt(col, row), 0) << col << "," << row;
    }
}

TEST(MoveShip, LeftWinsWhenBothSidesAreHeldAndUpWhenBothRowsAre) {
    Playfield field;
    Context& ctx = field.ctx;
    placeShip(ctx, 40, 50);
    for (const auto flag :
         {var::leftHeld.offset, var::rightHeld.offset, var::upHeld.offset, var::downHeld.offset})
        ctx.image.setImageByte(flag, 1);
    // One flag is obeyed for each axis, and both axes move in the same step.
    moveShip(ctx);
    EXPECT_EQ(ctx.image.get(var::shipX), 39);
    EXPECT_EQ(ctx.image.get(var::shipY), 49);
}

TEST(MoveShip, AShipThatDoesNotMoveIsTestedAllTheSame) {
    Playfield field;
    Context& ctx = field.ctx;
    placeShip(ctx, 40, 50);
    moveShip(ctx);
    EXPECT_EQ(ctx.image.get(var::gameLost), 0);
    // (41, 51) is one of the ship's cells. Only the screen is changed and no enemy record is
    // placed, so the loss is found from the cells, not by comparing positions.
    xorCell(ctx, 41, 51, 0x40);  // an enemy moved onto the ship
    moveShip(ctx);
    // The ship is lost; with no reserve ship the game is lost with it.
    EXPECT_EQ(ctx.image.get(var::gameLost), 1);
    EXPECT_EQ(ctx.image.get(var::shipExploding), 1);
}

TEST(WarpStep, ClimbsOneRowPerStepAndIsDoneAtRow9) {
    Playfield field;
    Context& ctx = field.ctx;
    placeShip(ctx, 40, 92);
    // Here row is the one the step arrives at. The first tone depends on the row before the step,
    // the second on the row after it: for row 91 they are 1000 - 8 * 92 = 264 and (91 % 8 + 20) *
    // 20 = 460. Arriving at row 9 does not yet set warpDone; that takes one further call, which
    // leaves the ship where it is.
    for (int row = 91; row >= 9; --row) {
        field.forgetTones();
        warpStep(ctx);
        ASSERT_EQ(ctx.image.get(var::shipY), row);
        ASSERT_TRUE(shipIntact(ctx, 40, static_cast<std::uint8_t>(row)));
        ASSERT_EQ(ctx.image.get(var::warpDone), 0);
        const std::vector<std::uint16_t> tones = {
            divisorOf(static_cast<std::uint16_t>(1000 - 8 * (row + 1))),
            divisorOf(static_cast<std::uint16_t>((row % 8 + 20) * 20))};
        ASSERT_EQ(field.tones(), tones);
    }
    warpStep(ctx);
    EXPECT_EQ(ctx.image.get(var::shipY), 9);
    EXPECT_EQ(ctx.image.get(var::warpDone), 1);
    EXPECT_EQ(ctx.image.get(var::roundOver), 1);
    EXPECT_TRUE(shipIntact(ctx, 40, 9));
}

// The climb goes on whichever key is held, so each case ends at row 49. A side key also shifts the
// column by one in that step, except against the bounds at 2 and 77.
TEST(WarpStep, SteersOneColumnPerStepWithinTheBoundsAndIgnoresUpAndDown) {
    const struct {
        std::uint16_t heldFlag;
        std::uint8_t x;
        std::uint8_t expectedX;
    } cases[] = {
        {var::leftHeld.offset, 40, 39},  {var::leftHeld.offset, 2, 2},
        {var::rightHeld.offset, 40, 41}, {var::rightHeld.offset, 77, 77},
        {var::upHeld.offset, 40, 40},    {var::downHeld.offset, 40, 40},
    };
    for (const auto& c : cases) {
        Playfield field;
        Context& ctx = field.ctx;
        placeShip(ctx, c.x, 50);
        ctx.image.setImageByte(c.heldFlag, 1);
        ctx.image.set(var::shipTick, 16);
        warpStep(ctx);
        EXPECT_EQ(ctx.image.get(var::shipX), c.expectedX) << int{c.x};
        EXPECT_EQ(ctx.image.get(var::shipY), 49);
        EXPECT_EQ(ctx.image.get(var::shipTick), 0);
        EXPECT_TRUE(shipIntact(ctx, c.expectedX, 49));
        xorShip(ctx, c.expectedX, 49);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = 0; dy <= 3; ++dy) EXPECT_EQ(cellAt(field, c.x + dx, 48 + dy), 0);
    }
}

// The move step erases the old place before it draws the new one; each warp move draws the new
// place first. The first change of the screen tells which: the old top cell going black, or the
// new top cell taking the ship's colour.
TEST(ShipSteps, EraseAndDrawInTheirOrder) {
    using Change = low_res_test::ScreenWatcher::Change;
    // Both warp cases draw into a top cell that was black, so the first change is the plain colour
    // 0xBB. For the warp to the left that cell is (39, 50), still in the old row: the sideways
    // move comes before the climb.
    const struct {
        const char* name;
        void (*step)(Context&);
        std::uint16_t heldFlag;
        Change first;
    } cases[] = {
        {"move left", moveShip, var::leftHeld.offset, {cellOffset(40, 50), 0}},
        {"move down", moveShip, var::downHeld.offset, {cellOffset(40, 50), 0}},
        {"warp left", warpStep, var::leftHeld.offset, {cellOffset(39, 50), 0xBB}},
        {"warp climb", warpStep, kNoFlag, {cellOffset(40, 49), 0xBB}},
    };
    for (const auto& c : cases) {
        Playfield field;
        Context& ctx = field.ctx;
        placeShip(ctx, 40, 50);
        if (c.heldFlag != kNoFlag) ctx.image.setImageByte(c.heldFlag, 1);
        const auto changes = field.changesOf(c.step);
        ASSERT_FALSE(changes.empty()) << c.name;
        EXPECT_EQ(changes.front(), c.first) << c.name;
    }
}

TEST(WarpStep, WithSoundOffItsTonesAreMasked) {
    Playfield field;
    Context& ctx = field.ctx;
    placeShip(ctx, 40, 50);
    ctx.image.set(var::soundMask, 0x7FFF);
    warpStep(ctx);
    // The mask is ORed in, so the tones are still sent, not skipped. The values 1000 - 8 * 50 =
    // 600 and (49 % 8 + 20) * 20 = 420 both become 0x7FFF.
    const std::vector<std::uint16_t> tones = {divisorOf((1000 - 8 * 50) | 0x7FFF),
                                              divisorOf(((49 % 8 + 20) * 20) | 0x7FFF)};
    EXPECT_EQ(field.tones(), tones);
}

}  // namespace
}  // namespace vortane
