#include "game/bullet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "play_setup.h"
#include "play_test_support.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using play_setup::placeEnemies;
using play_test::divisorOf;
using play_test::Playfield;

constexpr std::uint8_t kBullet = 0xEE;

// The ship's place only matters to where the bullet starts.
void fireFrom(Context& ctx, std::uint8_t shipX, std::uint8_t shipY) {
    ctx.image.set(var::shipX, shipX);
    ctx.image.set(var::shipY, shipY);
    fireBullet(ctx);
}

// Advances the bullet until it is gone; returns the number of steps.
int flyOut(Context& ctx) {
    int steps = 0;
    while (ctx.image.get(var::bulletInFlight) && steps < 300) {
        advanceBullet(ctx);
        ++steps;
    }
    return steps;
}

void expectNoBullet(Context& ctx) {
    EXPECT_EQ(ctx.image.get(var::bulletInFlight), 0);
    EXPECT_EQ(ctx.image.get(var::bulletX), 0);
    EXPECT_EQ(ctx.image.get(var::bulletY), 0);
}

TEST(FireBullet, StartsTwoRowsAboveTheShipsTopAndCountsAShot) {
    Playfield field;
    Context& ctx = field.ctx;
    ctx.image.set(var::shots, 7);
    xorCell(ctx, 40, 88, 0x30);  // drawn without looking at what is there
    fireFrom(ctx, 40, 90);
    EXPECT_EQ(ctx.image.get(var::bulletInFlight), 1);
    EXPECT_EQ(ctx.image.get(var::bulletX), 40);
    EXPECT_EQ(ctx.image.get(var::bulletY), 88);
    EXPECT_EQ(field.colourAt(40, 88), 0x30 ^ kBullet);
    EXPECT_EQ(ctx.image.get(var::shots), 8);
    EXPECT_EQ(ctx.image.get(var::bulletTone), 88);
}

TEST(AdvanceBullet, MovesOneRowPerStepAndSoundsForItsFirst19Rows) {
    Playfield field;
    Context& ctx = field.ctx;
    fireFrom(ctx, 40, 90);
    for (int step = 1; step <= 21; ++step) {
        field.forgetTones();
        advanceBullet(ctx);
        const int row = 88 - step;
        ASSERT_EQ(ctx.image.get(var::bulletY), row);
        ASSERT_EQ(field.colourAt(40, static_cast<std::uint16_t>(row)), kBullet);
        ASSERT_EQ(field.colourAt(40, static_cast<std::uint16_t>(row + 1)), 0);
        const int tone = 88 - step;
        std::vector<std::uint16_t> expected;
        if (tone > 68)
            expected = {divisorOf(static_cast<std::uint16_t>(3000 - 16 * tone)),
                        divisorOf(static_cast<std::uint16_t>(2000 + 8 * tone))};
        else if (tone == 68)
            expected = {divisorOf(Playfield::kBackgroundTone)};
        ASSERT_EQ(field.tones(), expected) << step;
    }
}

TEST(AdvanceBullet, FliesThroughBlackWallsAndPassColourAndStopsInTheStatusBand) {
    Playfield field;
    Context& ctx = field.ctx;
    ctx.image.set(var::passColour, 0x22);
    // An enemy elsewhere: touching the status band destroys nothing.
    placeEnemies(ctx, {{60, 40}});
    ctx.image.set(var::hitBoxWidth, 3);
    ctx.image.set(var::hitBoxHeight, 3);
    fillCellRow(ctx, 0, 79, 5, 0x44);
    fillCellRow(ctx, 0, 79, 6, 0x11);
    setCell(ctx, 40, 30, 0x22);
    setCell(ctx, 40, 50, 0x11);
    const auto changes = field.changesOf([](Context& c) {
        fireFrom(c, 40, 90);
        flyOut(c);
    });
    expectNoBullet(ctx);
    EXPECT_EQ(ctx.image.get(var::hits), 0);
    // Every cell of the path is as it was, the status band untouched.
    for (std::uint16_t row = 6; row <= 88; ++row) {
        const std::uint8_t was = row == 30 ? 0x22 : row == 50 || row == 6 ? 0x11 : 0;
        EXPECT_EQ(field.colourAt(40, row), was) << row;
    }
    EXPECT_EQ(field.colourAt(40, 5), 0x44);
    // The bullet showed in each of the cells it passed, the status band's cell not among them.
    for (const std::uint16_t row : {std::uint16_t{30}, std::uint16_t{50}, std::uint16_t{6}})
        EXPECT_NE(std::find(changes.begin(), changes.end(),
                            low_res_test::ScreenWatcher::Change{
                                cellOffset(40, row),
                                static_cast<std::uint8_t>(field.colourAt(40, row) ^ kBullet)}),
                  changes.end())
            << row;
    for (const auto& change : changes) EXPECT_NE(change.offset, cellOffset(40, 5));
    EXPECT_EQ(field.tones().back(), divisorOf(Playfield::kBackgroundTone));
}

TEST(AdvanceBullet, ReachingRow2JustVanishes) {
    Playfield field;
    Context& ctx = field.ctx;
    ctx.image.set(var::passColour, 0x44);  // a round whose status band lets the bullet through
    for (std::uint16_t row = 0; row <= 5; ++row) fillCellRow(ctx, 0, 79, row, 0x44);
    fireFrom(ctx, 40, 12);  // from row 10: still sounding when it gets to the top
    for (int step = 0; step < 7; ++step) advanceBullet(ctx);
    ASSERT_EQ(ctx.image.get(var::bulletY), 3);
    field.forgetTones();
    advanceBullet(ctx);
    expectNoBullet(ctx);
    // The bullet's tone was still on: leaving at the top does not end it on the background.
    EXPECT_EQ(field.tones(),
              (std::vector<std::uint16_t>{divisorOf(3000 - 16 * 80), divisorOf(2000 + 8 * 80)}));
    for (std::uint16_t row = 0; row <= 5; ++row) EXPECT_EQ(field.colourAt(40, row), 0x44) << row;
    for (std::uint16_t row = 6; row <= 12; ++row) EXPECT_EQ(field.colourAt(40, row), 0) << row;
}

TEST(AdvanceBullet, StopsAtWhatItTouchesWithoutDrawingIntoIt) {
    Playfield field;
    Context& ctx = field.ctx;
    placeEnemies(ctx, {{39, 49}});
    ctx.image.set(var::hitBoxWidth, 2);
    ctx.image.set(var::hitBoxHeight, 2);
    setCell(ctx, 40, 50, 0x55);  // part of the enemy, inside its hit box
    fireFrom(ctx, 40, 90);
    for (int step = 0; step < 37; ++step) advanceBullet(ctx);
    ASSERT_EQ(ctx.image.get(var::bulletY), 51);
    // What the enemy's destruction draws is its type's; the bullet leaves its last cell and is
    // not drawn into the touched one.
    using Change = low_res_test::ScreenWatcher::Change;
    const auto changes = field.changesOf([](Context& c) { advanceBullet(c); });
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), (Change{cellOffset(40, 51), 0}));
    EXPECT_EQ(std::find(changes.begin(), changes.end(),
                        Change{cellOffset(40, 50), static_cast<std::uint8_t>(0x55 ^ kBullet)}),
              changes.end());
    expectNoBullet(ctx);
    EXPECT_EQ(field.tones().back(), divisorOf(Playfield::kBackgroundTone));
    EXPECT_EQ(ctx.image.get(var::hits), 1);
}

// Both enemies' hit boxes hold the touched cell; the first kill locks out the second, whose record
// has moved into the first one's place.
TEST(AdvanceBullet, TouchingTwoOverlappingEnemiesDestroysOnlyTheFirstInTableOrder) {
    Playfield field;
    Context& ctx = field.ctx;
    placeEnemies(ctx, {{38, 49}, {39, 48}, {10, 20}});
    ctx.image.set(var::hitBoxWidth, 3);
    ctx.image.set(var::hitBoxHeight, 3);
    ctx.image.set(var::awardThreshold, 75);
    setCell(ctx, 40, 50, 0x55);
    fireFrom(ctx, 40, 53);
    advanceBullet(ctx);
    expectNoBullet(ctx);
    EXPECT_EQ(ctx.image.get(var::hits), 1);
    EXPECT_EQ(ctx.image.get(var::enemyCount), 2);
    EXPECT_EQ(ctx.image.get(var::killLock), 1);
    EXPECT_EQ(EnemyRecord(ctx.image, 0).x(), 10);  // the last record fills the gap
    EXPECT_EQ(EnemyRecord(ctx.image, 1).x(), 39);
    EXPECT_EQ(EnemyRecord(ctx.image, 1).y(), 48);
}

}  // namespace
}  // namespace vortane
