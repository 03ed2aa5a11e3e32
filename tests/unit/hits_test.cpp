#include "game/hits.h"

#include <gtest/gtest.h>

#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

// Enemy 3 at (40, 50) with a hit box 4 wide and 2 high: the bullet strikes it from (40, 50) to
// (44, 52), its corner cells included.
TEST(EnemyStruck, TheBulletInsideTheHitBoxWhileNoKillIsLocked) {
    const struct {
        int dx, dy;
        std::uint8_t killLock;
        bool struck;
    } cases[] = {
        {0, 0, 0, true},    {4, 2, 0, true},   {4, 0, 0, true},  {0, 2, 0, true},
        {-1, 0, 0, false},  {0, -1, 0, false}, {5, 0, 0, false}, {0, 3, 0, false},
        {-1, -1, 0, false}, {5, 3, 0, false},  {2, 1, 1, false}, {-40, -50, 0, false},
    };
    for (const auto& c : cases) {
        Context ctx;
        EnemyRecord enemy(ctx.image, 3);
        enemy.setX(40);
        enemy.setY(50);
        ctx.image.set(var::hitBoxWidth, 4);
        ctx.image.set(var::hitBoxHeight, 2);
        ctx.image.set(var::killLock, c.killLock);
        ctx.image.set(var::bulletX, static_cast<std::uint8_t>(40 + c.dx));
        ctx.image.set(var::bulletY, static_cast<std::uint8_t>(50 + c.dy));
        EXPECT_EQ(enemyStruck(ctx, 3), c.struck) << c.dx << "," << c.dy << " lock " << +c.killLock;
    }
}

// The difference is signed: a bullet far to the left is not inside a box at the right edge.
TEST(EnemyStruck, DifferencesDoNotWrapAtEightBits) {
    Context ctx;
    EnemyRecord enemy(ctx.image, 0);
    enemy.setX(250);
    enemy.setY(10);
    ctx.image.set(var::hitBoxWidth, 255);
    ctx.image.set(var::hitBoxHeight, 255);
    ctx.image.set(var::bulletX, 4);  // 4 - 250 is -246, not 10
    ctx.image.set(var::bulletY, 10);
    EXPECT_FALSE(enemyStruck(ctx, 0));
}

}  // namespace
}  // namespace vortane
