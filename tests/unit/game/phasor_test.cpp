#include "game/phasor.h"

#include <gtest/gtest.h>

#include <array>

#include "graphics/real_line.h"
#include "play_setup.h"
#include "play_test_support.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using play_test::divisorOf;
using play_test::Playfield;

// A round of type 1 with three enemies well above a ship at (40, 90).
constexpr std::array<std::array<std::uint8_t, 2>, 3> kEnemies{{{20, 20}, {40, 30}, {60, 25}}};

void setUpRound(Context& ctx, std::uint8_t charges) {
    play_setup::placeEnemies(ctx, kEnemies);
    play_setup::placeShip(ctx, 40, 90);
    ctx.image.set(var::phasorCharges, charges);
    ctx.image.set(var::awardThreshold, 75);  // the kill's points give no award
}

TEST(FirePhasor, WithAChargeFlashesTheBeamFromAboveTheShipAndCountsAShot) {
    Playfield field;
    Context& ctx = field.ctx;
    setUpRound(ctx, 2);
    ctx.image.set(var::killLock, 1);  // the phasor does not look at it
    const auto changes = field.changesOf([](Context& c) { firePhasor(c); });

    EXPECT_EQ(ctx.image.get(var::shots), 1);
    // The beam starts in the cell above the ship's top, shows there and is gone again.
    const std::uint16_t start = cellOffset(40, 89);
    std::vector<std::uint8_t> atStart;
    for (const auto& change : changes)
        if (change.offset == start) atStart.push_back(change.value);
    EXPECT_EQ(atStart, (std::vector<std::uint8_t>{0xEE, 0x00}));
    for (std::uint16_t row = 31; row <= 89; ++row) EXPECT_EQ(field.colourAt(40, row), 0) << row;

    EXPECT_EQ(ctx.image.get(var::hits), 1);
    EXPECT_EQ(ctx.image.get(var::phasorCharges), 1);
}

// With fallers, whose hit sounds 2000 and then the background, the kill's place among the tones
// shows: the click, the beam drawn (a tone at each of its steps), 200, the kill, the beam drawn
// again to erase it, 300 for the spent charge, and back to the background.
TEST(FirePhasor, SoundsTheClickTheBeamTheKillAndTheSpentChargeInOrder) {
    Playfield field;
    Context& ctx = field.ctx;
    setUpRound(ctx, 1);
    ctx.image.set(var::roundType, 3);
    firePhasor(ctx);

    std::uint8_t hit = 0;  // the faller the phasor hit has moved on to its next frame
    while (hit < kEnemies.size() && EnemyRecord(ctx.image, hit).frame() == 0) ++hit;
    ASSERT_LT(hit, kEnemies.size());
    Playfield beamOnly;
    drawRealLine(beamOnly.ctx, 40, 89, kEnemies[hit][0], kEnemies[hit][1], 0xEE);
    const std::vector<std::uint16_t>& beam = beamOnly.tones();
    ASSERT_FALSE(beam.empty());

    std::vector<std::uint16_t> expected = {divisorOf(100)};
    expected.insert(expected.end(), beam.begin(), beam.end());
    for (const std::uint16_t tone :
         {std::uint16_t{200}, std::uint16_t{2000}, Playfield::kBackgroundTone})
        expected.push_back(divisorOf(tone));
    expected.insert(expected.end(), beam.begin(), beam.end());
    expected.push_back(divisorOf(300));
    expected.push_back(divisorOf(Playfield::kBackgroundTone));
    EXPECT_EQ(field.tones(), expected);
}

TEST(FirePhasor, ChoosesItsTargetFromTheSharedRandomSequence) {
    Playfield field;
    Context& ctx = field.ctx;
    setUpRound(ctx, 1);
    const std::uint16_t seedLow = ctx.image.get(var::randSeedLow);
    const std::uint16_t seedHigh = ctx.image.get(var::randSeedHigh);
    firePhasor(ctx);
    EXPECT_TRUE(ctx.image.get(var::randSeedLow) != seedLow ||
                ctx.image.get(var::randSeedHigh) != seedHigh);
}

TEST(FirePhasor, WithoutAChargeInTheWarpRoundOrWithNoEnemyLeftOnlyClicks) {
    const struct {
        const char* name;
        std::uint8_t charges;
        std::uint8_t roundType;
        std::uint8_t enemyCount;
    } cases[] = {
        {"no charge", 0, 1, 3},
        {"warp round", 2, 6, 3},
        {"no enemy left", 2, 1, 0},  // the frame in which the last enemy went
    };
    for (const auto& c : cases) {
        Playfield field;
        Context& ctx = field.ctx;
        setUpRound(ctx, c.charges);
        ctx.image.set(var::roundType, c.roundType);
        ctx.image.set(var::enemyCount, c.enemyCount);
        const LegacyImage before = ctx.image;
        const auto changes = field.changesOf([](Context& cx) { firePhasor(cx); });
        EXPECT_TRUE(changes.empty()) << c.name;
        EXPECT_EQ(field.tones(), (std::vector<std::uint16_t>{
                                     divisorOf(100), divisorOf(Playfield::kBackgroundTone)}))
            << c.name;
        // No charge used, no shot or hit counted, no random number drawn.
        for (std::uint32_t offset = 0; offset < LegacyImage::kUsedBytes; ++offset)
            ASSERT_EQ(ctx.image.imageByte(static_cast<std::uint16_t>(offset)),
                      before.imageByte(static_cast<std::uint16_t>(offset)))
                << c.name << " at " << offset;
    }
}

TEST(FirePhasor, ClickIsMaskedWithSoundOff) {
    Playfield field;
    Context& ctx = field.ctx;
    ctx.image.set(var::soundMask, 0x7FFF);
    firePhasor(ctx);
    EXPECT_EQ(field.tones(),
              (std::vector<std::uint16_t>{divisorOf(100 | 0x7FFF),
                                          divisorOf(Playfield::kBackgroundTone | 0x7FFF)}));
}

}  // namespace
}  // namespace vortane
