#include "game/ship_loss.h"

#include <array>

#include "enemies/enemy_fire.h"
#include "game/bullet.h"
#include "game/debris.h"
#include "game/enemy_turn.h"
#include "game/game_sound.h"
#include "game/hits.h"
#include "game/player_ship.h"
#include "game/scoring.h"
#include "game/ship_arrival.h"
#include "machine/delay.h"
#include "machine/key_latch.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

constexpr int kExplosionSpeeds = 4;
constexpr std::uint8_t kSelfDestructBorder = 12;  // light red
constexpr std::uint8_t kPlayBorder = 4;
constexpr std::uint16_t kPenaltySteps = 11;  // 0, 10, ... 100 hundred points
constexpr std::int16_t kPenaltyUnit = 10;

// One ray of the explosion, relative to the ship's centre column and top row; its step is
// multiplied by the speed k = 1..4. The four rays of a row start on one cell in one colour and
// cancel out until they fly apart.
struct ExplosionRay {
    int startX;
    int startY;
    int stepX;
    int stepY;
    std::uint8_t colour;
};

constexpr std::array<ExplosionRay, 7> kExplosionRays{{
    {0, 0, 0, -1, 0xCC},
    {1, 0, -1, -1, 0xEC},
    {-1, 0, 1, -1, 0xCE},
    {1, 1, 2, -1, 0xCF},
    {-1, 1, -2, -1, 0xFC},
    {1, 2, 2, 0, 0xCC},
    {-1, 2, -2, 0, 0xCC},
}};

void scatterShip(Context& ctx, std::uint8_t x, std::uint8_t y) {
    for (int k = 1; k <= kExplosionSpeeds; ++k)
        for (const ExplosionRay& ray : kExplosionRays)
            addDebris(ctx, static_cast<std::uint8_t>(x + ray.startX),
                      static_cast<std::uint8_t>(y + ray.startY),
                      static_cast<std::int16_t>(ray.stepX * k),
                      static_cast<std::int16_t>(ray.stepY * k), ray.colour);
}

// The formation goes down with the ship, scoring nothing and counting no hits; a random penalty
// of 0 to 10000 points is taken off, never below 0.
//
// Each of the n table places is hit once on the table as it shrinks, so the later places hold
// records already moved down: their hits erase and remove the enemies that now live below them,
// and the count reaches 0 after exactly n removals (a type-3 faller may only be damaged).
void selfDestructFormation(Context& ctx) {
    LegacyImage& image = ctx.image;
    const std::uint8_t n = image.get(var::enemyCount);
    const std::int16_t keptScore = image.get(var::score);
    setBorderColour(ctx, kSelfDestructBorder);
    for (int j = 0; j < n; ++j) killEnemy(ctx, static_cast<std::uint8_t>(j));
    setBorderColour(ctx, kPlayBorder);
    image.set(var::hits, static_cast<std::int16_t>(image.get(var::hits) - n));
    image.set(var::score, keptScore);

    const auto penalty = static_cast<std::int16_t>(kPenaltyUnit * randomBelow(ctx, kPenaltySteps));
    const std::int16_t score = image.get(var::score);
    image.set(var::score,
              score < penalty ? std::int16_t{0} : static_cast<std::int16_t>(score - penalty));
    showScore(ctx);
    image.set(var::selfDestruct, 0);
}

// A hit ship takes with it the enemy its bullet is touching, if any; with no bullet in flight
// the bullet's cell is (0, 0) and touches nothing.
void destroyStruckEnemies(Context& ctx) {
    const std::uint8_t n = ctx.image.get(var::enemyCount);
    for (int j = 0; j < n; ++j)
        if (enemyStruck(ctx, static_cast<std::uint8_t>(j)))
            killEnemy(ctx, static_cast<std::uint8_t>(j));
}

// Space pauses the explosion until any other key event; F9 and F10 switch the sound. The latch
// is looked at on every pass, not only when it changes.
void actOnExplosionKey(Context& ctx) {
    const std::int16_t latch = ctx.image.get(var::keyLatch);
    if (actOnSoundKey(ctx, latch) || latch != key::kSpace) return;
    speakerOff(ctx);
    const auto spaceReleased = static_cast<std::int16_t>(key::kSpace + key::kReleased);
    while (ctx.image.get(var::keyLatch) == key::kSpace ||
           ctx.image.get(var::keyLatch) == spaceReleased)
        pollIdle(ctx);
    playBackgroundTone(ctx);
}

// The pieces fly out while the formation, the bullet and the enemy shots go on.
void playOutExplosion(Context& ctx) {
    while (ctx.image.get(var::debrisCount) > 0) {
        moveEnemyInTurn(ctx);
        if (ctx.image.get(var::bulletInFlight) != 0) advanceBullet(ctx);
        actOnExplosionKey(ctx);
        moveNextDebris(ctx);
        moveNextEnemyShot(ctx);
        calibratedDelay(ctx, 1);
    }
}

}  // namespace

void requestSelfDestruct(Context& ctx) {
    if (ctx.image.get(var::roundType) == round_type::kWarp) return;
    ctx.image.set(var::selfDestruct, 1);
    loseShip(ctx);
}

void loseShip(Context& ctx) {
    explodeShip(ctx);
    if (ctx.image.get(var::gameLost) == 0) shipArrival(ctx);
}

void explodeShip(Context& ctx) {
    LegacyImage& image = ctx.image;
    image.set(var::shipExploding, 1);  // the enemies hold their fire
    const std::uint8_t x = image.get(var::shipX);
    const std::uint8_t y = image.get(var::shipY);
    xorShip(ctx, x, y);
    scatterShip(ctx, x, y);

    if (image.get(var::selfDestruct) != 0)
        selfDestructFormation(ctx);
    else
        destroyStruckEnemies(ctx);

    playOutExplosion(ctx);

    for (std::uint16_t held : {var::leftHeld.offset, var::rightHeld.offset, var::upHeld.offset,
                               var::downHeld.offset, var::fireHeld.offset})
        image.setImageByte(held, 0);
    if (image.get(var::reserveShips) <= 0) {
        image.set(var::gameLost, 1);
        image.set(var::roundOver, 1);
    }
}

}  // namespace vortane
