/*
 * Checks how countdown and warp rounds finish. endCountdownRound must take the fallers off the
 * screen and empty the enemy table, and endWarp must wipe the path and return the ship to its
 * starting place. runWarpRound runs its real loop, with the ship set one climb step from the top
 * so that it ends at once. Fallers and ship are drawn by XOR, so the tests first draw them exactly
 * where the records and variables say they are.
 */
#include "game/frame_loops.h"

#include <gtest/gtest.h>

#include "enemies/round_table.h"
#include "game/player_ship.h"
#include "graphics/icons.h"
#include "graphics/low_res_screen.h"
#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

// Icon slot k (1..4) is a single cell of colour 0x10 × k: each slot draws something different.
void singleCellSlots(Context& ctx) {
    pointEnemyIcons(ctx);
    for (std::uint8_t k = 1; k <= 4; ++k) {
        const auto at = static_cast<std::uint16_t>(var::enemyIconData.offset + 122 * (k - 1));
        // The zero step word after the colour ends the icon after one cell. Slots lie 122 bytes
        // apart, so slot 3 holds 0x30 at 244 bytes into the data.
        ctx.image.setImageWord(at, static_cast<std::uint16_t>(0x10 * k));
        ctx.image.setImageWord(static_cast<std::uint16_t>(at + 2), 0);
    }
}

TEST(EndCountdownRound, ErasesEachFallerWithTheIconOfItsFrameAndEndsTheRound) {
    Context ctx;
    enterLowRes(ctx);
    singleCellSlots(ctx);
    // The third faller has frame 1, so an erase that chose the slot by table index would XOR 0x30
    // onto 0x10 and leave 0x20 behind.
    const struct {
        std::uint8_t x, y, frame;
    } fallers[] = {{10, 20, 1}, {30, 40, 2}, {50, 60, 1}, {31, 40, 3}};
    std::uint8_t i = 0;
    for (const auto& f : fallers) {
        EnemyRecord rec(ctx.image, i++);
        rec.setX(f.x);
        rec.setY(f.y);
        rec.setFrame(f.frame);
        xorIcon(ctx, f.x, f.y, {0, static_cast<std::uint16_t>(2534 + 122 * (f.frame - 1))});
    }
    ctx.image.set(var::enemyCount, i);
    endCountdownRound(ctx);
    for (const auto& f : fallers) EXPECT_EQ(colourAt(ctx, f.x, f.y), 0) << int{f.x};
    EXPECT_EQ(ctx.image.get(var::roundOver), 1);
    EXPECT_EQ(ctx.image.get(var::enemyCount), 0);
}

TEST(EndWarp, ClearsThePathBetweenTheSideWallsAndPutsTheShipBackAtTheBottom) {
    Context ctx;
    enterLowRes(ctx);
    for (std::uint16_t y = 7; y < 99; ++y) {
        setCell(ctx, 0, y, 0x10);
        setCell(ctx, 79, y, 0x01);
    }
    for (std::uint16_t y = 8; y <= 80; ++y) {  // path walls
        // Columns 1 and 78 are the outermost ones the wipe must reach without touching the side
        // walls at 0 and 79.
        setCell(ctx, 1, y, 0x33);
        setCell(ctx, 30, y, 0x33);
        setCell(ctx, 78, y, 0x33);
    }
    ctx.image.set(var::shipX, 33);
    ctx.image.set(var::shipY, 9);
    xorShip(ctx, 33, 9);
    endWarp(ctx);

    for (std::uint16_t y = 7; y < 99; ++y) {
        EXPECT_EQ(colourAt(ctx, 0, y), 0x10) << y;
        EXPECT_EQ(colourAt(ctx, 79, y), 0x01) << y;
    }
    // The area checked goes one row below the path walls and stops above the ship, which is back
    // at row 92.
    for (std::uint16_t y = 7; y <= 81; ++y)
        for (std::uint16_t x = 1; x < 79; ++x) ASSERT_EQ(colourAt(ctx, x, y), 0) << x << ',' << y;
    EXPECT_TRUE(shipIntact(ctx, 38, 92));
    EXPECT_EQ(ctx.image.get(var::shipX), 38);
    EXPECT_EQ(ctx.image.get(var::shipY), 92);
    // The ship's next position must match its current one, so that no move from the warp is left
    // pending.
    EXPECT_EQ(ctx.image.get(var::newShipX), 38);
    EXPECT_EQ(ctx.image.get(var::newShipY), 92);
}

TEST(RunWarpRound, ReachingTheTopGivesTheBonusAndShortensTheNextPathsSegments) {
    // The smallest bonus is 18 less the segment rows, 18 - 6 = 12 in the first case, and it may be
    // up to 4 higher. The next path's segments are one row shorter but never below 2, so 2 stays
    // 2.
    const struct {
        std::int16_t segmentRows;
        std::int16_t fewest;
        std::int16_t nextSegmentRows;
    } cases[] = {{6, 12, 5}, {3, 15, 2}, {2, 16, 2}};
    for (const auto& c : cases) {
        Context ctx;
        enterLowRes(ctx);
        ctx.image.set(var::shipPeriod, 8);
        ctx.image.set(var::shipTick, 15);  // the climb step comes in the first frame
        ctx.image.set(var::shipX, 40);
        ctx.image.set(var::shipY, 9);  // at the top: the step ends the warp
        xorShip(ctx, 40, 9);
        ctx.image.set(var::warpSegmentRows, c.segmentRows);
        ctx.image.set(var::score, 100);
        runWarpRound(ctx);

        // The score starts at 100 rather than 0, which shows that the bonus is added to it and
        // does not replace it.
        const int bonus = ctx.image.get(var::score) - 100;
        EXPECT_GE(bonus, c.fewest) << c.segmentRows;
        EXPECT_LE(bonus, c.fewest + 4) << c.segmentRows;
        EXPECT_EQ(ctx.image.get(var::warpSegmentRows), c.nextSegmentRows);
        EXPECT_EQ(ctx.image.get(var::roundOver), 1);
        EXPECT_TRUE(shipIntact(ctx, 38, 92));  // back at the bottom
    }
}

}  // namespace
}  // namespace vortane
