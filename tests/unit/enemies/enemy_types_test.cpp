#include "enemies/enemy_types.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "enemies/bouncer.h"
#include "enemies/diver.h"
#include "enemies/enemy_fire.h"
#include "enemies/enemy_icons.h"
#include "enemies/faller.h"
#include "enemies/stepper.h"
#include "enemies/wanderer.h"
#include "graphics/icons.h"
#include "low_res_test_support.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "pc/pc.h"
#include "recording_host.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

// The colour of each test slot's icon, so that the screen tells which slot is drawn.
constexpr std::array<std::uint8_t, 4> kSlotColour{0x99, 0xAA, 0xBB, 0xCC};
constexpr std::uint16_t kIconSegment = 0x1000;
constexpr std::uint16_t kSlotBytes = 122;

// A 2 × 3 block of cells in one colour: right, down-left, right, down-left, right.
void writeBlockIcon(LegacyImage& image, std::uint16_t at, std::uint8_t colour) {
    constexpr std::array<std::uint16_t, 6> advances{2, 158, 2, 158, 2, 0};
    for (std::uint16_t k = 0; k < advances.size(); ++k) {
        image.setImageWord(static_cast<std::uint16_t>(at + 4 * k), colour);
        image.setImageWord(static_cast<std::uint16_t>(at + 4 * k + 2), advances[k]);
    }
}

// The parameters a formation's set-up gives each type, in the values the stand-in rounds use.
void setUpType(Context& ctx, std::uint8_t type) {
    auto& im = ctx.image;
    im.set(var::roundType, type);
    im.set(var::hitBoxWidth, 2);
    im.set(var::hitBoxHeight, 3);
    im.set(var::enemyShotBase, 4);
    im.set(var::passColour, 0x66);
    switch (type) {
        case 1: {  // formation A: six frames over four slots, slot 1 a row up, slot 3 a row down
            im.set(var::rowLimit, 95);
            im.set(var::frameCount, 6);
            im.set(var::survivorThreshold, 1);
            constexpr std::array<std::uint8_t, 7> frames{2, 1, 2, 3, 4, 3, 2};
            for (std::uint16_t k = 0; k < frames.size(); ++k)
                im.setImageByte(static_cast<std::uint16_t>(var::frameIcons.offset + k), frames[k]);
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
            constexpr std::array<std::int16_t, 4> dx{2, 2, -2, -2}, dy{3, -3, 3, -3};
            for (std::uint16_t k = 0; k < 4; ++k) {
                im.setImageWord(static_cast<std::uint16_t>(var::pathDx.offset + 2 * k),
                                static_cast<std::uint16_t>(dx[k]));
                im.setImageWord(static_cast<std::uint16_t>(var::pathDy.offset + 2 * k),
                                static_cast<std::uint16_t>(dy[k]));
                im.setImageByte(static_cast<std::uint16_t>(var::pathIcon.offset + k),
                                static_cast<std::uint8_t>(k + 1));
            }
            break;
        }
        default:
            break;
    }
}

// A black playfield and the four test icons in the enemy icon slots.
void prepare(Context& ctx) {
    enterLowRes(ctx);
    for (std::uint16_t k = 0; k < 4; ++k) {
        const auto at = static_cast<std::uint16_t>(var::enemyIconData.offset + kSlotBytes * k);
        writeBlockIcon(ctx.image, at, kSlotColour[k]);
        setIconRefAt(ctx.image, var::enemyIcons.offset, 4, k, {kIconSegment, at});
    }
}

struct EnemyField : ::testing::Test {
    EnemyField() { prepare(ctx); }
    EnemyRecord rec(std::uint8_t i) { return EnemyRecord(ctx.image, i); }
    // Puts enemy i at (x, y) with the given steps and frame, as if it had been drawn there.
    EnemyRecord put(std::uint8_t i, std::uint8_t x, std::uint8_t y, std::int16_t dx,
                    std::int16_t dy, std::uint8_t frame) {
        EnemyRecord r(ctx.image, i);
        r.setX(x);
        r.setY(y);
        r.setPrevX(x);
        r.setPrevY(y);
        r.setDx(dx);
        r.setDy(dy);
        r.setFrame(frame);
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
    // The divisors the speaker was given since the last call, one a tone.
    std::vector<std::uint16_t> takeTones() {
        const auto writes = host.writesTo(0x42);
        host.writes.clear();
        std::vector<std::uint16_t> divisors;
        for (std::size_t k = 0; k + 1 < writes.size(); k += 2)
            divisors.push_back(
                static_cast<std::uint16_t>(writes[k].value | writes[k + 1].value << 8));
        return divisors;
    }
    RecordingHost host;
    Context ctx{host};
};

// The divisors of the tones, as the speaker is given them.
std::vector<std::uint16_t> divisorsOf(std::initializer_list<int> tones) {
    std::vector<std::uint16_t> divisors;
    for (const int t : tones) divisors.push_back(static_cast<std::uint16_t>(kTimerInput_hz / t));
    return divisors;
}

// ---- bouncers

struct BouncerStepCase {
    std::uint8_t x, y;
    std::int16_t dx, dy;
    std::uint8_t frame, rowLimit;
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
        ctx.image.set(var::rowLimit, c.rowLimit);
        EnemyRecord r = put(0, c.x, c.y, c.dx, c.dy, c.frame);
        stepBouncer(ctx, 0);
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
    xorBouncerSlot(ctx, 2, 30, 40);
    moveBouncer(ctx, 0);
    EXPECT_EQ(r.frame(), 1);
    EXPECT_EQ(colourAt(ctx, 31, 39), kSlotColour[0]);
    EXPECT_EQ(colourAt(ctx, 32, 41), kSlotColour[0]);
    EXPECT_EQ(colourAt(ctx, 30, 40), 0) << "slot 2 erased where it was drawn";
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
        const bool dives = offset >= -2 && offset <= 1;
        EXPECT_EQ(r.frame(), dives ? 3 : 2) << offset;
        EXPECT_EQ(r.dx(), dives ? 0 : 1) << offset;
        EXPECT_EQ(r.y(), dives ? 32 : 31) << offset;
    }
}

TEST_F(EnemyField, DivingDiverClimbsFromRowSixtyAndTakesACourseAgainAtRowSeven) {
    setUpType(ctx, 2);
    ctx.image.set(var::shipX, 10);
    EnemyRecord r = put(0, 40, 58, 0, 2, 3);
    xorEnemySlot(ctx, 3, 40, 58);
    moveDiver(ctx, 0);
    EXPECT_EQ(r.y(), 60);
    moveDiver(ctx, 0);
    EXPECT_EQ(r.dy(), -2);
    EXPECT_EQ(r.y(), 58);
    EXPECT_EQ(r.frame(), 3);
    while (r.y() > 7) moveDiver(ctx, 0);
    moveDiver(ctx, 0);
    EXPECT_EQ(r.dy(), 1);
    EXPECT_TRUE(r.dx() == 1 || r.dx() == -1);
    EXPECT_EQ(r.frame(), r.dx() < 0 ? 1 : 2);
    EXPECT_EQ(r.y(), 7);
    EXPECT_EQ(colourAt(ctx, r.x(), 7), kSlotColour[r.frame() - 1]);
}

// ---- fallers

TEST_F(EnemyField, PlainFallerTakesFourHitsEachCountedAndScoresAtTheLast) {
    setUpType(ctx, 3);
    ctx.image.set(var::enemyCount, 0);
    spawnFaller(ctx, 40, 30);
    spawnFaller(ctx, 20, 30);
    for (std::uint8_t hit = 1; hit <= 3; ++hit) {
        hitFaller(ctx, 0);
        EXPECT_EQ(rec(0).frame(), hit + 1);
        EXPECT_EQ(colourAt(ctx, 40, 30), kSlotColour[hit]);
        EXPECT_EQ(ctx.image.get(var::hitsToEndRound), 80 - hit);
        EXPECT_EQ(ctx.image.get(var::score), 0);
        EXPECT_EQ(ctx.image.get(var::enemyCount), 2);
    }
    hitFaller(ctx, 0);
    EXPECT_EQ(ctx.image.get(var::hitsToEndRound), 76);
    EXPECT_EQ(ctx.image.get(var::score), 3);
    EXPECT_EQ(ctx.image.get(var::enemyCount), 1);
    EXPECT_EQ(rec(0).x(), 20);
}

TEST_F(EnemyField, VariantFallerBurstsAtTheFirstHitAndChangesSlotBelowRowFiftyEight) {
    setUpType(ctx, 3);
    ctx.image.set(var::fallerVariant, 1);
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
    EXPECT_EQ(r.frame(), 1);
    EXPECT_EQ(r.dx(), 2);
    EXPECT_GE(r.x(), 2);
    EXPECT_LE(r.x(), 74);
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
        xorEnemySlot(ctx, 1, c.x, c.y);
        moveWanderer(ctx, 0);
        EXPECT_EQ(r.x(), c.newX) << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.y(), c.newY) << int(c.x) << "," << int(c.y);
        EXPECT_EQ(r.prevY(), c.newY);
        EXPECT_EQ(r.frame(), 2) << "slots 1 and 2 alternate";
        xorEnemySlot(ctx, 2, r.x(), r.y());
    }
}

// ---- all types: removal, spawn limit, erasing

struct TypeCase {
    std::uint8_t type;
    std::int16_t points;
};
constexpr TypeCase kTypes[] = {{1, 2}, {2, 1}, {3, 3}, {4, 1}, {5, 2}};

// Three drawn enemies; the faller is on its last slot, so that one hit destroys it.
void spawnThree(Context& ctx, const EnemyType& type) {
    for (std::uint8_t k = 0; k < 3; ++k)
        type.spawn(ctx, static_cast<std::uint8_t>(20 + 15 * k), 30);
    if (ctx.image.get(var::roundType) == 3)
        for (std::uint8_t k = 0; k < 3; ++k) {
            EnemyRecord r(ctx.image, k);
            xorEnemySlot(ctx, 1, r.x(), r.y());
            xorEnemySlot(ctx, 4, r.x(), r.y());
            r.setFrame(4);
        }
}

TEST_F(EnemyField, RemovalMovesTheLastRecordIntoTheGapAndRestartsTheCursorPastTheEnd) {
    for (const TypeCase& t : kTypes) {
        for (std::uint8_t cursor : {std::uint8_t{2}, std::uint8_t{1}}) {
            Context fresh;
            prepare(fresh);
            setUpType(fresh, t.type);
            const EnemyType& type = *enemyTypeFor(t.type);
            spawnThree(fresh, type);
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
        for (int k = 0; k < 3; ++k) type.hit(fresh, 0);
        SCOPED_TRACE(::testing::Message() << "type " << int(t.type));
        EXPECT_EQ(fresh.image.get(var::enemyCount), 0);
        EXPECT_EQ(fresh.image.get(var::roundOver), 1);
        EXPECT_EQ(fresh.image.get(var::score), 3 * t.points);
        EXPECT_EQ(fresh.image.get(var::warbleOn), t.type == 2 ? 0 : 1);
    }
}

TEST_F(EnemyField, SpawnIntoAFullTableIsIgnored) {
    for (const TypeCase& t : kTypes) {
        setUpType(ctx, t.type);
        ctx.image.set(var::enemyCount, 100);
        const auto screen = ctx.pc.cga().state().memory;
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
            ASSERT_GT(fresh.image.get(var::enemyCount), 0);
            for (int move = 0; move < 40; ++move)
                for (std::uint8_t i = 0; i < fresh.image.get(var::enemyCount); ++i)
                    type.move(fresh, i);
            for (int hits = 0; fresh.image.get(var::enemyCount) > 0 && hits < 500; ++hits)
                type.hit(fresh, 0);
            EXPECT_EQ(fresh.image.get(var::enemyCount), 0);
            eraseShotsAndDebris(fresh);
            EXPECT_TRUE(playfieldIsBlack(fresh));
        }
    }
}

// ---- tones

TEST_F(EnemyField, EachMoveAndHitSoundsItsTones) {
    ctx.image.set(var::backgroundTone, 500);
    ctx.data.difficulty = Difficulty::Original;

    setUpType(ctx, 1);  // the new column and the frame before the move
    put(0, 40, 40, 1, 1, 2);
    moveBouncer(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({41 + 16 * 2 + 660}));

    setUpType(ctx, 2);  // divers are silent
    put(0, 40, 30, 1, 1, 2);
    moveDiver(ctx, 0);
    EXPECT_TRUE(takeTones().empty());

    setUpType(ctx, 3);  // the new row; a faller re-entering at the top is silent
    put(0, 40, 30, 0, 2, 1);
    ctx.image.set(var::enemyCount, 7);
    moveFaller(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({2000 - 16 * 32}));
    put(0, 40, 93, 0, 2, 1);
    moveFaller(ctx, 0);
    EXPECT_TRUE(takeTones().empty());
    hitFaller(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({2000, 500}));

    setUpType(ctx, 4);  // the step before and after the move, then the background
    put(0, 40, 40, 0, 0, 2);
    moveStepper(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({32 * 2 + 200, 32 * 3 + 200, 500}));
    moveStepper(ctx, 0);  // from the last step: the tone of step 4, then back to step 0
    EXPECT_EQ(takeTones(), divisorsOf({32 * 3 + 200, 32 * 4 + 200, 500}));
    EXPECT_EQ(rec(0).frame(), 0);

    setUpType(ctx, 5);  // the new slot; with the style the new row
    put(0, 40, 40, 1, 1, 1);
    moveWanderer(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({880 + 16 * 2}));
    ctx.image.set(var::styleFlag, 1);
    put(0, 40, 40, 1, 1, 4);
    moveWanderer(ctx, 0);
    EXPECT_EQ(rec(0).frame(), 1);
    EXPECT_EQ(takeTones(), divisorsOf({880 - 8 * 41}));

    ctx.image.set(var::soundMask, 0x7FFF);  // the mask is ORed into every tone
    setUpType(ctx, 4);
    put(0, 40, 40, 0, 0, 0);
    moveStepper(ctx, 0);
    EXPECT_EQ(takeTones(), divisorsOf({0x7FFF, 0x7FFF, 0x7FFF}));
}

// ---- fire

struct ShotCase {
    const char* what;
    std::uint8_t type, aimedFire, styleFlag, shipX;
    std::uint8_t x, y;
    std::int16_t dx;
    std::uint8_t i, count;  // the enemy moved and the live enemies
    bool fires;
    std::uint8_t shotX, shotY;
    std::int16_t shotDx, shotDy;
    std::uint8_t shotColour;
};

TEST_F(EnemyField, EachMoverFiresFromItsNewPlaceAsItsTypeAims) {
    // setUpType: hit box 2 × 3, passColour 0x66; the stepper's step 0 moves (+2, +3).
    const ShotCase cases[] = {
        {"bouncer two left of the ship", 1, 0, 0, 40, 37, 40, 1, 0, 1, true, 41, 43, 0, 2, 0x66},
        {"bouncer left of the ship", 1, 0, 0, 40, 30, 40, 1, 0, 1, true, 34, 43, 1, 2, 0x66},
        {"bouncer over the ship", 1, 0, 0, 40, 39, 40, 1, 0, 1, true, 43, 43, -1, 2, 0x66},
        {"diver out of range", 2, 0, 0, 45, 40, 30, 1, 0, 1, false, 0, 0, 0, 0, 0},
        {"diver in range once moved", 2, 0, 0, 43, 40, 30, 1, 0, 1, true, 41, 31, 0, 3, 0xAA},
        {"diver diving", 2, 0, 0, 39, 40, 30, 1, 0, 1, true, 40, 32, 0, 3, 0xAA},
        {"aimed stepper over the ship", 4, 1, 0, 41, 38, 40, 0, 0, 2, true, 43, 46, 0, 2, 0x66},
        {"aimed stepper left of it", 4, 1, 0, 50, 38, 40, 0, 0, 2, true, 43, 46, 1, 2, 0x66},
        {"aimed stepper at its column", 4, 1, 0, 40, 38, 40, 0, 0, 2, true, 43, 46, -1, 2, 0x66},
        {"stepper not the last", 4, 0, 0, 40, 38, 40, 0, 0, 2, false, 0, 0, 0, 0, 0},
        {"stepper the last", 4, 0, 0, 40, 38, 40, 0, 1, 2, true, 40, 46, 0, 2, 0x66},
        {"styled stepper", 4, 0, 1, 40, 38, 40, 0, 0, 2, true, 40, 46, 0, 2, 0x66},
    };
    for (const ShotCase& c : cases) {
        Context fresh;
        prepare(fresh);
        setUpType(fresh, c.type);
        fresh.data.difficulty = Difficulty::Original;
        fresh.image.set(var::aimedFire, c.aimedFire);
        fresh.image.set(var::styleFlag, c.styleFlag);
        fresh.image.set(var::shipX, c.shipX);
        const std::uint8_t frame = c.type == 2 ? 2 : c.type == 4 ? 0 : 2;
        for (std::uint8_t k = 0; k < c.count; ++k) {
            EnemyRecord r(fresh.image, k);
            r.setX(c.x);
            r.setY(c.y);
            r.setPrevX(c.x);
            r.setPrevY(c.y);
            r.setDx(c.dx);
            r.setDy(1);
            r.setFrame(frame);
        }
        fresh.image.set(var::enemyCount, c.count);
        enemyTypeFor(c.type)->move(fresh, c.i);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(fresh.image.get(var::enemyShotCount), c.fires ? 1 : 0);
        if (!c.fires) continue;
        const MovingObject shot = readMovingObject(fresh.image, var::enemyShots.offset, 0);
        EXPECT_EQ(shot.x, c.shotX);
        EXPECT_EQ(shot.y, c.shotY);
        EXPECT_EQ(shot.dx, c.shotDx);
        EXPECT_EQ(shot.dy, c.shotDy);
        EXPECT_EQ(shot.colour, c.shotColour);
    }
}

TEST_F(EnemyField, WandererFiresFromBelowItsHitBoxAlongItsNewCourse) {
    setUpType(ctx, 5);
    ctx.data.difficulty = Difficulty::Original;
    for (int move = 0; move < 8; ++move) {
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

// ---- random numbers: each operation draws its own, in its order, and no others

std::uint32_t seedOf(const Context& c) {
    return static_cast<std::uint32_t>(c.image.get(var::randSeedHigh)) << 16 |
           c.image.get(var::randSeedLow);
}

void setSeed(Context& c, std::uint32_t seed) {
    c.image.set(var::randSeedLow, static_cast<std::uint16_t>(seed));
    c.image.set(var::randSeedHigh, static_cast<std::uint16_t>(seed >> 16));
}

struct DrawCase {
    const char* what;
    void (*arrange)(Context&);
    void (*act)(Context&);
    std::vector<std::uint16_t> bounds;  // the randomBelow calls, in order
    // What the record must hold for the numbers drawn; empty when only their count matters.
    void (*check)(const EnemyRecord&, const std::vector<int>&);
};

int unit(bool forward) {
    return forward ? 1 : -1;
}

TEST_F(EnemyField, EachOperationDrawsItsRandomNumbersInOrder) {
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
             EXPECT_EQ(r.dx(), v[2] == 0 ? 0 : -2);
             EXPECT_EQ(r.dy(), v[2] == 0 ? -2 : 0);
             EXPECT_EQ(r.frame(), v[4] + 1);
         }},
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
             r.setX(40), r.setY(7), r.setDx(0), r.setDy(-2), r.setFrame(3);
             c.image.set(var::enemyCount, 1);
         },
         [](Context& c) { moveDiver(c, 0); },
         {2},
         [](const EnemyRecord& r, const std::vector<int>& v) {
             EXPECT_EQ(r.dx(), unit(v[0] == 1));
         }},
        {"faller spawn",
         [](Context& c) { setUpType(c, 3); },
         [](Context& c) { spawnFaller(c, 40, 7); },
         {5, 4},
         [](const EnemyRecord& r, const std::vector<int>& v) {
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
             EXPECT_EQ(r.x(), v[0] + 2);
             EXPECT_EQ(r.dy(), v[1] + 1);
             EXPECT_EQ(r.dx(), 1);
         }},
        {"plain stepper spawn",
         [](Context& c) { setUpType(c, 4); },
         [](Context& c) { spawnStepper(c, 40, 25); },
         {6},
         [](const EnemyRecord& r, const std::vector<int>& v) {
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
             EXPECT_EQ(r.y(), v[1] + 10 > 70 ? 7 : v[1] + 10);
         }},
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
             EXPECT_EQ(r.dx(), unit(v[0] != 0));
             EXPECT_EQ(r.dy(), unit(v[1] != 0));
         }},
    };
    for (const std::uint32_t seed : {0x12345678u, 0x9ABCDEF0u, 0x0F0F1234u}) {
        for (const DrawCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", seed " << seed);
            Context fresh;
            prepare(fresh);
            fresh.data.difficulty = Difficulty::Original;  // shots draw nothing
            c.arrange(fresh);
            setSeed(fresh, seed);
            Context reference;
            setSeed(reference, seed);
            std::vector<int> values;
            for (const std::uint16_t n : c.bounds) values.push_back(randomBelow(reference, n));
            c.act(fresh);
            EXPECT_EQ(seedOf(fresh), seedOf(reference)) << "a draw too many or too few";
            c.check(EnemyRecord(fresh.image, 0), values);
        }
    }
}

}  // namespace
}  // namespace vortane
