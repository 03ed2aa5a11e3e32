/*
 * Checks the bouncer, the enemy of type 1, at three levels: one step of its record, a whole move
 * with drawing and sound, and spawning. The step test runs a table of start and end states, while
 * the move tests look at screen cells and recorded tones. Spawning is judged by the order and
 * bounds of the random numbers it draws. Type 1 is set up before each operation, because hit box,
 * icons and row limit come from that set-up.
 */
#include "enemies/bouncer.h"

#include <gtest/gtest.h>

#include "enemies/enemy_icons.h"
#include "enemy_field.h"
#include "enemy_random_draws.h"
#include "low_res_test_support.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using enemy_test::divisorsOf;
using enemy_test::DrawCase;
using enemy_test::EnemyField;
using enemy_test::expectDrawsInOrder;
using enemy_test::kSlotColour;
using enemy_test::setUpType;
using enemy_test::unit;
using low_res_test::colourAt;

// Start state, then the expected state after one step. The rows are filled in by position, so a
// new field has to go in at the same place in each row.
struct BouncerStepCase {
    std::uint8_t x, y;
    std::int16_t dx, dy;
    std::uint8_t frame, rowLimit;
    std::uint8_t newX, newY;
    std::int16_t newDx, newDy;
};

// The frame decides whether the row may change and dy only gives the direction: frame 1 lets it
// sink, frame 4 lets it rise. A turn is decided on the place just reached and shows in dx or dy at
// once. Nothing is pulled back inside a limit: with rowLimit 20, row 25 still sinks to 26 and only
// dy flips.
TEST_F(EnemyField, BouncerTurnsAtTheSidesUnclampedAndChangesRowOnlyInFramesOneAndFour) {
    setUpType(ctx, 1);
    const BouncerStepCase cases[] = {
        {74, 40, 1, 1, 2, 95, 75, 40, -1, 1},   // reaches 75: keeps it, turns
        {3, 40, -1, 1, 2, 95, 2, 40, 1, 1},     // reaches 2: keeps it, turns
        {73, 40, 1, 1, 2, 95, 74, 40, 1, 1},    // not yet
        {40, 40, 1, 1, 1, 95, 41, 41, 1, 1},    // frame 1 sinks
        {40, 40, 1, -1, 1, 95, 41, 40, 1, -1},  // frame 1 does not rise
        {40, 40, 1, -1, 4, 95, 41, 39, 1, -1},  // frame 4 rises
        {40, 40, 1, 1, 4, 95, 41, 40, 1, 1},    // frame 4 does not sink
        {40, 40, 1, 1, 3, 95, 41, 40, 1, 1},    // other frames keep the row
        {40, 40, 1, -1, 6, 95, 41, 40, 1, -1},
        {40, 94, 1, 1, 1, 95, 41, 95, 1, -1},  // sinks to the row limit and turns
        {40, 10, 1, -1, 4, 95, 41, 9, 1, 1},   // rises above row 10 and turns
        {40, 25, 1, 1, 1, 20, 41, 26, 1, -1},  // formation D: below its limit, up at once
        {40, 35, 1, 1, 1, 20, 41, 36, 1, -1},
    };
    for (const BouncerStepCase& c : cases) {
        ctx.image.set(var::rowLimit, c.rowLimit);
        EnemyRecord r = put(0, c.x, c.y, c.dx, c.dy, c.frame);
        stepBouncer(ctx, 0);
        // The step leaves the place it came from in prevX and prevY, even when only the column
        // changed.
        EXPECT_EQ(r.prevX(), c.x);
        EXPECT_EQ(r.prevY(), c.y);
        EXPECT_EQ(r.x(), c.newX) << "from " << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.y(), c.newY) << "from " << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.dx(), c.newDx) << "from " << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.dy(), c.newDy) << "from " << int(c.x) << "," << int(c.y);
    }
}

TEST_F(EnemyField, BouncerDrawsEachSlotAtItsRowOffsetAndWrapsItsFrames) {
    setUpType(ctx, 1);
    // Frame 6 shows slot 2 at the bouncer's row; the wrap to frame 1 erases it (entry 0) and
    // draws slot 1 a row higher, one column on.
    EnemyRecord r = put(0, 30, 40, 1, -1, 6);
    // Drawing is by XOR, so the old icon has to be on the screen first; otherwise the move's erase
    // would paint it instead.
    xorBouncerSlot(ctx, 2, 30, 40);
    moveBouncer(ctx, 0);
    EXPECT_EQ(r.frame(), 1);
    // The bouncer moves to column 31 and stays in row 40; slot 1 has row offset -1, so its top
    // left cell is (31, 39).
    EXPECT_EQ(colourAt(ctx, 31, 39), kSlotColour[0]);
    EXPECT_EQ(colourAt(ctx, 32, 41), kSlotColour[0]);
    EXPECT_EQ(colourAt(ctx, 30, 40), 0) << "slot 2 erased where it was drawn";
    // Bottom row of the old slot 2 icon, which covered rows 40 to 42. Slot 1 ends at row 41, so
    // this cell must be black again.
    EXPECT_EQ(colourAt(ctx, 31, 42), 0);
    EXPECT_EQ(iconRowOffset(ctx.block, 1), -1);
}

TEST_F(EnemyField, PatternedBouncersMoveAlongOneAxisTwoCellsAtATime) {
    setUpType(ctx, 1);
    ctx.image.set(var::patternFlag, 1);
    placeBouncers(ctx);
    ASSERT_EQ(ctx.image.get(var::enemyCount), 20);
    int rows = 0, columns = 0;
    for (std::uint8_t i = 0; i < 20; ++i) {
        const std::int16_t dx = rec(i).dx(), dy = rec(i).dy();
        EXPECT_TRUE((dx == 0 && dy == -2) || (dx == -2 && dy == 0)) << int(i);
        (dy != 0 ? rows : columns) += 1;
    }
    // The axis is drawn for each bouncer separately, so a formation of 20 should contain both
    // kinds.
    EXPECT_GT(rows, 0);
    EXPECT_GT(columns, 0);
}

TEST_F(EnemyField, BouncerMoveSoundsItsNewColumnAndItsFrameBeforeTheMove) {
    setUpTones();
    setUpType(ctx, 1);
    put(0, 40, 40, 1, 1, 2);
    moveBouncer(ctx, 0);
    // 41 + 32 + 660 = 733. The old column would give 732 and the new frame 749, so the sum shows
    // which value each part is taken from.
    EXPECT_EQ(takeTones(), divisorsOf({41 + 16 * 2 + 660}));
}

TEST_F(EnemyField, BouncerOperationsDrawTheirRandomNumbersInOrder) {
    // Each case gives a set-up, the operation, the bounds of the draws in order, and a check of
    // the record against the drawn values v. With bounds {2, 2, 6}, a v[2] of 5 means frame 6.
    const DrawCase cases[] = {
        {"bouncer spawn",
         [](Context& c) { setUpType(c, 1); },
         [](Context& c) { spawnBouncer(c, 40, 40); },
         {2, 2, 6},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             EXPECT_EQ(r.dx(), unit(v[0] == 1));
             EXPECT_EQ(r.dy(), unit(v[1] == 1));
             EXPECT_EQ(r.frame(), v[2] + 1);
         }},
        {"patterned bouncer spawn",
         [](Context& c) {
             setUpType(c, 1);
             c.image.set(var::patternFlag, 1);
         },
         [](Context& c) { spawnBouncer(c, 40, 40); },
         {2, 2, 2, 5, 6},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             // The two direction draws are still taken although the pattern replaces both
             // directions. v[2] then picks the axis: 0 moves two rows up, 1 moves two columns
             // left. Leaving out the idle draws would shift the random numbers that follow.
             EXPECT_EQ(r.dx(), v[2] == 0 ? 0 : -2);
             EXPECT_EQ(r.dy(), v[2] == 0 ? -2 : 0);
             EXPECT_EQ(r.frame(), v[4] + 1);
         }},
    };
    expectDrawsInOrder(cases);
}

}  // namespace
}  // namespace vortane
