/*
 * Checks the faller, the enemy of type 3, which falls until it is shot or reaches the bottom and
 * then enters again at the top. The plain kind needs four hits and shows the damage in its frame;
 * the variant kind bursts at once and changes its slot further down. Hits and re-entries both
 * count down hitsToEndRound, which the set-up starts at 80. The tests step the record alone or
 * make whole moves, and also check tones and the order of random draws.
 */
#include "enemies/faller.h"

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
using low_res_test::colourAt;

TEST_F(EnemyField, PlainFallerTakesFourHitsEachCountedAndScoresAtTheLast) {
    setUpType(ctx, 3);
    // Starts the table empty, so that the two spawns take records 0 and 1.
    ctx.image.set(var::enemyCount, 0);
    spawnFaller(ctx, 40, 30);
    spawnFaller(ctx, 20, 30);
    for (std::uint8_t hit = 1; hit <= 3; ++hit) {
        hitFaller(ctx, 0);
        // The frame is also the slot shown: after the first hit it is 2, whose colour is
        // kSlotColour[1].
        EXPECT_EQ(rec(0).frame(), hit + 1);
        EXPECT_EQ(colourAt(ctx, 40, 30), kSlotColour[hit]);
        EXPECT_EQ(ctx.image.get(var::hitsToEndRound), 80 - hit);
        EXPECT_EQ(ctx.image.get(var::score), 0);
        EXPECT_EQ(ctx.image.get(var::enemyCount), 2);
    }
    hitFaller(ctx, 0);
    // The hit that destroys is counted as well, from 77 to 76.
    EXPECT_EQ(ctx.image.get(var::hitsToEndRound), 76);
    EXPECT_EQ(ctx.image.get(var::score), 3);
    EXPECT_EQ(ctx.image.get(var::enemyCount), 1);
    // The second faller has moved into record 0.
    EXPECT_EQ(rec(0).x(), 20);
}

TEST_F(EnemyField, VariantFallerBurstsAtTheFirstHitAndChangesSlotBelowRowFiftyEight) {
    setUpType(ctx, 3);
    ctx.image.set(var::fallerVariant, 1);
    // The row is tested before the step. The first step starts on row 58 and goes to 59 with the
    // slot kept; the second starts on 59 and changes it.
    EnemyRecord r = put(0, 40, 58, 0, 1, 1);
    stepFaller(ctx, 0);
    EXPECT_EQ(r.frame(), 1) << "row 58 is not below it";
    stepFaller(ctx, 0);
    EXPECT_EQ(r.frame(), 2);
    ctx.image.set(var::enemyCount, 2);
    hitFaller(ctx, 0);
    EXPECT_EQ(ctx.image.get(var::score), 3);
    EXPECT_EQ(ctx.image.get(var::enemyCount), 1);
}

TEST_F(EnemyField, FallerAtTheBottomEntersAgainAtTheTopAndCountsDown) {
    setUpType(ctx, 3);
    EnemyRecord r = put(0, 40, 93, 2, 3, 3);
    xorEnemySlot(ctx, 3, 40, 93);
    moveFaller(ctx, 0);
    EXPECT_EQ(r.y(), 7);
    // Damage does not last past the bottom: a faller that had reached frame 3 starts again at
    // frame 1, while dx is kept.
    EXPECT_EQ(r.frame(), 1);
    EXPECT_EQ(r.dx(), 2);
    EXPECT_GE(r.x(), 2);
    EXPECT_LE(r.x(), 74);
    // A faller that gets through counts down the round just as a hit does.
    EXPECT_EQ(ctx.image.get(var::hitsToEndRound), 79);
    EXPECT_EQ(colourAt(ctx, 40, 93), 0);
    EXPECT_EQ(colourAt(ctx, r.x(), 7), kSlotColour[0]);
}

TEST_F(EnemyField, FallersDriftAndWrapOnlyInHardMode) {
    setUpType(ctx, 3);
    struct Case {
        std::uint8_t hardMode, x;
        std::int16_t dx;
        std::uint8_t newX;
    };
    // Without hardMode dx is ignored and column 74 stays. With it, a step that reaches 75 goes on
    // at column 2, and one that reaches 2 goes on at 75: 73 + 2 gives 2, and 4 - 2 gives 75.
    const Case cases[] = {{0, 74, 2, 74}, {1, 40, -2, 38}, {1, 73, 2, 2},
                          {1, 74, 1, 2},  {1, 3, -1, 75},  {1, 4, -2, 75}};
    for (const Case& c : cases) {
        ctx.image.set(var::hardMode, c.hardMode);
        EnemyRecord r = put(0, c.x, 30, c.dx, 1, 1);
        stepFaller(ctx, 0);
        EXPECT_EQ(r.x(), c.newX) << int(c.x) << " by " << c.dx;
        EXPECT_EQ(r.y(), 31);
    }
}

TEST_F(EnemyField, FallerMoveSoundsItsNewRowUnlessItEntersAgainAtTheTop) {
    setUpTones();
    setUpType(ctx, 3);
    put(0, 40, 30, 0, 2, 1);
    ctx.image.set(var::enemyCount, 7);
    moveFaller(ctx, 0);
    // Row 30 + 2 is 32, so the tone is 2000 - 512 = 1488; it gets lower as the faller comes down.
    EXPECT_EQ(takeTones(), divisorsOf({2000 - 16 * 32}));
    put(0, 40, 93, 0, 2, 1);
    moveFaller(ctx, 0);
    EXPECT_TRUE(takeTones().empty());
    hitFaller(ctx, 0);
    // A hit that does not destroy sounds two tones, in this order.
    EXPECT_EQ(takeTones(), divisorsOf({2000, 500}));
}

TEST_F(EnemyField, FallerOperationsDrawTheirRandomNumbersInOrder) {
    const DrawCase cases[] = {
        {"faller spawn",
         [](Context& c) { setUpType(c, 3); },
         [](Context& c) { spawnFaller(c, 40, 7); },
         {5, 4},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             // The first draw gives dx from -2 to 2 and the second dy from 1 to 4. The plain kind
             // takes no third draw, and its colour is 255.
             EXPECT_EQ(r.dx(), v[0] - 2);
             EXPECT_EQ(r.dy(), v[1] + 1);
             EXPECT_EQ(r.colour(), 255);
         }},
        {"variant faller spawn",
         [](Context& c) {
             setUpType(c, 3);
             c.image.set(var::fallerVariant, 1);
         },
         [](Context& c) { spawnFaller(c, 40, 7); },
         {5, 4, 6},
         [](const EnemyRecord& r, const std::vector<int>& v) { EXPECT_EQ(r.colour(), v[2] + 9); }},
        {"faller re-entering at the top",
         [](Context& c) {
             setUpType(c, 3);
             EnemyRecord r(c.image, 0);
             r.setX(40), r.setY(93), r.setDx(1), r.setDy(2), r.setFrame(1);
             c.image.set(var::enemyCount, 7);  // no new faller arrives
         },
         [](Context& c) { moveFaller(c, 0); },
         {73, 4, 20},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             // Column 2 to 74, then a new speed of 1 to 4 rows; dx is not drawn again. A third
             // number, below 20, follows in the same move and has to stay in the sequence.
             EXPECT_EQ(r.x(), v[0] + 2);
             EXPECT_EQ(r.dy(), v[1] + 1);
             EXPECT_EQ(r.dx(), 1);
         }},
    };
    expectDrawsInOrder(cases);
}

}  // namespace
}  // namespace vortane
