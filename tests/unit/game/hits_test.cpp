#include "game/hits.h"

#include <gtest/gtest.h>

#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {
namespace {

// Whether a bullet at (bulletX, bulletY) strikes enemy 3 at (x, y) with the given hit box.
bool struck(std::uint8_t x, std::uint8_t y, std::uint8_t width, std::uint8_t height,
            std::uint8_t killLock, std::uint8_t bulletX, std::uint8_t bulletY) {
    Context ctx;
    EnemyRecord enemy(ctx.image, 3);
    enemy.setX(x);
    enemy.setY(y);
    ctx.image.set(var::hitBoxWidth, width);
    ctx.image.set(var::hitBoxHeight, height);
    ctx.image.set(var::killLock, killLock);
    ctx.image.set(var::bulletX, bulletX);
    ctx.image.set(var::bulletY, bulletY);
    return enemyStruck(ctx, 3);
}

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
    for (const auto& c : cases)
        EXPECT_EQ(struck(40, 50, 4, 2, c.killLock, static_cast<std::uint8_t>(40 + c.dx),
                         static_cast<std::uint8_t>(50 + c.dy)),
                  c.struck)
            << c.dx << "," << c.dy << " lock " << +c.killLock;
}

// The difference is signed: a bullet far to the left is not inside a box at the right edge
// (4 - 250 is -246, not 10).
TEST(EnemyStruck, DifferencesDoNotWrapAtEightBits) {
    EXPECT_FALSE(struck(250, 10, 255, 255, 0, 4, 10));
}

}  // namespace
}  // namespace vortane
