/*
 * Pins down how steppers are placed, moved, sounded and spawned. Each test writes the formation's
 * parameters into the context's image, runs one stepper operation and then reads back the records,
 * the image variables or the tones. The setup has to come first, because placing and moving take
 * their flags, path and limits from the image. The last test checks spawns and moves against a
 * fixed order of random draws.
 */
#include "enemies/stepper.h"

#include <gtest/gtest.h>

#include "enemy_field.h"
#include "enemy_random_draws.h"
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

// The first two columns show the pitch of the row: 16 - 10 = 6 with the wide flag, 11 - 8 = 3 with
// the pattern, otherwise 5 with the style and 4 without. The pattern flag outlives the placing
// only in hard mode, as the second and third cases show.
TEST_F(EnemyField, StepperRowDependsOnTheFormationsFlags) {
    struct Case {
        std::uint8_t wide, pattern, style, hardMode;
        std::uint8_t count, first, second, patternAfter;
    };
    const Case cases[] = {
        {1, 0, 1, 0, 11, 10, 16, 0}, {0, 1, 1, 0, 22, 8, 11, 0}, {0, 1, 1, 1, 22, 8, 11, 1},
        {0, 0, 1, 0, 13, 3, 8, 0},   {0, 0, 0, 0, 15, 3, 7, 0},
    };
    for (const Case& c : cases) {
        Context fresh;
        setUpType(fresh, 4);
        fresh.image.set(var::wideRowFlag, c.wide);
        fresh.image.set(var::patternFlag, c.pattern);
        fresh.image.set(var::styleFlag, c.style);
        fresh.image.set(var::hardMode, c.hardMode);
        placeSteppers(fresh);
        EXPECT_EQ(fresh.image.get(var::enemyCount), c.count);
        EXPECT_EQ(EnemyRecord(fresh.image, 0).x(), c.first);
        EXPECT_EQ(EnemyRecord(fresh.image, 1).x(), c.second);
        EXPECT_EQ(EnemyRecord(fresh.image, 1).y(), 25);
        EXPECT_EQ(fresh.image.get(var::patternFlag), c.patternAfter);
    }
}

TEST_F(EnemyField, StepperWrapsBetweenRowSevenAndTheRowLimitAndBetweenColumnsTwoAndSeventyFive) {
    setUpType(ctx, 4);
    ctx.image.set(var::lastPathStep, 0);
    struct Case {
        std::uint8_t x, y;
        std::int16_t pathDx, pathDy;
        std::uint8_t newX, newY;
    };
    // The edges are allowed and only a step past them wraps: 8 - 2 = 6 goes to 70 and 69 + 2 = 71
    // goes to 7, while 7 and 70 stay. Columns work alike: 3 - 2 = 1 gives 75, 74 + 2 = 76 gives 2.
    const Case cases[] = {
        {40, 8, 0, -2, 40, 70}, {40, 69, 0, 2, 40, 7}, {40, 7, 0, 0, 40, 7}, {40, 70, 0, 0, 40, 70},
        {3, 30, -2, 0, 75, 30}, {74, 30, 2, 0, 2, 30}, {2, 30, 0, 0, 2, 30}, {75, 30, 0, 0, 75, 30},
    };
    for (const Case& c : cases) {
        ctx.image.setImageWord(var::pathDx.offset, static_cast<std::uint16_t>(c.pathDx));
        ctx.image.setImageWord(var::pathDy.offset, static_cast<std::uint16_t>(c.pathDy));
        EnemyRecord r = put(0, c.x, c.y, 0, 0, 0);
        moveStepper(ctx, 0);
        EXPECT_EQ(r.x(), c.newX) << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.y(), c.newY) << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.frame(), 0);
    }
}

TEST_F(EnemyField, WithThePatternSteppersAtOddIndicesMirrorTheirRows) {
    setUpType(ctx, 4);
    for (std::uint8_t pattern = 0; pattern <= 1; ++pattern) {
        ctx.image.set(var::patternFlag, pattern);
        for (std::uint8_t i = 0; i < 3; ++i)
            put(i, static_cast<std::uint8_t>(10 + 20 * i), 40, 0, 0, 0);
        for (std::uint8_t i = 0; i < 3; ++i) moveStepper(ctx, i);
        EXPECT_EQ(rec(0).y(), 43);
        EXPECT_EQ(rec(1).y(), pattern ? 37 : 43);
        EXPECT_EQ(rec(2).y(), 43);
        EXPECT_EQ(rec(1).x(), 32) << "columns are never mirrored";
    }
}

TEST_F(EnemyField, StepperMoveSoundsTheStepsBeforeAndAfterThenTheBackground) {
    setUpTones();
    setUpType(ctx, 4);
    put(0, 40, 40, 0, 0, 2);
    moveStepper(ctx, 0);
    // The move goes from step 2 to step 3, so it sounds 264, then 296. Taking the tones must also
    // empty the list, since the next check expects the second move's tones alone.
    EXPECT_EQ(takeTones(), divisorsOf({32 * 2 + 200, 32 * 3 + 200, 500}));
    moveStepper(ctx, 0);  // from the last step: the tone of step 4, then back to step 0
    EXPECT_EQ(takeTones(), divisorsOf({32 * 3 + 200, 32 * 4 + 200, 500}));
    EXPECT_EQ(rec(0).frame(), 0);

    ctx.image.set(var::soundMask, 0x7FFF);  // the mask is ORed into every tone
    put(0, 40, 40, 0, 0, 0);
    moveStepper(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({0x7FFF, 0x7FFF, 0x7FFF}));
}

TEST_F(EnemyField, StepperOperationsDrawTheirRandomNumbersInOrder) {
    // Each case gives a name, a setup, the operation, the limits of its draws in order, and a
    // check that receives the drawn values.
    const DrawCase cases[] = {
        {"plain stepper spawn",
         [](Context& c) { setUpType(c, 4); },
         [](Context& c) { spawnStepper(c, 40, 25); },
         {6},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             // A draw below 6 becomes 9 to 14, and times 17 puts that digit in both halves of the
             // byte: 0 gives 0x99, 5 gives 0xEE.
             EXPECT_EQ(r.colour(), (v[0] + 9) * 17);
             EXPECT_EQ(r.x(), 40);
             EXPECT_EQ(r.frame(), 0);
         }},
        {"stepper spawn in hard mode",
         [](Context& c) {
             setUpType(c, 4);
             c.image.set(var::hardMode, 1);
         },
         [](Context& c) { spawnStepper(c, 40, 25); },
         {3, 50, 40, 6},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             // Hard mode ignores the column and row passed in and draws frame, column and row
             // before the colour.
             EXPECT_EQ(r.frame(), v[0]);
             EXPECT_EQ(r.x(), v[1] + 20);
             EXPECT_EQ(r.y(), v[2] + 10);
             EXPECT_EQ(r.prevX(), r.x());
             EXPECT_EQ(r.prevY(), r.y());
         }},
        {"styled stepper spawn in hard mode",
         [](Context& c) {
             setUpType(c, 4);
             c.image.set(var::hardMode, 1);
             // The style fixes the colour at 0xFF, yet the draw below 6 is still made, while the
             // frame and position draws of hard mode drop out.
             c.image.set(var::styleFlag, 1);
         },
         [](Context& c) { spawnStepper(c, 40, 25); },
         {6},
         [](const EnemyRecord& r, const std::vector<int>&) { EXPECT_EQ(r.colour(), 0xFF); }},
        {"teleporting stepper leaving step 11",
         [](Context& c) {
             setUpType(c, 4);
             c.image.set(var::teleportFlag, 1);
             c.image.set(var::lastPathStep, 11);
             EnemyRecord r(c.image, 0);
             r.setX(40), r.setY(40), r.setFrame(11);
             c.image.set(var::enemyCount, 1);
         },
         [](Context& c) { moveStepper(c, 0); },
         {60, 80},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             EXPECT_EQ(r.x(), v[0] + 10);
             // A draw of 60 gives row 70 and stays; 61 gives 71, past the limit, and becomes 7.
             EXPECT_EQ(r.y(), v[1] + 10 > 70 ? 7 : v[1] + 10);
         }},
    };
    expectDrawsInOrder(cases);
}

}  // namespace
}  // namespace vortane
