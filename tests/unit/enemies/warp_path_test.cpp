#include "enemies/warp_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/player_ship.h"
#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

constexpr std::uint8_t kPreviousShipX = 38;
constexpr std::uint8_t kPreviousShipY = 92;
constexpr std::uint16_t kHeldFlags[] = {var::leftHeld.offset, var::rightHeld.offset,
                                        var::upHeld.offset, var::downHeld.offset,
                                        var::fireHeld.offset};

// A low-resolution screen with the previous round's ship at the bottom and its keys held.
struct WarpContext {
    WarpContext(std::int16_t segmentRows, std::uint32_t seed) {
        enterLowRes(ctx);
        ctx.image.set(var::warpSegmentRows, segmentRows);
        ctx.image.set(var::randSeedLow, static_cast<std::uint16_t>(seed));
        ctx.image.set(var::randSeedHigh, static_cast<std::uint16_t>(seed >> 16));
        ctx.image.set(var::shipX, kPreviousShipX);
        ctx.image.set(var::shipY, kPreviousShipY);
        xorShip(ctx, kPreviousShipX, kPreviousShipY);
        for (std::uint16_t held : kHeldFlags) ctx.image.setImageByte(held, 1);
    }
    Context ctx;
};

// The left wall's last column of a path row, checked to be a wall, an eight-column corridor and
// a wall up to column 78, all walls of `colour`; -1 when the row is not so.
int leftWallEnd(Context& ctx, std::uint16_t row, std::uint8_t colour) {
    int left = 0;
    while (left + 1 <= 78 && colourAt(ctx, static_cast<std::uint16_t>(left + 1), row) == colour)
        ++left;
    for (int c = 1; c <= 78; ++c) {
        const bool wall = c <= left || c >= left + 9;
        if (colourAt(ctx, static_cast<std::uint16_t>(c), row) != (wall ? colour : 0)) return -1;
    }
    return left;
}

TEST(BuildWarpPath, WallsOfOneColourLeaveAnEightColumnCorridorInWholeSegments) {
    for (int segmentRows : {6, 5, 4, 3, 2}) {
        // Enough paths that some corridors walk to the clamps at 9..10 and 61..62.
        for (std::uint32_t n = 0; n < 40; ++n) {
            const std::uint32_t seed = n * 0x06F0F0F1u;
            SCOPED_TRACE("warpSegmentRows " + std::to_string(segmentRows) + ", seed " +
                         std::to_string(seed));
            WarpContext w(static_cast<std::int16_t>(segmentRows), seed);
            buildWarpPath(w.ctx);

            const std::uint8_t colour = colourAt(w.ctx, 1, 8);
            EXPECT_GE(colour, 0x71);
            EXPECT_LE(colour, 0x76);
            const int lastRow = segmentRows == 5 ? 80 : 79;
            std::vector<int> lefts;
            for (int row = 8; row <= lastRow; ++row) {
                const int left = leftWallEnd(w.ctx, static_cast<std::uint16_t>(row), colour);
                ASSERT_NE(left, -1) << "row " << row;
                EXPECT_GE(left, 9) << "row " << row;
                EXPECT_LE(left, 62) << "row " << row;
                lefts.push_back(left);
            }
            for (std::size_t i = 1; i < lefts.size(); ++i) {
                const bool sameSegment = i % static_cast<std::size_t>(segmentRows) != 0;
                if (sameSegment) {
                    EXPECT_EQ(lefts[i], lefts[i - 1]) << "row " << 8 + i;
                } else {
                    EXPECT_LE(std::abs(lefts[i] - lefts[i - 1]), 2) << "row " << 8 + i;
                }
            }
            // Nothing between the path and the ship, nor above the path.
            for (int row : {0, 7, lastRow + 1, 94})
                for (int c = 0; c < 80; ++c)
                    ASSERT_EQ(colourAt(w.ctx, static_cast<std::uint16_t>(c),
                                       static_cast<std::uint16_t>(row)),
                              0)
                        << "cell (" << c << ", " << row << ")";

            // The ship stands below the lowest segment, its three columns inside its corridor.
            const int x = w.ctx.image.get(var::warpStartX);
            EXPECT_GE(x - 1, lefts.back() + 1);
            EXPECT_LE(x + 1, lefts.back() + 8);
        }
    }
}

TEST(BuildWarpPath, DrawsItsNumbersInOrderAndPlacesTheShipAtTheFoot) {
    WarpContext w(6, 0);
    Context reference;
    const int firstLeft = randomBelow(reference, 41) + 20;
    const int colour = randomBelow(reference, 6) + 0x71;

    buildWarpPath(w.ctx);

    EXPECT_EQ(colourAt(w.ctx, 1, 8), colour);
    EXPECT_EQ(leftWallEnd(w.ctx, 8, static_cast<std::uint8_t>(colour)), firstLeft);
    const std::uint8_t x = w.ctx.image.get(var::warpStartX);
    EXPECT_EQ(w.ctx.image.get(var::warpStartY), 95);
    EXPECT_EQ(w.ctx.image.get(var::shipX), x);
    EXPECT_EQ(w.ctx.image.get(var::shipY), 95);
    EXPECT_EQ(w.ctx.image.get(var::newShipX), x);
    EXPECT_EQ(w.ctx.image.get(var::newShipY), 95);
    for (std::uint16_t held : kHeldFlags) EXPECT_EQ(w.ctx.image.imageByte(held), 0);

    // The old ship is erased and the new one drawn at row 95: the bottom rows show exactly the
    // ship drawn once on an empty screen.
    Context shipOnly;
    enterLowRes(shipOnly);
    xorShip(shipOnly, x, 95);
    for (int row = 81; row <= 99; ++row)
        for (int c = 0; c < 80; ++c) {
            const auto cx = static_cast<std::uint16_t>(c);
            const auto cy = static_cast<std::uint16_t>(row);
            ASSERT_EQ(colourAt(w.ctx, cx, cy), colourAt(shipOnly, cx, cy))
                << "cell (" << c << ", " << row << ")";
        }
    EXPECT_TRUE(shipIntact(w.ctx, x, 95));
}

}  // namespace
}  // namespace vortane
