/*
 * Exercises the debris queue, a table of up to 100 one-cell pieces kept in the image with a count
 * and a cursor. addDebris appends at the count and draws by XOR; moveNextDebris advances the
 * cursor to one piece per call, erases it and either redraws it at its new cell or drops it.
 * removeDebris acts on the piece under the cursor and leaves the screen alone, so a piece still
 * drawn when it is removed would stay visible.
 */
#include "game/debris.h"

#include <gtest/gtest.h>

#include "low_res_test_support.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

MovingObject pieceAt(Context& ctx, std::uint8_t i) {
    return readMovingObject(ctx.image, var::debris.offset, i);
}

bool samePiece(const MovingObject& a, const MovingObject& b) {
    return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.colour == b.colour;
}

struct DebrisQueue : ::testing::Test {
    // Pieces are drawn as they are added, so the mode must be set first; each test gets a new
    // fixture and with it a fresh screen.
    DebrisQueue() { enterLowRes(ctx); }
    Context ctx;
};

TEST_F(DebrisQueue, AddStoresAtTheCountAndDrawsByXor) {
    // The count alone picks the slot: records 0 to 2 were never filled, yet the new piece goes to
    // record 3.
    ctx.image.set(var::debrisCount, 3);
    xorCell(ctx, 10, 20, 0x0F);
    addDebris(ctx, 10, 20, -2, 3, 0xF0);
    EXPECT_EQ(ctx.image.get(var::debrisCount), 4);
    EXPECT_TRUE(samePiece(pieceAt(ctx, 3), {10, 20, -2, 3, 0xF0}));
    EXPECT_EQ(colourAt(ctx, 10, 20), 0xFF);
}

TEST_F(DebrisQueue, AFullQueueNeitherStoresNorDraws) {
    ctx.image.set(var::debrisCount, 100);
    const auto before = ctx.pc.cga().state().memory;
    // The bytes after the table's last record belong to the enemy icons.
    const std::uint16_t beyond = var::debris.offset + var::debris.size;
    // Marks the place where a record 100 would land, so that a write past the table shows even if
    // the count stays right.
    for (std::uint16_t n = 0; n < MovingObject::kBytes; ++n)
        ctx.image.setImageByte(static_cast<std::uint16_t>(beyond + n), 0x5A);
    addDebris(ctx, 10, 20, 1, 1, 0xFF);
    EXPECT_EQ(ctx.image.get(var::debrisCount), 100);
    EXPECT_EQ(ctx.pc.cga().state().memory, before);
    for (std::uint16_t n = 0; n < MovingObject::kBytes; ++n)
        EXPECT_EQ(ctx.image.imageByte(static_cast<std::uint16_t>(beyond + n)), 0x5A);
}

TEST_F(DebrisQueue, RemoveMovesTheLastRecordIntoTheCursorsPlaceAndKeepsTheCursor) {
    // Each piece's x and dx carry its index, so the record that moved can be recognised: x 14 and
    // dx 4 in slot 1 can only be piece 4.
    for (std::uint8_t i = 0; i < 5; ++i)
        addDebris(ctx, static_cast<std::uint8_t>(10 + i), 30, i, -1, 0x11);
    ctx.image.set(var::debrisCursor, 1);
    const auto before = ctx.pc.cga().state().memory;
    removeDebris(ctx);
    EXPECT_EQ(ctx.image.get(var::debrisCount), 4);
    EXPECT_EQ(ctx.image.get(var::debrisCursor), 1);
    EXPECT_TRUE(samePiece(pieceAt(ctx, 1), {14, 30, 4, -1, 0x11}));
    EXPECT_TRUE(samePiece(pieceAt(ctx, 0), {10, 30, 0, -1, 0x11}));
    EXPECT_EQ(ctx.pc.cga().state().memory, before) << "nothing is erased";

    // The last piece under the cursor is simply dropped.
    ctx.image.set(var::debrisCursor, 3);
    // Record 3 is the last of 4. Afterwards the cursor equals the count, one past the last piece,
    // and is left there.
    removeDebris(ctx);
    EXPECT_EQ(ctx.image.get(var::debrisCount), 3);
    EXPECT_EQ(ctx.image.get(var::debrisCursor), 3);
}

TEST_F(DebrisQueue, MoveGoesRoundRobinFromTheCursor) {
    for (std::uint8_t i = 0; i < 3; ++i)
        addDebris(ctx, 20, static_cast<std::uint8_t>(20 + 10 * i), 1, 0, 0x22);
    // The cursor names the piece moved last, so with three pieces a cursor of 2 wraps and the
    // first call moves piece 0.
    ctx.image.set(var::debrisCursor, 2);
    const std::uint8_t expectedOrder[] = {0, 1, 2, 0};
    std::uint8_t moves[3] = {};
    for (std::uint8_t i : expectedOrder) {
        moveNextDebris(ctx);
        ++moves[i];
        EXPECT_EQ(ctx.image.get(var::debrisCursor), i);
        EXPECT_EQ(pieceAt(ctx, i).x, 20 + moves[i]);
    }
    // Each piece was erased at its old cell and drawn at its new one.
    EXPECT_EQ(colourAt(ctx, 22, 20), 0x22);
    // Piece 0 moved twice, from 20 through 21 to 22, so both cells it left must be black; piece 2
    // in row 40 moved only once.
    EXPECT_EQ(colourAt(ctx, 21, 20), 0);
    EXPECT_EQ(colourAt(ctx, 20, 20), 0);
    EXPECT_EQ(colourAt(ctx, 21, 40), 0x22);
}

TEST_F(DebrisQueue, AMoveSoundsTheProductOfTheNewCell) {
    addDebris(ctx, 10, 20, 1, 1, 0x33);
    moveNextDebris(ctx);
    // The frequency is column times row after the move, 11 * 21 = 231 Hz, and the divisor is the
    // timer's input clock over that.
    EXPECT_EQ(ctx.pc.speaker().divisor, kTimerInput_hz / (11 * 21));
    EXPECT_TRUE(ctx.pc.speaker().sounding());
}

TEST_F(DebrisQueue, AnEmptyQueueDoesNothing) {
    // A cursor beyond the empty table must survive both calls, and the count must not drop below
    // 0.
    ctx.image.set(var::debrisCursor, 7);
    const auto before = ctx.pc.cga().state().memory;
    moveNextDebris(ctx);
    removeDebris(ctx);
    EXPECT_EQ(ctx.image.get(var::debrisCount), 0);
    EXPECT_EQ(ctx.image.get(var::debrisCursor), 7);
    EXPECT_EQ(ctx.pc.cga().state().memory, before);
}

// A piece leaves the queue, undrawn, once it stands outside columns 2..78 or rows 7..98.
TEST_F(DebrisQueue, APieceLeavingThePlayfieldIsDropped) {
    const struct {
        std::uint8_t x, y;
        std::int16_t dx, dy;
        bool stays;
    } cases[] = {
        {3, 50, -1, 0, true}, {3, 50, -2, 0, false},    {77, 50, 1, 0, true}, {77, 50, 2, 0, false},
        {40, 8, 0, -1, true}, {40, 8, 0, -2, false},    {40, 97, 0, 1, true}, {40, 97, 0, 2, false},
        {2, 7, -3, 0, false}, {40, 50, 0, -100, false},  // rows wrap at 8 bits: 50 - 100 is 206
    };
    for (const auto& c : cases) {
        Context fresh;
        enterLowRes(fresh);
        addDebris(fresh, c.x, c.y, c.dx, c.dy, 0x44);
        // With a single piece the cursor wraps back to it, so one call moves it.
        moveNextDebris(fresh);
        // The limits apply to the new place: from column 3, a dx of -1 lands on 2 and stays, while
        // -2 lands on 1 and is dropped. From column 2, a dx of -3 wraps to 255 and fails the upper
        // limit instead.
        const auto x = static_cast<std::uint8_t>(c.x + c.dx);
        const auto y = static_cast<std::uint8_t>(c.y + c.dy);
        EXPECT_EQ(fresh.image.get(var::debrisCount), c.stays ? 1 : 0) << int(x) << "," << int(y);
        // The old cell goes black whether the piece stays or leaves.
        EXPECT_EQ(colourAt(fresh, c.x, c.y), 0);
        // A wrapped place such as column 255 or row 206 has no cell to read back.
        if (x < 80 && y < 100) {
            EXPECT_EQ(colourAt(fresh, x, y), c.stays ? 0x44 : 0);
        }
    }
}

}  // namespace
}  // namespace vortane
