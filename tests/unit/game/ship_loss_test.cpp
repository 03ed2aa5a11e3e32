#include "game/ship_loss.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_icons.h"
#include "game/debris.h"
#include "graphics/low_res_screen.h"
#include "machine/key_latch.h"
#include "machine/video_modes.h"
#include "pc/pc.h"
#include "recording_host.h"
#include "runtime/random.h"
#include "ship_cells.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"
#include "status_icon_fixture.h"

namespace vortane {
namespace {

// Notes the most debris pieces the queue ever held while time passed.
struct QueueWatcher : RecordingHost {
    void onAdvance(pc::Pc&, pc::Ticks, pc::Ticks) override {
        if (image) mostDebris = std::max(mostDebris, image->get(var::debrisCount));
    }
    const LegacyImage* image = nullptr;
    std::uint8_t mostDebris = 0;
};

// A ship at (38, 92) on an empty playfield in a round of type 1 without enemies, the status line
// built, a short delay unit so that the explosion plays out quickly.
struct Loss {
    explicit Loss(std::int16_t reserveShips) {
        enterLowRes(ctx);
        status_icon_test::buildDistinctStatusIcons(ctx);
        LegacyImage& image = ctx.image;
        image.set(var::delayUnit, 10);
        image.set(var::keyLatch, key::kNoKey);
        image.set(var::roundType, 1);
        image.set(var::gameStartPending, 0);
        image.set(var::reserveShips, reserveShips);
        image.set(var::awardThreshold, 75);
        image.set(var::shipX, 38);
        image.set(var::shipY, 92);
        for (const auto& cell : ship_cells::kShip)
            xorCell(ctx, static_cast<std::uint16_t>(38 + cell.dx),
                    static_cast<std::uint16_t>(92 + cell.dy), cell.colour);
        host.image = &ctx.image;
    }
    QueueWatcher host;
    Context ctx{host};
};

TEST(ExplodeShip, TwentyEightPiecesOnAQueueOfEightyKeepOneHundred) {
    Loss loss(2);
    for (int n = 0; n < 80; ++n)  // pieces that leave at their first move
        addDebris(loss.ctx, 40, 50, 0, -100, 0);
    loss.ctx.image.set(var::leftHeld, 1);
    loss.ctx.image.set(var::fireHeld, 1);
    explodeShip(loss.ctx);

    EXPECT_EQ(loss.host.mostDebris, 100);
    const LegacyImage& image = loss.ctx.image;
    EXPECT_EQ(image.get(var::debrisCount), 0);
    EXPECT_EQ(image.get(var::shipExploding), 1);
    EXPECT_EQ(image.get(var::leftHeld), 0);
    EXPECT_EQ(image.get(var::fireHeld), 0);
    EXPECT_EQ(image.get(var::gameLost), 0);
    // The ship is erased and every piece has flown off the playfield.
    EXPECT_EQ(ship_cells::cellsOtherThanTheShip(loss.ctx, 200, 200), 0);
}

TEST(LoseShip, WithoutAReserveShipTheGameIsLostAndNoShipArrives) {
    const struct {
        std::int16_t reserveShips;
        bool lost;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        Loss loss(c.reserveShips);
        loseShip(loss.ctx);
        const LegacyImage& image = loss.ctx.image;
        EXPECT_EQ(image.get(var::gameLost), c.lost ? 1 : 0);
        EXPECT_EQ(image.get(var::roundOver), c.lost ? 1 : 0);
        EXPECT_EQ(image.get(var::shipExploding), c.lost ? 1 : 0);
        EXPECT_EQ(image.get(var::reserveShips), 0);
        // A new ship stands at (38, 92) only when one was in reserve.
        EXPECT_EQ(ship_cells::cellsOtherThanTheShip(loss.ctx, c.lost ? 200 : 38, 92), 0);
    }
}

// The penalty is 10 × randomBelow(11) hundred points; a score below it becomes 0.
TEST(SelfDestruct, ThePenaltyNeverTakesTheScoreBelowZero) {
    Context reference;
    const auto penalty = static_cast<std::int16_t>(10 * randomBelow(reference, 11));
    ASSERT_GT(penalty, 0) << "the generator's first draw must give a penalty to test";
    const struct {
        std::int16_t score;
        std::int16_t after;
    } cases[] = {{static_cast<std::int16_t>(penalty - 1), 0},
                 {penalty, 0},
                 {static_cast<std::int16_t>(penalty + 3), 3}};
    for (const auto& c : cases) {
        Loss loss(1);
        loss.ctx.image.set(var::score, c.score);
        loss.ctx.image.set(var::hits, 17);
        loss.host.writes.clear();
        requestSelfDestruct(loss.ctx);
        const LegacyImage& image = loss.ctx.image;
        EXPECT_EQ(image.get(var::score), c.after) << c.score;
        EXPECT_EQ(image.get(var::hits), 17);
        EXPECT_EQ(image.get(var::selfDestruct), 0);
        // The border flashes light red while the formation is destroyed.
        const auto border = loss.host.writesTo(0x3D9);
        ASSERT_EQ(border.size(), 2u);
        EXPECT_EQ(border[0].value, 12);
        EXPECT_EQ(border[1].value, 4);
    }
}

// Each of the ten table places is hit once on the shrinking table: the later places hold records
// already moved down, and hitting them removes the enemies living below them, so the whole
// formation goes, the count ends at 0 and the round ends.
TEST(SelfDestruct, TheWholeFormationGoesWithoutPointsOrHits) {
    Context reference;
    const auto penalty = static_cast<std::int16_t>(10 * randomBelow(reference, 11));
    Loss loss(1);
    LegacyImage& image = loss.ctx.image;
    image.set(var::roundType, 2);
    // Icon slot 1: a single cell.
    constexpr std::uint16_t kIcon = var::enemyIconData.offset;
    image.setImageWord(kIcon, 0x66);
    image.setImageWord(kIcon + 2, 0);
    image.setImageWord(var::enemyIcons.offset + 8 + 2, kIcon);
    for (std::uint8_t i = 0; i < 10; ++i) {
        EnemyRecord diver(image, i);
        diver.setX(static_cast<std::uint8_t>(10 + 6 * i));
        diver.setY(30);
        diver.setDx(1);
        diver.setDy(1);
        diver.setFrame(1);
        xorEnemySlot(loss.ctx, 1, diver.x(), diver.y());
    }
    image.set(var::enemyCount, 10);
    image.set(var::score, 50);
    image.set(var::hits, 5);

    requestSelfDestruct(loss.ctx);
    EXPECT_EQ(image.get(var::enemyCount), 0);
    EXPECT_EQ(image.get(var::roundOver), 1);
    EXPECT_EQ(image.get(var::gameLost), 0);
    EXPECT_EQ(image.get(var::hits), 5);
    EXPECT_EQ(image.get(var::score), std::max(0, 50 - penalty));
    // Every diver is erased; only the new ship stands on the playfield.
    EXPECT_EQ(ship_cells::cellsOtherThanTheShip(loss.ctx, 38, 92), 0);
}

TEST(SelfDestruct, NothingHappensInTheWarpRound) {
    Loss loss(1);
    loss.ctx.image.set(var::roundType, 6);
    const auto before = loss.ctx.pc.cga().state().memory;
    requestSelfDestruct(loss.ctx);
    EXPECT_EQ(loss.ctx.image.get(var::selfDestruct), 0);
    EXPECT_EQ(loss.ctx.image.get(var::reserveShips), 1);
    EXPECT_EQ(loss.ctx.pc.cga().state().memory, before);
}

// The explosion reads the latch as a word on every pass, also a value it has already seen: F9
// or F10 held down from before the loss still switches the sound.
TEST(ExplodeShip, F9AndF10HeldThroughTheExplosionSwitchTheSound) {
    const struct {
        std::int16_t latch;
        std::uint16_t maskBefore;
        std::uint16_t maskAfter;
    } cases[] = {{key::kF9, 0, 0x7FFF},
                 {key::kF10, 0x7FFF, 0},
                 {key::kF10 + 0x100, 0x7FFF, 0x7FFF},
                 {key::kF10 + key::kReleased, 0x7FFF, 0x7FFF}};
    for (const auto& c : cases) {
        Loss loss(1);
        loss.ctx.image.set(var::previousKey, static_cast<std::uint8_t>(c.latch));
        loss.ctx.image.set(var::soundMask, c.maskBefore);
        loss.ctx.image.set(var::keyLatch, c.latch);
        explodeShip(loss.ctx);
        EXPECT_EQ(loss.ctx.image.get(var::soundMask), c.maskAfter) << c.latch;
    }
}

// Space pauses the explosion; its release does not resume it, the next key event does.
TEST(ExplodeShip, SpacePausesUntilAKeyEventOtherThanItsRelease) {
    Loss loss(1);
    installKeyLatch(loss.ctx);
    const pc::Ticks releasedAt = 20'000'000;
    const pc::Ticks nextKeyAt = 60'000'000;
    loss.ctx.pc.keyboard().queue(0, key::kSpace);
    loss.ctx.pc.keyboard().queue(releasedAt, key::kSpace + key::kReleased);
    loss.ctx.pc.keyboard().queue(nextKeyAt, 30);
    explodeShip(loss.ctx);
    EXPECT_GT(loss.ctx.pc.now(), nextKeyAt);
    EXPECT_EQ(loss.ctx.image.get(var::debrisCount), 0);
}

}  // namespace
}  // namespace vortane
