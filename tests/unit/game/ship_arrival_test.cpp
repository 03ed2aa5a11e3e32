#include "game/ship_arrival.h"

#include <gtest/gtest.h>

#include "machine/key_latch.h"
#include "pc/pc.h"
#include "ship_cells.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "status_icon_fixture.h"

namespace vortane {
namespace {

using ship_cells::cellsOtherThanTheShip;

// A game's playfield with three reserve ships on the status line, a ship just lost.
struct Arrival : status_icon_test::StatusScreen {
    explicit Arrival(std::uint8_t gameStartPending = 0) {
        ctx.image.set(var::gameStartPending, gameStartPending);
        ctx.image.set(var::shipExploding, 1);
        ctx.image.set(var::keyLatch, key::kNoKey);
        ctx.image.set(var::reserveShips, 3);
        for (int n = 1; n <= 3; ++n) {
            status_icon_test::xorStatusItem(ctx, static_cast<std::uint16_t>(70 - 4 * n),
                                            status_icon::kShipLeft);
            status_icon_test::xorStatusItem(ctx, static_cast<std::uint16_t>(72 - 4 * n),
                                            status_icon::kShipRight);
        }
    }
    std::uint8_t statusColour(std::uint16_t x) { return low_res_test::colourAt(ctx, x, 0); }
};

TEST(ShipArrival, SixPiecesFlyInAndStayAsTheShip) {
    for (int pending : {1, 0}) {
        Arrival arrival(static_cast<std::uint8_t>(pending));
        Context& ctx = arrival.ctx;
        // Pieces of an explosion still in the queue are dropped where they stand.
        ctx.image.set(var::debrisCount, 5);
        shipArrival(ctx);

        EXPECT_EQ(cellsOtherThanTheShip(ctx, 38, 92), 0) << pending;
        const LegacyImage& image = ctx.image;
        EXPECT_EQ(image.get(var::debrisCount), 0);
        EXPECT_EQ(image.get(var::shipX), 38);
        EXPECT_EQ(image.get(var::shipY), 92);
        EXPECT_EQ(image.get(var::newShipX), 38);
        EXPECT_EQ(image.get(var::newShipY), 92);
        EXPECT_EQ(image.get(var::shipExploding), 0);
        EXPECT_EQ(image.get(var::reserveShips), 2);
        // The third reserve ship's icon (columns 58..61) is gone, the second's is still there.
        EXPECT_EQ(arrival.statusColour(58), 0);
        EXPECT_NE(arrival.statusColour(62), 0);
    }
}

TEST(ShipArrival, AShipArrivingDuringPlayHasExactlyOnePhasorCharge) {
    const struct {
        std::uint8_t gameStartPending;
        std::uint8_t before;
        std::uint8_t after;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 5, 1}, {1, 0, 0}, {1, 3, 1}};
    for (const auto& c : cases) {
        Arrival arrival(c.gameStartPending);
        Context& ctx = arrival.ctx;
        ctx.image.set(var::phasorCharges, c.before);
        for (int n = 1; n <= c.before; ++n)
            status_icon_test::xorStatusItem(ctx, static_cast<std::uint16_t>(2 * n + 20),
                                            status_icon::kPhasorCharge);
        shipArrival(ctx);
        EXPECT_EQ(ctx.image.get(var::phasorCharges), c.after) << +c.before;
        for (std::uint16_t n = 1; n <= 8; ++n)
            EXPECT_EQ(arrival.statusColour(static_cast<std::uint16_t>(2 * n + 20)) != 0,
                      n <= c.after)
                << "charge icon " << n << " after " << +c.before;
    }
}

// An arrow held through the arrival moves the pieces one column at every tenth of the 180
// steps, and the ship's column with them.
TEST(ShipArrival, AnArrowSteersThePiecesAndTheShipsColumn) {
    const struct {
        std::uint8_t key;
        int column;
    } cases[] = {{key::kLeft, 38 - 18}, {key::kRight, 38 + 18}};
    for (const auto& c : cases) {
        Arrival arrival;
        arrival.ctx.image.set(var::keyLatch, c.key);
        shipArrival(arrival.ctx);
        EXPECT_EQ(arrival.ctx.image.get(var::shipX), c.column);
        EXPECT_EQ(arrival.ctx.image.get(var::newShipX), c.column);
        EXPECT_EQ(cellsOtherThanTheShip(arrival.ctx, c.column, 92), 0) << c.column;
    }
}

// Space holds the arrival until it is released. During a game's first arrival nothing moves
// meanwhile, and the hold must still let the release come in.
TEST(ShipArrival, SpaceHoldsTheArrivalUntilReleased) {
    for (int pending : {1, 0}) {
        Arrival arrival(static_cast<std::uint8_t>(pending));
        Context& ctx = arrival.ctx;
        installKeyLatch(ctx);
        ctx.pc.keyboard().queue(0, key::kSpace);
        const pc::Ticks releasedAt = 50'000'000;  // about three and a half seconds
        ctx.pc.keyboard().queue(releasedAt, key::kSpace + key::kReleased);
        shipArrival(ctx);
        EXPECT_GT(ctx.pc.now(), releasedAt);
        EXPECT_EQ(cellsOtherThanTheShip(ctx, 38, 92), 0);
    }
}

// F9 and F10 are read from the latch as a word at every tenth step, before play has begun too
// (there it is the latch's stale value that keeps them from acting); no other key code acts.
TEST(ShipArrival, F9AndF10SwitchTheSoundAtATenthStep) {
    const struct {
        std::int16_t latch;
        std::uint16_t maskBefore;
        std::uint16_t maskAfter;
    } cases[] = {{key::kF9, 0, 0x7FFF},
                 {key::kF10, 0x7FFF, 0},
                 {key::kF9 + 0x100, 0, 0},  // the low byte alone is not the key
                 {key::kF9 + key::kReleased, 0, 0}};
    for (int pending : {1, 0})
        for (const auto& c : cases) {
            Arrival arrival(static_cast<std::uint8_t>(pending));
            Context& ctx = arrival.ctx;
            ctx.image.set(var::soundMask, c.maskBefore);
            ctx.image.set(var::keyLatch, c.latch);
            shipArrival(ctx);
            EXPECT_EQ(ctx.image.get(var::soundMask), c.maskAfter) << c.latch << ' ' << pending;
            EXPECT_EQ(ctx.image.get(var::shipX), 38);
        }
}

TEST(WarpShipArrival, TheShipWalksToThePathsEntryColumn) {
    for (int entry : {30, 38, 45}) {
        Arrival arrival;
        Context& ctx = arrival.ctx;
        ctx.image.set(var::warpStartX, static_cast<std::uint8_t>(entry));
        // Keys are not looked at.
        ctx.image.set(var::keyLatch, key::kLeft);
        warpShipArrival(ctx);
        EXPECT_EQ(ctx.image.get(var::shipX), entry);
        EXPECT_EQ(ctx.image.get(var::newShipX), entry);
        EXPECT_EQ(ctx.image.get(var::shipY), 92);
        EXPECT_EQ(ctx.image.get(var::newShipY), 92);
        EXPECT_EQ(ctx.image.get(var::shipExploding), 0);
        EXPECT_EQ(ctx.image.get(var::phasorCharges), 1);
        EXPECT_EQ(ctx.image.get(var::reserveShips), 2);
        EXPECT_EQ(cellsOtherThanTheShip(ctx, entry, 92), 0) << entry;
    }
}

}  // namespace
}  // namespace vortane
