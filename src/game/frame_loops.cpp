#include "game/frame_loops.h"

#include "enemies/enemy_fire.h"
#include "enemies/enemy_icons.h"
#include "enemies/faller.h"
#include "enemies/formation.h"
#include "game/bullet.h"
#include "game/debris.h"
#include "game/game_sound.h"
#include "game/player_ship.h"
#include "game/read_keys.h"
#include "game/scoring.h"
#include "game/ship_arrival.h"
#include "game/ship_loss.h"
#include "graphics/low_res_screen.h"
#include "machine/delay.h"
#include "machine/speaker.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::uint8_t kWarblePeriod = 35;
constexpr std::uint16_t kShipArrivedUnits = 1000;
// The warp bonus: 18 − warpSegmentRows + 0..4 hundred points; the path's segments shrink by a
// row after each completed warp, down to 2.
constexpr int kWarpBonusBase = 18;
constexpr std::uint16_t kWarpBonusSpread = 5;
constexpr std::int16_t kShortestSegment = 2;
// The warp path lies on rows 8..80 between the side walls.
constexpr std::uint16_t kFirstPathRow = 8;
constexpr std::uint16_t kLastPathRow = 80;

using EnemyMove = void (*)(Context&, std::uint8_t);

// Every enemyPeriod frames the enemy at the cursor takes its step; when the cursor has gone
// round the table, a bullet may destroy again.
void enemyStep(Context& ctx, EnemyMove move) {
    LegacyImage& image = ctx.image;
    image.set(var::enemyTick, static_cast<std::uint8_t>(image.get(var::enemyTick) + 1));
    if (image.get(var::enemyTick) != image.get(var::enemyPeriod)) return;
    image.set(var::enemyTick, 0);
    move(ctx, image.get(var::enemyCursor));
    image.set(var::enemyCursor, static_cast<std::uint8_t>(image.get(var::enemyCursor) + 1));
    if (image.get(var::enemyCursor) == image.get(var::enemyCount)) {
        image.set(var::killLock, 0);
        image.set(var::enemyCursor, 0);
    }
}

// The ship's step comes every `period` frames; the step itself sets shipTick back to 0.
void shipStep(Context& ctx, int period, void (*step)(Context&)) {
    LegacyImage& image = ctx.image;
    image.set(var::shipTick, static_cast<std::uint8_t>(image.get(var::shipTick) + 1));
    if (image.get(var::shipTick) == period) step(ctx);
}

// The bullet flies, or a new one starts; otherwise the frame waits its one delay unit, which
// the bullet's screen accesses replace.
void bulletStep(Context& ctx) {
    if (ctx.image.get(var::bulletInFlight) != 0)
        advanceBullet(ctx);
    else if (ctx.image.get(var::fireHeld) != 0)
        fireBullet(ctx);
    else
        calibratedDelay(ctx, 1);
}

void enemyShotStep(Context& ctx) {
    LegacyImage& image = ctx.image;
    image.set(var::enemyShotTick, static_cast<std::uint8_t>(image.get(var::enemyShotTick) + 1));
    if (image.get(var::enemyShotTick) != image.get(var::enemyShotPeriod)) return;
    image.set(var::enemyShotTick, 0);
    moveNextEnemyShot(ctx);
}

void warbleFrame(Context& ctx) {
    LegacyImage& image = ctx.image;
    if (image.get(var::warbleOn) == 0) return;
    image.set(var::warbleTick,
              static_cast<std::uint8_t>((image.get(var::warbleTick) + 1) % kWarblePeriod));
    if (image.get(var::warbleTick) == 0) warble(ctx);
}

int shipPeriod(const Context& ctx) {
    return ctx.image.get(var::shipPeriod);
}

// The warp bonus, a hundred points at a time with a rising tone.
void awardWarpBonus(Context& ctx) {
    LegacyImage& image = ctx.image;
    const int n =
        kWarpBonusBase - image.get(var::warpSegmentRows) + randomBelow(ctx, kWarpBonusSpread);
    for (int i = 1; i <= n; ++i) {
        image.set(var::score, static_cast<std::int16_t>(image.get(var::score) + 1));
        showScore(ctx);
        playMaskedTone(ctx, static_cast<std::uint16_t>((i + 5) * 100));
    }
    speakerOff(ctx);
    const int rows = image.get(var::warpSegmentRows) - 1;
    image.set(var::warpSegmentRows,
              rows < kShortestSegment ? kShortestSegment : static_cast<std::int16_t>(rows));
}

}  // namespace

void runFightRound(Context& ctx) {
    while (ctx.image.get(var::roundOver) == 0) {
        enemyStep(ctx, moveEnemy);
        readKeys(ctx);
        shipStep(ctx, shipPeriod(ctx), moveShip);
        bulletStep(ctx);
        moveNextDebris(ctx);
        enemyShotStep(ctx);
        warbleFrame(ctx);
        readKeys(ctx);
    }
}

void runCountdownRound(Context& ctx) {
    // Enemy shots are not moved in this loop.
    while (ctx.image.get(var::roundOver) == 0) {
        shipStep(ctx, shipPeriod(ctx), moveShip);
        enemyStep(ctx, moveFaller);
        readKeys(ctx);
        bulletStep(ctx);
        moveNextDebris(ctx);
        warbleFrame(ctx);
        if (ctx.image.get(var::hitsToEndRound) == 0) endCountdownRound(ctx);
    }
}

void endCountdownRound(Context& ctx) {
    while (ctx.image.get(var::debrisCount) > 0) moveNextDebris(ctx);
    const std::uint8_t count = ctx.image.get(var::enemyCount);
    for (std::uint8_t i = 0; i < count; ++i) {
        const EnemyRecord rec(ctx.image, i);
        xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
    }
    ctx.image.set(var::roundOver, 1);
    ctx.image.set(var::enemyCount, 0);
}

void runWarpRound(Context& ctx) {
    LegacyImage& image = ctx.image;
    // No enemy step, no debris step and no enemy-shot step in this loop.
    while (image.get(var::roundOver) == 0) {
        readKeys(ctx);
        shipStep(ctx, 2 * shipPeriod(ctx), warpStep);
        bulletStep(ctx);
        if (!shipIntact(ctx, image.get(var::shipX), image.get(var::shipY)))
            image.set(var::roundOver, 1);
        if (image.get(var::roundOver) == 0) continue;

        if (image.get(var::warpDone) != 0) {  // the ship reached the top
            awardWarpBonus(ctx);
            endWarp(ctx);
        } else if (image.get(var::aborted) == 0) {  // the ship crashed into the path
            explodeShip(ctx);
            if (image.get(var::gameLost) == 0) {  // the next ship, and the warp goes on
                warpShipArrival(ctx);
                calibratedDelay(ctx, kShipArrivedUnits);
                image.set(var::roundOver, 0);
            }
        }
    }
}

void endWarp(Context& ctx) {
    LegacyImage& image = ctx.image;
    xorShip(ctx, image.get(var::shipX), image.get(var::shipY));
    for (std::uint16_t y = kFirstPathRow; y <= kLastPathRow; ++y)
        fillCellRow(ctx, 1, kScreenColumns - 2, y, 0);
    placeShip(ctx, kShipHomeX, kShipHomeY);
    xorShip(ctx, kShipHomeX, kShipHomeY);
}

}  // namespace vortane
