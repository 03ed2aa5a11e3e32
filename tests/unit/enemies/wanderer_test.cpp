/*
 * Checks how wanderers move, fire, sound and draw random numbers. Each test puts or spawns a
 * wanderer in the shared context, runs the operation and reads the record, the shot table or the
 * tones. A move steps along the course already in the record and then picks a new course, which is
 * why the tests can fix the new position but not the new direction.
 */
#include "enemies/wanderer.h"

#include <gtest/gtest.h>

#include "enemies/enemy_icons.h"
#include "enemy_field.h"
#include "enemy_random_draws.h"
#include "graphics/low_res_screen.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using enemy_test::divisorsOf;
using enemy_test::DrawCase;
using enemy_test::EnemyField;
using enemy_test::expectDrawsInOrder;
using enemy_test::setUpType;
using enemy_test::unit;

TEST_F(EnemyField, WandererBelowRowNinetyJumpsToSixtyAndIsHeldAtRowSeven) {
    setUpType(ctx, 5);
    struct Case {
        std::uint8_t x, y;
        std::int16_t dx, dy;
        std::uint8_t newX, newY;
    };
    // Rows wrap only past 90: 90 + 1 = 91 jumps to 60, but 89 + 1 = 90 stays. At the top and at
    // both sides the wanderer is held instead, so 7 - 1 gives 7, 2 - 1 gives 2 and 75 + 1 gives
    // 75.
    const Case cases[] = {{40, 90, 1, 1, 41, 60},
                          {40, 89, 1, 1, 41, 90},
                          {40, 7, 1, -1, 41, 7},
                          {2, 30, -1, 1, 2, 31},
                          {75, 30, 1, 1, 75, 31}};
    for (const Case& c : cases) {
        EnemyRecord r = put(0, c.x, c.y, c.dx, c.dy, 1);
        // Icons are drawn by XOR, so slot 1 has to be on the screen before the move, or the move's
        // erase would draw it.
        xorEnemySlot(ctx, 1, c.x, c.y);
        moveWanderer(ctx, 0);
        EXPECT_EQ(r.x(), c.newX) << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.y(), c.newY) << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.prevY(), c.newY);
        EXPECT_EQ(r.frame(), 2) << "slots 1 and 2 alternate";
        xorEnemySlot(ctx, 2, r.x(), r.y());
    }
}

TEST_F(EnemyField, WandererFiresFromBelowItsHitBoxAlongItsNewCourse) {
    setUpType(ctx, 5);
    ctx.data.difficulty = Difficulty::Original;
    for (int move = 0; move < 8; ++move) {
        // With the count back at 0, the shot of each pass lands in entry 0, where it is read
        // below.
        ctx.image.set(var::enemyShotCount, 0);
        put(0, 40, 40, 1, 1, 1);
        moveWanderer(ctx, 0);
        const MovingObject shot = readMovingObject(ctx.image, var::enemyShots.offset, 0);
        EXPECT_EQ(shot.x, 41);
        EXPECT_EQ(shot.y, 44);
        EXPECT_EQ(shot.dx, rec(0).dx());
        EXPECT_EQ(shot.dy, 2);
        EXPECT_EQ(shot.colour, 0x66);
        xorEnemySlot(ctx, 2, 41, 41);
        xorCell(ctx, 41, 44, 0x66);
    }
}

TEST_F(EnemyField, WandererMoveSoundsItsNewSlotAndWithTheStyleItsNewRow) {
    setUpTones();
    setUpType(ctx, 5);
    put(0, 40, 40, 1, 1, 1);
    moveWanderer(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({880 + 16 * 2}));
    ctx.image.set(var::styleFlag, 1);
    put(0, 40, 40, 1, 1, 4);
    moveWanderer(ctx, 0);
    EXPECT_EQ(rec(0).frame(), 1);
    // With the style the tone follows the new row 41 and no longer the slot: 880 - 328 = 552.
    // Frame 4 wraps to 1 here, where a plain wanderer alternates between 1 and 2.
    EXPECT_EQ(takeTones(), divisorsOf({880 - 8 * 41}));
}

TEST_F(EnemyField, WandererOperationsDrawTheirRandomNumbersInOrder) {
    const DrawCase cases[] = {
        {"wanderer spawn",
         [](Context& c) { setUpType(c, 5); },
         [](Context& c) { spawnWanderer(c, 40, 40); },
         {2, 2, 2},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             EXPECT_EQ(r.dx(), unit(v[0] == 0));
             EXPECT_EQ(r.dy(), unit(v[1] == 0));
             EXPECT_EQ(r.frame(), v[2] == 0 ? 3 : 1);
         }},
        {"wanderer move",
         [](Context& c) {
             setUpType(c, 5);
             EnemyRecord r(c.image, 0);
             r.setX(40), r.setY(40), r.setDx(1), r.setDy(1), r.setFrame(1);
             c.image.set(var::enemyCount, 1);
         },
         [](Context& c) { moveWanderer(c, 0); },
         {5, 5},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             // Zero is the only one of the five values that gives the other sign, so a wanderer on
             // this course mostly keeps it.
             EXPECT_EQ(r.dx(), unit(v[0] != 0));
             EXPECT_EQ(r.dy(), unit(v[1] != 0));
         }},
    };
    expectDrawsInOrder(cases);
}

}  // namespace
}  // namespace vortane
