/*
 * Checks the queue of enemy shots: how many may be in flight, when a new one is fired, how one is
 * removed, and how the shots take turns to move. Live shots fill the records from 0 up to
 * enemyShotCount, and enemyShotCursor names the one moved last. dropEnemyShot appends at the end,
 * moveNextEnemyShot advances the cursor and moves that shot, and removeEnemyShot closes the gap at
 * the cursor. Shots are XORed on the low resolution screen, so each draw needs a matching erase.
 * The random seed is compared as well, because a needless draw would change what comes after it.
 */
#include "enemies/enemy_fire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

// A context in low resolution mode with a chosen difficulty and shot base, the two values the shot
// limit is worked out from.
struct FireContext {
    explicit FireContext(Difficulty difficulty, std::uint8_t base = 4) {
        enterLowRes(ctx);
        ctx.data.difficulty = difficulty;
        ctx.image.set(var::enemyShotBase, base);
    }
    MovingObject shot(std::uint8_t i) const {
        return readMovingObject(ctx.image, var::enemyShots.offset, i);
    }
    // Writes the record only: neither the count nor the screen changes. A test sets enemyShotCount
    // itself and can so leave a stale record beyond the count.
    void putShot(std::uint8_t i, MovingObject object) {
        writeMovingObject(ctx.image, var::enemyShots.offset, i, object);
    }
    // Joins the two 16-bit halves, so that one comparison shows whether a number was drawn.
    std::uint32_t seed() const {
        return static_cast<std::uint32_t>(ctx.image.get(var::randSeedHigh)) << 16 |
               ctx.image.get(var::randSeedLow);
    }
    Context ctx;
};

// A record's fields, to compare and print (positions and colours as numbers).
std::tuple<int, int, int, int, int> fields(const MovingObject& o) {
    return {o.x, o.y, o.dx, o.dy, o.colour};
}

// Original takes the base itself as limit, Medium half of it, and Easy one less than half. A shot
// is still allowed while the count equals the limit, so one more than the limit can be in flight:
// Easy with base 4 has limit 1, fires at counts 0 and 1, and stops at 2.
TEST(EnemyShotLimit, FollowsTheDifficultyAndTheRoundsBase) {
    const struct {
        Difficulty difficulty;
        std::uint8_t base;
        std::uint16_t limit;
        int mostInFlight;
    } cases[] = {
        {Difficulty::Easy, 4, 1, 2},     {Difficulty::Easy, 2, 0, 1},
        {Difficulty::Medium, 4, 2, 3},   {Difficulty::Medium, 2, 1, 2},
        {Difficulty::Original, 4, 4, 5}, {Difficulty::Original, 2, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(c.difficulty)) + ", base " +
                     std::to_string(c.base));
        FireContext f(c.difficulty, c.base);
        EXPECT_EQ(enemyShotLimit(f.ctx), c.limit);
        // Easy and Medium fire only on some attempts, so there are far more attempts than places
        // in the queue.
        for (int attempt = 0; attempt < 40; ++attempt) dropEnemyShot(f.ctx, 40, 50, 0, 2, 0x66);
        EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), c.mostInFlight);
    }
}

TEST(DropEnemyShot, StoresTheShotAtTheEndOfTheQueueAndDrawsIt) {
    FireContext f(Difficulty::Original);
    // Claims two live shots without writing them; the new shot must go to index 2, which is the
    // old count.
    f.ctx.image.set(var::enemyShotCount, 2);
    xorCell(f.ctx, 12, 30, 0x0F);
    dropEnemyShot(f.ctx, 12, 30, -1, 2, 0x66);
    EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 3);
    EXPECT_EQ(fields(f.shot(2)), fields(MovingObject{12, 30, -1, 2, 0x66}));
    // The cell was already coloured, so the XOR of both colours (0x69) shows that the shot was not
    // simply painted over it.
    EXPECT_EQ(colourAt(f.ctx, 12, 30), 0x0F ^ 0x66);
}

TEST(DropEnemyShot, DrawsARandomNumberOnlyWhenTheCountAndTheShipAllowAShot) {
    // Original fires every permitted shot without drawing.
    {
        FireContext f(Difficulty::Original);
        const std::uint32_t before = f.seed();
        dropEnemyShot(f.ctx, 40, 50, 0, 2, 0x66);
        EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 1);
        // An unchanged seed proves that no number was drawn.
        EXPECT_EQ(f.seed(), before);
    }
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium}) {
        SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(d)));
        FireContext f(d);
        const std::uint32_t before = f.seed();

        f.ctx.image.set(var::shipExploding, 1);  // the ship is being destroyed: no fire
        dropEnemyShot(f.ctx, 40, 50, 0, 2, 0x66);
        EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 0);
        EXPECT_EQ(f.seed(), before);

        f.ctx.image.set(var::shipExploding, 0);
        // Easy has limit 1 and Medium limit 2 with the default base of 4, so 3 is refused in both.
        // The refusal comes before the draw, hence the unchanged seed.
        f.ctx.image.set(var::enemyShotCount, 3);  // above the limit
        dropEnemyShot(f.ctx, 40, 50, 0, 2, 0x66);
        EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 3);
        EXPECT_EQ(f.seed(), before);

        f.ctx.image.set(var::enemyShotCount, 0);
        // A second new context starts from the same seed. Drawing one number from it predicts
        // whether the shot is fired, and equal seeds afterwards prove that exactly one was drawn
        // with no other use of the generator.
        Context reference;
        // One shot in three is fired on Easy and one in two on Medium, when the number drawn is 0.
        const bool fires = randomBelow(reference, d == Difficulty::Easy ? 3 : 2) == 0;
        dropEnemyShot(f.ctx, 40, 50, 0, 2, 0x66);
        EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), fires ? 1 : 0);
        EXPECT_EQ(f.ctx.image.get(var::randSeedLow), reference.image.get(var::randSeedLow));
        EXPECT_EQ(f.ctx.image.get(var::randSeedHigh), reference.image.get(var::randSeedHigh));
    }
}

TEST(DropEnemyShot, NoEnemyFiresWhileTheShipExplodes) {
    FireContext f(Difficulty::Original);
    f.ctx.image.set(var::shipExploding, 1);
    dropEnemyShot(f.ctx, 40, 50, 0, 2, 0x66);
    EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 0);
    EXPECT_EQ(colourAt(f.ctx, 40, 50), 0);
}

TEST(RemoveEnemyShot, MovesTheLastShotIntoTheGap) {
    // Order in the queue is not kept: c jumps from index 2 to index 0 and b stays where it is. The
    // cursor keeps its value and so now names c.
    FireContext f(Difficulty::Original);
    const MovingObject a{10, 20, 1, 2, 0x11}, b{11, 21, -1, 2, 0x22}, c{12, 22, 0, 3, 0x33};
    f.putShot(0, a);
    f.putShot(1, b);
    f.putShot(2, c);
    f.ctx.image.set(var::enemyShotCount, 3);
    f.ctx.image.set(var::enemyShotCursor, 0);
    removeEnemyShot(f.ctx);
    EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 2);
    EXPECT_EQ(f.ctx.image.get(var::enemyShotCursor), 0);
    EXPECT_EQ(fields(f.shot(0)), fields(c));
    EXPECT_EQ(fields(f.shot(1)), fields(b));
}

TEST(RemoveEnemyShot, TheLastLiveShotCopiesNothing) {
    FireContext f(Difficulty::Original);
    const MovingObject live{10, 20, 1, 2, 0x11}, stale{50, 60, -1, 3, 0x44};
    f.putShot(0, live);
    // Copying from index count instead of count - 1 would bring this record into slot 0.
    f.putShot(1, stale);  // a record beyond the count
    f.ctx.image.set(var::enemyShotCount, 1);
    removeEnemyShot(f.ctx);
    EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 0);
    EXPECT_EQ(fields(f.shot(0)), fields(live));
    // An empty queue stays empty.
    removeEnemyShot(f.ctx);
    EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 0);
}

TEST(MoveNextEnemyShot, MovesTheShotAfterTheCursorRoundRobin) {
    FireContext f(Difficulty::Original);
    f.putShot(0, {10, 20, 1, 2, 0x66});
    f.putShot(1, {30, 40, 0, 3, 0xAA});
    f.ctx.image.set(var::enemyShotCount, 2);
    // The cursor is on the last of two shots, so the next turn wraps to index 0.
    f.ctx.image.set(var::enemyShotCursor, 1);
    xorCell(f.ctx, 10, 20, 0x66);
    moveNextEnemyShot(f.ctx);
    EXPECT_EQ(f.ctx.image.get(var::enemyShotCursor), 0);
    EXPECT_EQ(fields(f.shot(0)), fields(MovingObject{11, 22, 1, 2, 0x66}));
    EXPECT_EQ(colourAt(f.ctx, 10, 20), 0);
    EXPECT_EQ(colourAt(f.ctx, 11, 22), 0x66);
    EXPECT_EQ(fields(f.shot(1)), fields(MovingObject{30, 40, 0, 3, 0xAA}));

    FireContext empty(Difficulty::Original);
    // An odd cursor value shows that an empty queue returns before the cursor is advanced or
    // wrapped.
    empty.ctx.image.set(var::enemyShotCursor, 7);
    moveNextEnemyShot(empty.ctx);
    EXPECT_EQ(empty.ctx.image.get(var::enemyShotCursor), 7);
}

// A shot stays while its column is 2 to 78 and its row 7 to 98. The new place is worked out in
// bytes before the test: 1 - 2 becomes 255 and fails as too far right, while 40 + 256 becomes 40
// again and passes.
TEST(MoveNextEnemyShot, RemovesAShotThatLeavesThePlayfield) {
    const struct {
        std::uint8_t x, y;
        std::int16_t dx, dy;
        bool stays;
    } cases[] = {
        {40, 96, 0, 2, true},    // row 98
        {40, 97, 0, 2, false},   // row 99
        {40, 9, 0, -2, true},    // row 7
        {40, 8, 0, -2, false},   // row 6
        {3, 50, -1, 2, true},    // column 2
        {2, 50, -1, 2, false},   // column 1
        {77, 50, 1, 2, true},    // column 78
        {78, 50, 1, 2, false},   // column 79
        {1, 50, -2, 2, false},   // column wraps to 255
        {40, 50, 256, 2, true},  // a step of 256 wraps back to the same column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") by (" +
                     std::to_string(c.dx) + ", " + std::to_string(c.dy) + ")");
        FireContext f(Difficulty::Original);
        const MovingObject other{20, 20, 0, 2, 0x11};
        f.putShot(0, {c.x, c.y, c.dx, c.dy, 0x66});
        // A second shot lets the removal be seen, since it has to move from index 1 into the gap.
        f.putShot(1, other);
        f.ctx.image.set(var::enemyShotCount, 2);
        f.ctx.image.set(var::enemyShotCursor, 1);
        xorCell(f.ctx, c.x, c.y, 0x66);
        moveNextEnemyShot(f.ctx);
        const auto x = static_cast<std::uint8_t>(c.x + c.dx);
        const auto y = static_cast<std::uint8_t>(c.y + c.dy);
        EXPECT_EQ(colourAt(f.ctx, c.x, c.y), 0);  // erased where it was
        if (c.stays) {
            EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 2);
            EXPECT_EQ(colourAt(f.ctx, x, y), 0x66);
        } else {
            EXPECT_EQ(f.ctx.image.get(var::enemyShotCount), 1);
            EXPECT_EQ(fields(f.shot(0)), fields(other));  // the last shot took its place
            // A wrapped column such as 255 is not on the 80 by 100 screen and cannot be looked up.
            if (x < 80 && y < 100) {
                EXPECT_EQ(colourAt(f.ctx, x, y), 0);  // and nothing was drawn
            }
        }
    }
}

}  // namespace
}  // namespace vortane
