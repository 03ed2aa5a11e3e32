/*
 * Checks what the five enemy types share when they are reached through the EnemyType table: spawn,
 * place, move and hit. Destroying an enemy moves the last record into its place, adds the type's
 * points and ends the round with the last one. Drawing is by XOR, so a whole round is played and
 * the playfield must end up black. The last test fixes where each type's shot starts and how it is
 * aimed. Most tests build a new context for each type, so that score, counts and screen start
 * fresh.
 */
#include "enemies/enemy_types.h"

#include <gtest/gtest.h>

#include <array>

#include "enemies/enemy_icons.h"
#include "enemy_field.h"
#include "graphics/low_res_screen.h"
#include "low_res_test_support.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using enemy_test::EnemyField;
using enemy_test::prepare;
using enemy_test::setUpType;
using low_res_test::colourAt;

// ---- all types: removal, spawn limit, erasing

struct TypeCase {
    std::uint8_t type;
    // Score for one destroyed enemy; for the faller it comes with the last hit, not with each one.
    std::int16_t points;
};
constexpr TypeCase kTypes[] = {{1, 2}, {2, 1}, {3, 3}, {4, 1}, {5, 2}};

// Three drawn enemies; the faller is on its last slot, so that one hit destroys it.
void spawnThree(Context& ctx, const EnemyType& type) {
    // Columns 20, 35 and 50 keep the icons apart, so that no two of them overlap.
    for (std::uint8_t k = 0; k < 3; ++k)
        type.spawn(ctx, static_cast<std::uint8_t>(20 + 15 * k), 30);
    if (ctx.image.get(var::roundType) == 3)
        for (std::uint8_t k = 0; k < 3; ++k) {
            EnemyRecord r(ctx.image, k);
            // XOR with slot 1 erases the icon drawn by the spawn, and XOR with slot 4 draws the
            // last one. The frame has to follow, or the next erase would use the wrong icon.
            xorEnemySlot(ctx, 1, r.x(), r.y());
            xorEnemySlot(ctx, 4, r.x(), r.y());
            r.setFrame(4);
        }
}

TEST_F(EnemyField, RemovalMovesTheLastRecordIntoTheGapAndRestartsTheCursorPastTheEnd) {
    for (const TypeCase& t : kTypes) {
        // Cursor 2 is on the record that moves away and would be past the end afterwards; cursor 1
        // is still valid.
        for (std::uint8_t cursor : {std::uint8_t{2}, std::uint8_t{1}}) {
            Context fresh;
            prepare(fresh);
            setUpType(fresh, t.type);
            const EnemyType& type = *enemyTypeFor(t.type);
            spawnThree(fresh, type);
            // A record is 10 bytes, so the third one starts 20 bytes into the table. It is saved
            // before the hit, because it must turn up unchanged in the first place.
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
            // With two enemies left, a cursor of 2 restarts at 0 and a cursor of 1 is left alone.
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
        // Index 0 is hit each time, because the removal fills it with a live enemy again. The
        // killLock set by the first hit does not hold back these direct calls.
        for (int k = 0; k < 3; ++k) type.hit(fresh, 0);
        SCOPED_TRACE(::testing::Message() << "type " << int(t.type));
        EXPECT_EQ(fresh.image.get(var::enemyCount), 0);
        EXPECT_EQ(fresh.image.get(var::roundOver), 1);
        EXPECT_EQ(fresh.image.get(var::score), 3 * t.points);
        // Only the diver's round switches the warble off when it ends.
        EXPECT_EQ(fresh.image.get(var::warbleOn), t.type == 2 ? 0 : 1);
    }
}

TEST_F(EnemyField, SpawnIntoAFullTableIsIgnored) {
    for (const TypeCase& t : kTypes) {
        setUpType(ctx, t.type);
        // The table holds 100 records, so the next spawn would write just beyond it.
        ctx.image.set(var::enemyCount, 100);
        const auto screen = ctx.pc.cga().state().memory;
        const std::uint16_t beyond = var::enemies.offset + var::enemies.size;
        // Marks the 10 bytes that a record with index 100 would take. The screen is compared too,
        // since an icon drawn without a record could never be erased.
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
    // XOR gives the same result in whatever order it is applied, so overlapping pieces need no
    // care here.
    for (std::uint8_t k = 0; k < ctx.image.get(var::debrisCount); ++k) {
        const MovingObject p = readMovingObject(ctx.image, var::debris.offset, k);
        xorCell(ctx, p.x, p.y, p.colour);
    }
    for (std::uint8_t k = 0; k < ctx.image.get(var::enemyShotCount); ++k) {
        const MovingObject s = readMovingObject(ctx.image, var::enemyShots.offset, k);
        xorCell(ctx, s.x, s.y, s.colour);
    }
}

// A cell is black again only if each XOR on it was undone by an equal one, so a single coloured
// cell shows a draw without its erase or an erase in the wrong place.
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
            // One value sets both flags, each type being run once with 0 and once with 1.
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
            // A plain faller takes four hits, so there are more hits than enemies. The bound of
            // 500 ends the loop even if a hit fails to remove anything.
            for (int hits = 0; fresh.image.get(var::enemyCount) > 0 && hits < 500; ++hits)
                type.hit(fresh, 0);
            EXPECT_EQ(fresh.image.get(var::enemyCount), 0);
            // Shots fired during the moves and debris from the hits are still drawn over the
            // playfield; they have to go before it can be compared with black.
            eraseShotsAndDebris(fresh);
            EXPECT_TRUE(playfieldIsBlack(fresh));
        }
    }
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

// Shots start from the place after the move. A bouncer at 37 moves to 38 and fires from (41, 43),
// three columns and three rows on. An aimed stepper does the same from (40, 43); without aim it
// fires straight down from its own column, and then only the last live enemy or a styled one
// fires. The diver uses its new cell, falls three rows a step and has its own colour 0xAA.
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
        // This difficulty fires each permitted shot without drawing a number, so the result does
        // not depend on chance.
        fresh.data.difficulty = Difficulty::Original;
        fresh.image.set(var::aimedFire, c.aimedFire);
        fresh.image.set(var::styleFlag, c.styleFlag);
        fresh.image.set(var::shipX, c.shipX);
        // Frame 2 is the diver's course to the right and keeps a bouncer in its row. For the
        // stepper the frame is the step of its path, so 0 starts at the first one.
        const std::uint8_t frame = c.type == 2 ? 2 : c.type == 4 ? 0 : 2;
        // Stepper cases have two live enemies, which is what makes the last one differ from the
        // others.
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

}  // namespace
}  // namespace vortane
