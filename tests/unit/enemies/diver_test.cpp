/*
 * Checks the diver, the enemy of type 2, through its cycle: a slanting course, a dive when the
 * ship is below, a climb back, and a new random course at the top. Slots 1 and 2 show the left and
 * right courses and slot 3 the dive and climb, so the frame also tells the state. The ship's
 * column steers these tests, being set either near the diver or far from it.
 */
#include "enemies/diver.h"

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

using enemy_test::DrawCase;
using enemy_test::EnemyField;
using enemy_test::expectDrawsInOrder;
using enemy_test::kSlotColour;
using enemy_test::setUpType;
using enemy_test::unit;
using low_res_test::colourAt;

TEST_F(EnemyField, DiverDivesOnlyWhenOverTheShip) {
    setUpType(ctx, 2);
    ctx.image.set(var::shipX, 40);
    for (int offset = -4; offset <= 3; ++offset) {
        EnemyRecord r = put(0, static_cast<std::uint8_t>(40 + offset), 30, 1, 1, 2);
        stepDiver(ctx, 0);
        // The range is judged on the column before the step. At offset -3 a step right would reach
        // -2, yet the diver does not dive; at offset 1 it dives although a step would have taken
        // it to 2.
        const bool dives = offset >= -2 && offset <= 1;
        EXPECT_EQ(r.frame(), dives ? 3 : 2) << offset;
        EXPECT_EQ(r.dx(), dives ? 0 : 1) << offset;
        // A dive takes two rows in its very first step and stops the sideways movement.
        EXPECT_EQ(r.y(), dives ? 32 : 31) << offset;
    }
}

TEST_F(EnemyField, DivingDiverClimbsFromRowSixtyAndTakesACourseAgainAtRowSeven) {
    setUpType(ctx, 2);
    // Far from column 40, so that the diver does not start another dive once it is back at the
    // top.
    ctx.image.set(var::shipX, 10);
    EnemyRecord r = put(0, 40, 58, 0, 2, 3);
    xorEnemySlot(ctx, 3, 40, 58);
    moveDiver(ctx, 0);
    EXPECT_EQ(r.y(), 60);
    moveDiver(ctx, 0);
    // The turn comes in the move after row 60 is reached, and that same move already climbs to 58.
    EXPECT_EQ(r.dy(), -2);
    EXPECT_EQ(r.y(), 58);
    EXPECT_EQ(r.frame(), 3);
    while (r.y() > 7) moveDiver(ctx, 0);
    // Climbing by two from 58 passes row 8 and stops at row 6. This move takes the new course and
    // sinks one row, which gives row 7.
    moveDiver(ctx, 0);
    EXPECT_EQ(r.dy(), 1);
    EXPECT_TRUE(r.dx() == 1 || r.dx() == -1);
    EXPECT_EQ(r.frame(), r.dx() < 0 ? 1 : 2);
    EXPECT_EQ(r.y(), 7);
    EXPECT_EQ(colourAt(ctx, r.x(), 7), kSlotColour[r.frame() - 1]);
}

TEST_F(EnemyField, DiversMoveSilently) {
    setUpTones();
    setUpType(ctx, 2);
    put(0, 40, 30, 1, 1, 2);
    moveDiver(ctx, 0);
    EXPECT_TRUE(takeTones().empty());
}

TEST_F(EnemyField, DiverOperationsDrawTheirRandomNumbersInOrder) {
    const DrawCase cases[] = {
        {"diver spawn",
         [](Context& c) { setUpType(c, 2); },
         [](Context& c) { spawnDiver(c, 40, 40); },
         {2, 2},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             EXPECT_EQ(r.dx(), unit(v[0] == 1));
             EXPECT_EQ(r.dy(), unit(v[1] == 1));
         }},
        {"diver turning at the top",
         [](Context& c) {
             setUpType(c, 2);
             c.image.set(var::shipX, 70);
             EnemyRecord r(c.image, 0);
             // A climbing diver at the turning row. With the ship at column 70 it is out of range,
             // so the course is the one number drawn.
             r.setX(40), r.setY(7), r.setDx(0), r.setDy(-2), r.setFrame(3);
             c.image.set(var::enemyCount, 1);
         },
         [](Context& c) { moveDiver(c, 0); },
         {2},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             EXPECT_EQ(r.dx(), unit(v[0] == 1));
         }},
    };
    expectDrawsInOrder(cases);
}

}  // namespace
}  // namespace vortane
