/*
 * Exercises all five enemy types on a low-resolution screen held in a context. The setup enters
 * the screen mode, writes four block icons of different colours and stores the parameters of the
 * chosen type, after which the tests step, move, hit or spawn enemies and read back records,
 * variables and cells. Icons are drawn and erased by the same XOR, so a test that looks at the
 * screen must draw an enemy before moving it. The closing tests reach each type through its table
 * entry and check the rules they share: removal, end of round, full table and clean erasing.
 */
#include "enemies/enemy_types.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "enemies/bouncer.h"
#include "enemies/diver.h"
#include "enemies/enemy_icons.h"
#include "enemies/faller.h"
#include "enemies/stepper.h"
#include "enemies/wanderer.h"
#include "graphics/icons.h"
#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

// The colour of each test slot's icon, so that the screen tells which slot is drawn.
constexpr std::array<std::uint8_t, 4> kSlotColour{0x99, 0xAA, 0xBB, 0xCC};
constexpr std::uint16_t kIconSegment = 0x1000;
// The distance between two icon slots. A block icon fills only 6 * 4 = 24 of these bytes, so
// neighbours cannot overlap.
constexpr std::uint16_t kSlotBytes = 122;

// A 2 × 3 block of cells in one colour: right, down-left, right, down-left, right.
void writeBlockIcon(LegacyImage& image, std::uint16_t at, std::uint8_t colour) {
    // An advance is a byte distance on a screen of 160 bytes a row, two to a cell. 2 goes one cell
    // right, and 158 = 160 - 2 goes one row down and one cell left. The last cell has no
    // successor, hence 0.
    constexpr std::array<std::uint16_t, 6> advances{2, 158, 2, 158, 2, 0};
    for (std::uint16_t k = 0; k < advances.size(); ++k) {
        // Each cell takes two words, the colour and then the advance to the next cell, so cell k
        // starts 4 * k bytes in.
        image.setImageWord(static_cast<std::uint16_t>(at + 4 * k), colour);
        image.setImageWord(static_cast<std::uint16_t>(at + 4 * k + 2), advances[k]);
    }
}

// The parameters a formation's set-up gives each type, in the values the stand-in rounds use.
void setUpType(Context& ctx, std::uint8_t type) {
    auto& im = ctx.image;
    im.set(var::roundType, type);
    // The hit box has the size of the block icon, 2 columns by 3 rows.
    im.set(var::hitBoxWidth, 2);
    im.set(var::hitBoxHeight, 3);
    im.set(var::enemyShotBase, 4);
    im.set(var::passColour, 0x66);
    switch (type) {
        case 1: {  // formation A: six frames over four slots, slot 1 a row up, slot 3 a row down
            im.set(var::rowLimit, 95);
            im.set(var::frameCount, 6);
            im.set(var::survivorThreshold, 1);
            // Entry 0 repeats entry 6. After the wrap from frame 6 to frame 1 the erase looks one
            // entry back, at 0, and must find the slot that frame 6 had drawn.
            constexpr std::array<std::uint8_t, 7> frames{2, 1, 2, 3, 4, 3, 2};
            for (std::uint16_t k = 0; k < frames.size(); ++k)
                im.setImageByte(static_cast<std::uint16_t>(var::frameIcons.offset + k), frames[k]);
            // The row offsets are signed words, two bytes per slot: 0xFFFF is -1 for slot 1, and
            // the word four bytes on belongs to slot 3.
            ctx.block.writeBlockWord(11694, 0xFFFF);
            ctx.block.writeBlockWord(11698, 1);
            break;
        }
        case 3:  // formation F
            im.set(var::rowLimit, 93);
            im.set(var::hitsToEndRound, 80);
            break;
        case 4: {  // a four-step path over the four slots
            im.set(var::rowLimit, 70);
            im.set(var::lastPathStep, 3);
            // Both lists add up to 0, so four moves bring a stepper back to its start if it does
            // not wrap: (40, 40), (42, 43), (44, 40), (42, 43), (40, 40).
            constexpr std::array<std::int16_t, 4> dx{2, 2, -2, -2}, dy{3, -3, 3, -3};
            for (std::uint16_t k = 0; k < 4; ++k) {
                im.setImageWord(static_cast<std::uint16_t>(var::pathDx.offset + 2 * k),
                                static_cast<std::uint16_t>(dx[k]));
                im.setImageWord(static_cast<std::uint16_t>(var::pathDy.offset + 2 * k),
                                static_cast<std::uint16_t>(dy[k]));
                // Slots count from 1 while steps count from 0, so step 0 shows slot 1.
                im.setImageByte(static_cast<std::uint16_t>(var::pathIcon.offset + k),
                                static_cast<std::uint8_t>(k + 1));
            }
            break;
        }
        // Types 2 and 5 need only the common parameters set above.
        default:
            break;
    }
}

// A black playfield and the four test icons in the enemy icon slots.
void prepare(Context& ctx) {
    enterLowRes(ctx);
    for (std::uint16_t k = 0; k < 4; ++k) {
        // Index k is slot k + 1, which is why the tests look up the colour of slot s as
        // kSlotColour[s - 1].
        const auto at = static_cast<std::uint16_t>(var::enemyIconData.offset + kSlotBytes * k);
        writeBlockIcon(ctx.image, at, kSlotColour[k]);
        setIconRefAt(ctx.image, var::enemyIcons.offset, 4, k, {kIconSegment, at});
    }
}

// GoogleTest builds a new fixture for each test, so every test starts with one enemy and shot
// table of its own. Tests that loop over types and need a clean start for each make further
// contexts.
struct EnemyField : ::testing::Test {
    EnemyField() { prepare(ctx); }
    EnemyRecord rec(std::uint8_t i) { return EnemyRecord(ctx.image, i); }
    // Puts enemy i at (x, y) with the given steps and frame, as if it had been drawn there.
    EnemyRecord put(std::uint8_t i, std::uint8_t x, std::uint8_t y, std::int16_t dx,
                    std::int16_t dy, std::uint8_t frame) {
        // The record is a view of the image: a caller that keeps it sees the changes later moves
        // make.
        EnemyRecord r(ctx.image, i);
        r.setX(x);
        r.setY(y);
        // A move erases at the previous position, so it has to match the current one for an enemy
        // that counts as drawn. Nothing is drawn here; a test that checks the screen XORs the icon
        // itself.
        r.setPrevX(x);
        r.setPrevY(y);
        r.setDx(dx);
        r.setDy(dy);
        r.setFrame(frame);
        // The count only grows: putting enemy 0 into a table of three leaves it at 3, while
        // putting enemy 2 into an empty table makes it 3 and so also counts records 0 and 1.
        if (ctx.image.get(var::enemyCount) <= i)
            ctx.image.set(var::enemyCount, static_cast<std::uint8_t>(i + 1));
        return r;
    }
    std::array<std::uint8_t, EnemyRecord::kBytes> bytesOf(std::uint8_t i) {
        std::array<std::uint8_t, EnemyRecord::kBytes> bytes{};
        for (std::uint16_t n = 0; n < bytes.size(); ++n)
            bytes[n] = ctx.image.imageByte(
                static_cast<std::uint16_t>(var::enemies.offset + EnemyRecord::kBytes * i + n));
        return bytes;
    }
    Context ctx;
};

// ---- bouncers

struct BouncerStepCase {
    // State before the step; the frame decides whether the row may change.
    std::uint8_t x, y;
    std::int16_t dx, dy;
    std::uint8_t frame, rowLimit;
    // State after one step, where the steps have changed sign if the bouncer turned.
    std::uint8_t newX, newY;
    std::int16_t newDx, newDy;
};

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
        // The limit belongs to the formation and not to the record, so it is set anew for each
        // case.
        ctx.image.set(var::rowLimit, c.rowLimit);
        EnemyRecord r = put(0, c.x, c.y, c.dx, c.dy, c.frame);
        stepBouncer(ctx, 0);
        // The step must leave the old position behind, as the erase that follows in a full move
        // needs it.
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
    // Puts frame 6's slot on the screen, so that the XOR of the move takes it away.
    xorBouncerSlot(ctx, 2, 30, 40);
    moveBouncer(ctx, 0);
    EXPECT_EQ(r.frame(), 1);
    // Frame 1 does not rise, so the bouncer stands at (31, 40). The offset of -1 puts its block on
    // rows 39 to 41 and columns 31 to 32; this cell and the next are two opposite corners.
    EXPECT_EQ(colourAt(ctx, 31, 39), kSlotColour[0]);
    EXPECT_EQ(colourAt(ctx, 32, 41), kSlotColour[0]);
    EXPECT_EQ(colourAt(ctx, 30, 40), 0) << "slot 2 erased where it was drawn";
    // The old block covered rows 40 to 42, so this cell belonged to it but lies below the new one.
    // It would stay lit if the erase had used the new slot's offset.
    EXPECT_EQ(colourAt(ctx, 31, 42), 0);
    EXPECT_EQ(iconRowOffset(ctx.block, 1), -1);
}

TEST_F(EnemyField, PatternedBouncersMoveAlongOneAxisTwoCellsAtATime) {
    setUpType(ctx, 1);
    ctx.image.set(var::patternFlag, 1);
    placeBouncers(ctx);
    // Stops here on a wrong count, since the loop below reads exactly 20 records.
    ASSERT_EQ(ctx.image.get(var::enemyCount), 20);
    int rows = 0, columns = 0;
    for (std::uint8_t i = 0; i < 20; ++i) {
        const std::int16_t dx = rec(i).dx(), dy = rec(i).dy();
        EXPECT_TRUE((dx == 0 && dy == -2) || (dx == -2 && dy == 0)) << int(i);
        (dy != 0 ? rows : columns) += 1;
    }
    // Both kinds must occur; without these two checks a row moving along a single axis would pass.
    EXPECT_GT(rows, 0);
    EXPECT_GT(columns, 0);
}

// ---- divers

TEST_F(EnemyField, DiverDivesOnlyWhenOverTheShip) {
    setUpType(ctx, 2);
    ctx.image.set(var::shipX, 40);
    for (int offset = -4; offset <= 3; ++offset) {
        EnemyRecord r = put(0, static_cast<std::uint8_t>(40 + offset), 30, 1, 1, 2);
        stepDiver(ctx, 0);
        // The window is measured from the column before the step and is not symmetric: with the
        // ship at 40, columns 38 to 41 dive, 37 and 42 do not.
        const bool dives = offset >= -2 && offset <= 1;
        EXPECT_EQ(r.frame(), dives ? 3 : 2) << offset;
        EXPECT_EQ(r.dx(), dives ? 0 : 1) << offset;
        // A dive begins within the same step: the row already changes by 2, giving 32, while a
        // diver that keeps its course goes down 1 to 31.
        EXPECT_EQ(r.y(), dives ? 32 : 31) << offset;
    }
}

TEST_F(EnemyField, DivingDiverClimbsFromRowSixtyAndTakesACourseAgainAtRowSeven) {
    setUpType(ctx, 2);
    // Keeps the ship far from column 40, so that no new dive starts during the climb.
    ctx.image.set(var::shipX, 10);
    EnemyRecord r = put(0, 40, 58, 0, 2, 3);
    xorEnemySlot(ctx, 3, 40, 58);
    moveDiver(ctx, 0);
    EXPECT_EQ(r.y(), 60);
    moveDiver(ctx, 0);
    // The turn at row 60 and the first climbing step happen in one move, so the row is 58 at once.
    EXPECT_EQ(r.dy(), -2);
    EXPECT_EQ(r.y(), 58);
    EXPECT_EQ(r.frame(), 3);
    while (r.y() > 7) moveDiver(ctx, 0);
    // The loop ends at the first row that is 7 or less. The move after it must choose the new
    // course, downwards and to either side, and show the diver at row 7.
    moveDiver(ctx, 0);
    EXPECT_EQ(r.dy(), 1);
    EXPECT_TRUE(r.dx() == 1 || r.dx() == -1);
    // A diver off its dive shows its direction: slot 1 to the left, slot 2 to the right.
    EXPECT_EQ(r.frame(), r.dx() < 0 ? 1 : 2);
    EXPECT_EQ(r.y(), 7);
    EXPECT_EQ(colourAt(ctx, r.x(), 7), kSlotColour[r.frame() - 1]);
}

// ---- fallers

TEST_F(EnemyField, PlainFallerTakesFourHitsEachCountedAndScoresAtTheLast) {
    setUpType(ctx, 3);
    ctx.image.set(var::enemyCount, 0);
    spawnFaller(ctx, 40, 30);
    // The second faller keeps the round going when the first is destroyed, and its column 20 shows
    // later which record was left.
    spawnFaller(ctx, 20, 30);
    for (std::uint8_t hit = 1; hit <= 3; ++hit) {
        hitFaller(ctx, 0);
        EXPECT_EQ(rec(0).frame(), hit + 1);
        // After hit n the faller shows slot n + 1, whose colour has index n.
        EXPECT_EQ(colourAt(ctx, 40, 30), kSlotColour[hit]);
        EXPECT_EQ(ctx.image.get(var::hitsToEndRound), 80 - hit);
        EXPECT_EQ(ctx.image.get(var::score), 0);
        EXPECT_EQ(ctx.image.get(var::enemyCount), 2);
    }
    hitFaller(ctx, 0);
    EXPECT_EQ(ctx.image.get(var::hitsToEndRound), 76);
    EXPECT_EQ(ctx.image.get(var::score), 3);
    EXPECT_EQ(ctx.image.get(var::enemyCount), 1);
    // The record of the second faller has moved into the gap at index 0.
    EXPECT_EQ(rec(0).x(), 20);
}

TEST_F(EnemyField, VariantFallerBurstsAtTheFirstHitAndChangesSlotBelowRowFiftyEight) {
    setUpType(ctx, 3);
    ctx.image.set(var::fallerVariant, 1);
    EnemyRecord r = put(0, 40, 58, 0, 1, 1);
    stepFaller(ctx, 0);
    EXPECT_EQ(r.frame(), 1) << "row 58 is not below it";
    // The row before the step decides: the first step started at 58 and changed nothing, this one
    // starts at 59 and changes the slot.
    stepFaller(ctx, 0);
    EXPECT_EQ(r.frame(), 2);
    // Counts a second record, so that the hit does not remove the last enemy.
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
    // 93 + 3 = 96 is past the limit of 93, so the faller starts again at row 7 with slot 1. Its
    // sideways step is kept and its column is a new one.
    EXPECT_EQ(r.y(), 7);
    EXPECT_EQ(r.frame(), 1);
    EXPECT_EQ(r.dx(), 2);
    EXPECT_GE(r.x(), 2);
    EXPECT_LE(r.x(), 74);
    // A faller that gets through lowers the count just as a hit does, from 80 to 79.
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
    // Here reaching an edge is enough to wrap: 73 + 2 = 75 gives 2 and 4 - 2 = 2 gives 75.
    // Steppers differ, as they may stand on columns 2 and 75. Outside hard mode the sideways step
    // has no effect, so 74 stays.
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

// ---- steppers

TEST_F(EnemyField, StepperRowDependsOnTheFormationsFlags) {
    struct Case {
        std::uint8_t wide, pattern, style, hardMode;
        std::uint8_t count, first, second, patternAfter;
    };
    // Only the second and third cases differ in hard mode alone: the same row of 22 is placed, but
    // the pattern flag is cleared without hard mode and kept with it.
    const Case cases[] = {
        {1, 0, 1, 0, 11, 10, 16, 0}, {0, 1, 1, 0, 22, 8, 11, 0}, {0, 1, 1, 1, 22, 8, 11, 1},
        {0, 0, 1, 0, 13, 3, 8, 0},   {0, 0, 0, 0, 15, 3, 7, 0},
    };
    for (const Case& c : cases) {
        // Placing changes the flags and the count, so each case gets its own context.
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
    // A path whose last step is 0 has one step: each move reads path entry 0 and returns to frame
    // 0.
    ctx.image.set(var::lastPathStep, 0);
    struct Case {
        std::uint8_t x, y;
        std::int16_t pathDx, pathDy;
        std::uint8_t newX, newY;
    };
    const Case cases[] = {
        {40, 8, 0, -2, 40, 70}, {40, 69, 0, 2, 40, 7}, {40, 7, 0, 0, 40, 7}, {40, 70, 0, 0, 40, 70},
        {3, 30, -2, 0, 75, 30}, {74, 30, 2, 0, 2, 30}, {2, 30, 0, 0, 2, 30}, {75, 30, 0, 0, 75, 30},
    };
    for (const Case& c : cases) {
        // The image holds unsigned words, so -2 is stored as 0xFFFE and read as negative again by
        // the move.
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
        // Three steppers put one odd index between two even ones.
        for (std::uint8_t i = 0; i < 3; ++i)
            put(i, static_cast<std::uint8_t>(10 + 20 * i), 40, 0, 0, 0);
        for (std::uint8_t i = 0; i < 3; ++i) moveStepper(ctx, i);
        EXPECT_EQ(rec(0).y(), 43);
        // The path's first step is 3 rows down; mirrored it goes up, 40 - 3 = 37.
        EXPECT_EQ(rec(1).y(), pattern ? 37 : 43);
        EXPECT_EQ(rec(2).y(), 43);
        EXPECT_EQ(rec(1).x(), 32) << "columns are never mirrored";
    }
}

// ---- wanderers

TEST_F(EnemyField, WandererBelowRowNinetyJumpsToSixtyAndIsHeldAtRowSeven) {
    setUpType(ctx, 5);
    struct Case {
        std::uint8_t x, y;
        std::int16_t dx, dy;
        std::uint8_t newX, newY;
    };
    const Case cases[] = {{40, 90, 1, 1, 41, 60},
                          {40, 89, 1, 1, 41, 90},
                          {40, 7, 1, -1, 41, 7},
                          {2, 30, -1, 1, 2, 31},
                          {75, 30, 1, 1, 75, 31}};
    for (const Case& c : cases) {
        EnemyRecord r = put(0, c.x, c.y, c.dx, c.dy, 1);
        // The move's first XOR removes this icon; without it, slot 1 would be left on the screen.
        xorEnemySlot(ctx, 1, c.x, c.y);
        moveWanderer(ctx, 0);
        EXPECT_EQ(r.x(), c.newX) << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.y(), c.newY) << int(c.x) << "," << int(c.y);
        // A finished move brings the previous row up to the new one, also after a jump from 91 to
        // 60, so the next erase hits the drawn icon.
        EXPECT_EQ(r.prevY(), c.newY);
        EXPECT_EQ(r.frame(), 2) << "slots 1 and 2 alternate";
        // Clears the icon the move drew, so that the next case does not XOR over it.
        xorEnemySlot(ctx, 2, r.x(), r.y());
    }
}

// ---- all types: removal, spawn limit, erasing

struct TypeCase {
    std::uint8_t type;
    // The score for destroying one enemy of the type.
    std::int16_t points;
};
constexpr TypeCase kTypes[] = {{1, 2}, {2, 1}, {3, 3}, {4, 1}, {5, 2}};

// Three drawn enemies; the faller is on its last slot, so that one hit destroys it.
void spawnThree(Context& ctx, const EnemyType& type) {
    // The columns are 20, 35 and 50, far enough apart that the blocks do not overlap.
    for (std::uint8_t k = 0; k < 3; ++k)
        type.spawn(ctx, static_cast<std::uint8_t>(20 + 15 * k), 30);
    if (ctx.image.get(var::roundType) == 3)
        for (std::uint8_t k = 0; k < 3; ++k) {
            EnemyRecord r(ctx.image, k);
            // Takes slot 1, drawn by the spawn, off the screen and draws slot 4, so that the
            // picture agrees with the frame set below. Otherwise the erase at the hit would leave
            // cells behind.
            xorEnemySlot(ctx, 1, r.x(), r.y());
            xorEnemySlot(ctx, 4, r.x(), r.y());
            r.setFrame(4);
        }
}

TEST_F(EnemyField, RemovalMovesTheLastRecordIntoTheGapAndRestartsTheCursorPastTheEnd) {
    for (const TypeCase& t : kTypes) {
        // Three enemies become two, so a cursor of 2 points past the end and must go to 0, while 1
        // is still valid and must stay.
        for (std::uint8_t cursor : {std::uint8_t{2}, std::uint8_t{1}}) {
            Context fresh;
            prepare(fresh);
            setUpType(fresh, t.type);
            const EnemyType& type = *enemyTypeFor(t.type);
            spawnThree(fresh, type);
            // A copy of record 2, the last one, which starts at 2 * 10 = 20 bytes. It is taken
            // before the hit and must turn up byte for byte in record 0.
            std::array<std::uint8_t, 10> last{};
            for (std::uint16_t n = 0; n < 10; ++n)
                last[n] =
                    fresh.image.imageByte(static_cast<std::uint16_t>(var::enemies.offset + 20 + n));
            fresh.image.set(var::enemyCursor, cursor);
            type.hit(fresh, 0);
            SCOPED_TRACE(::testing::Message()
                         << "type " << int(t.type) << " cursor " << int(cursor));
            EXPECT_EQ(fresh.image.get(var::enemyCount), 2);
            for (std::uint16_t n = 0; n < 10; ++n)
                EXPECT_EQ(
                    fresh.image.imageByte(static_cast<std::uint16_t>(var::enemies.offset + n)),
                    last[n]);
            EXPECT_EQ(fresh.image.get(var::enemyCursor), cursor == 2 ? 0 : 1);
            EXPECT_EQ(fresh.image.get(var::killLock), 1);
            EXPECT_EQ(fresh.image.get(var::score), t.points);
            // Two enemies are left, so the round goes on.
            EXPECT_EQ(fresh.image.get(var::roundOver), 0);
        }
    }
}

TEST_F(EnemyField, DestroyingTheLastEnemyEndsTheRound) {
    for (const TypeCase& t : kTypes) {
        Context fresh;
        prepare(fresh);
        setUpType(fresh, t.type);
        fresh.image.set(var::warbleOn, 1);
        const EnemyType& type = *enemyTypeFor(t.type);
        spawnThree(fresh, type);
        // Index 0 is hit each time, since every removal fills it with the last record until none
        // is left.
        for (int k = 0; k < 3; ++k) type.hit(fresh, 0);
        SCOPED_TRACE(::testing::Message() << "type " << int(t.type));
        EXPECT_EQ(fresh.image.get(var::enemyCount), 0);
        EXPECT_EQ(fresh.image.get(var::roundOver), 1);
        EXPECT_EQ(fresh.image.get(var::score), 3 * t.points);
        // Only the end of the divers, type 2, switches the warble off; the other types leave it as
        // it was.
        EXPECT_EQ(fresh.image.get(var::warbleOn), t.type == 2 ? 0 : 1);
    }
}

TEST_F(EnemyField, SpawnIntoAFullTableIsIgnored) {
    for (const TypeCase& t : kTypes) {
        setUpType(ctx, t.type);
        ctx.image.set(var::enemyCount, 100);
        // A copy of the whole screen memory, so that one stray cell drawn by the refused spawn is
        // noticed.
        const auto screen = ctx.pc.cga().state().memory;
        // The first byte after the enemy table. The ten marked bytes from here are as long as one
        // record and would be overwritten by a spawn that wrote to index 100.
        const std::uint16_t beyond = var::enemies.offset + var::enemies.size;
        for (std::uint16_t n = 0; n < 10; ++n)
            ctx.image.setImageByte(static_cast<std::uint16_t>(beyond + n), 0x5A);
        enemyTypeFor(t.type)->spawn(ctx, 40, 40);
        EXPECT_EQ(ctx.image.get(var::enemyCount), 100) << int(t.type);
        EXPECT_EQ(ctx.pc.cga().state().memory, screen) << int(t.type);
        for (std::uint16_t n = 0; n < 10; ++n)
            EXPECT_EQ(ctx.image.imageByte(static_cast<std::uint16_t>(beyond + n)), 0x5A);
    }
}

// XORs away every live debris piece and enemy shot, which are drawn over the enemies.
void eraseShotsAndDebris(Context& ctx) {
    // Drawing a piece a second time in the same cell and colour cancels it. Pieces that share a
    // cell cancel too, in whatever order they are taken.
    for (std::uint8_t k = 0; k < ctx.image.get(var::debrisCount); ++k) {
        const MovingObject p = readMovingObject(ctx.image, var::debris.offset, k);
        xorCell(ctx, p.x, p.y, p.colour);
    }
    for (std::uint8_t k = 0; k < ctx.image.get(var::enemyShotCount); ++k) {
        const MovingObject s = readMovingObject(ctx.image, var::enemyShots.offset, k);
        xorCell(ctx, s.x, s.y, s.colour);
    }
}

bool playfieldIsBlack(Context& ctx) {
    // The status line's digits take rows 0..4.
    for (std::uint16_t y = 5; y < kScreenRows; ++y)
        for (std::uint16_t x = 0; x < kScreenColumns; ++x)
            if (colourAt(ctx, x, y) != 0) return false;
    return true;
}

TEST_F(EnemyField, EveryMoveAndEveryDestroyErasesExactlyWhatWasDrawn) {
    for (const TypeCase& t : kTypes) {
        // The value also sets the faller variant, so type 3 is run both with four hits to a kill
        // and with one.
        for (std::uint8_t style = 0; style <= 1; ++style) {
            Context fresh;
            prepare(fresh);
            setUpType(fresh, t.type);
            fresh.image.set(var::styleFlag, style);
            fresh.image.set(var::fallerVariant, style);
            fresh.image.set(var::shipX, 40);
            const EnemyType& type = *enemyTypeFor(t.type);
            type.place(fresh);
            SCOPED_TRACE(::testing::Message() << "type " << int(t.type) << " style " << int(style));
            // An empty formation would pass the rest of the test without moving or hitting
            // anything.
            ASSERT_GT(fresh.image.get(var::enemyCount), 0);
            // Forty rounds of moves take the enemies through many frames, turns and wraps. One
            // wrong slot or position in an erase leaves lit cells that the final check finds.
            for (int move = 0; move < 40; ++move)
                for (std::uint8_t i = 0; i < fresh.image.get(var::enemyCount); ++i)
                    type.move(fresh, i);
            // The bound of 500 ends the loop if hits stop removing enemies; the check of the count
            // then fails instead of the test hanging.
            for (int hits = 0; fresh.image.get(var::enemyCount) > 0 && hits < 500; ++hits)
                type.hit(fresh, 0);
            EXPECT_EQ(fresh.image.get(var::enemyCount), 0);
            // Shots and debris are still lit at this point and have to go before the playfield can
            // be compared with black.
            eraseShotsAndDebris(fresh);
            EXPECT_TRUE(playfieldIsBlack(fresh));
        }
    }
}

}  // namespace
}  // namespace vortane
