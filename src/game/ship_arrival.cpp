#include "game/ship_arrival.h"

#include <array>

#include "enemies/enemy_fire.h"
#include "game/bullet.h"
#include "game/debris.h"
#include "game/enemy_turn.h"
#include "game/game_sound.h"
#include "game/player_ship.h"
#include "game/scoring.h"
#include "graphics/low_res_screen.h"
#include "machine/delay.h"
#include "machine/key_latch.h"
#include "machine/speaker.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr int kSweepSteps = 180;
constexpr int kKeyEvery = 10;

// A piece of the arriving ship, relative to the target cell. Each makes 30 moves in the sweep
// and comes to rest on one of the ship's six cells in that cell's colour.
struct ArrivalPiece {
    int startX;
    int startY;
    std::int16_t stepX;
    std::int16_t stepY;
    std::uint8_t colour;
};

constexpr std::array<ArrivalPiece, 6> kArrivalPieces{{
    {0, -30, 0, 1, 0xBB},    // ends at (tx, ty)
    {0, -29, 0, 1, 0xFF},    // (tx, ty + 1)
    {-31, -29, 1, 1, 0xAB},  // (tx - 1, ty + 1)
    {31, -29, -1, 1, 0xBA},  // (tx + 1, ty + 1)
    {-31, -28, 1, 1, 0xBF},  // (tx - 1, ty + 2)
    {31, -28, -1, 1, 0xFB},  // (tx + 1, ty + 2)
}};

// A ship that arrives during play carries exactly one phasor charge; the game's first ship none.
void settlePhasorCharges(Context& ctx) {
    if (ctx.image.get(var::phasorCharges) == 0 && ctx.image.get(var::gameStartPending) == 0) {
        addPhasorCharge(ctx);
        return;
    }
    while (ctx.image.get(var::phasorCharges) > 1) removePhasorCharge(ctx);
}

// Drops every record; the pieces stay on the screen.
void dropAllDebris(Context& ctx) {
    while (ctx.image.get(var::debrisCount) > 0) removeDebris(ctx);
}

// Everything before the sweep: charges, an empty queue, one reserve ship taken, the six pieces
// launched towards (tx, ty).
void beginArrival(Context& ctx, std::uint8_t tx, std::uint8_t ty) {
    settlePhasorCharges(ctx);
    dropAllDebris(ctx);
    useReserveShip(ctx);
    for (const ArrivalPiece& piece : kArrivalPieces)
        addDebris(ctx, static_cast<std::uint8_t>(tx + piece.startX),
                  static_cast<std::uint8_t>(ty + piece.startY), piece.stepX, piece.stepY,
                  piece.colour);
}

// The rising sweep: 180 steps, each moving one piece, with the caller's own work after each.
template <typename AfterStep>
void sweep(Context& ctx, AfterStep afterStep) {
    for (int i = 1; i <= kSweepSteps; ++i) {
        if (i % 2 == 0) calibratedDelay(ctx, 1);
        playMaskedTone(ctx, static_cast<std::uint16_t>(i * 100));
        moveNextDebris(ctx);
        afterStep();
    }
}

// The player's bullet and the enemy shots fly on while a ship arrives.
void moveShotsInFlight(Context& ctx) {
    if (ctx.image.get(var::bulletInFlight) != 0) advanceBullet(ctx);
    moveNextEnemyShot(ctx);
}

// During play the formation moves one enemy per step as well; the game's first ship arrives
// before any play.
void playDuringArrival(Context& ctx) {
    if (ctx.image.get(var::gameStartPending) != 0) return;
    moveEnemyInTurn(ctx);
    moveShotsInFlight(ctx);
}

// Whether a pass of playDuringArrival draws anything, and so waits for the adapter.
bool playGoesOn(const LegacyImage& image) {
    return image.get(var::gameStartPending) == 0 &&
           (image.get(var::enemyCount) > 0 || image.get(var::bulletInFlight) != 0 ||
            image.get(var::enemyShotCount) > 0);
}

// Every piece in the queue steps one column aside, its course unchanged.
void shiftPieces(Context& ctx, int columns) {
    for (std::uint8_t n = 0; n < ctx.image.get(var::debrisCount); ++n) {
        MovingObject piece = readMovingObject(ctx.image, var::debris.offset, n);
        xorCell(ctx, piece.x, piece.y, piece.colour);
        piece.x = static_cast<std::uint8_t>(piece.x + columns);
        writeMovingObject(ctx.image, var::debris.offset, n, piece);
        xorCell(ctx, piece.x, piece.y, piece.colour);
    }
}

// The keys of an arrival during play. Space holds the pieces while the formation goes on; an
// arrow steers the pieces and the ship's column. Returns the column change.
int actOnArrivalKey(Context& ctx) {
    const std::int16_t latch = ctx.image.get(var::keyLatch);
    if (actOnSoundKey(ctx, latch)) return 0;
    switch (latch) {
        case key::kSpace:
            speakerOff(ctx);
            while (ctx.image.get(var::keyLatch) == key::kSpace) {
                // With nothing moving the loop only polls, and must let the next key arrive.
                const bool drawing = playGoesOn(ctx.image);
                playDuringArrival(ctx);
                if (!drawing) pollIdle(ctx);
            }
            return 0;
        case key::kLeft:
            shiftPieces(ctx, -1);
            return -1;
        case key::kRight:
            shiftPieces(ctx, 1);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void shipArrival(Context& ctx) {
    std::uint8_t tx = kShipHomeX;
    const std::uint8_t ty = kShipHomeY;
    beginArrival(ctx, tx, ty);

    int k = 0;
    sweep(ctx, [&] {
        playDuringArrival(ctx);
        k = (k + 1) % kKeyEvery;
        if (k == 0) tx = static_cast<std::uint8_t>(tx + actOnArrivalKey(ctx));
    });
    playBackgroundTone(ctx);
    dropAllDebris(ctx);

    placeShip(ctx, tx, ty);
    ctx.image.set(var::shipExploding, 0);
}

void warpShipArrival(Context& ctx) {
    beginArrival(ctx, kShipHomeX, kShipHomeY);
    // Unlike shipArrival, no key is looked at.
    sweep(ctx, [&] { moveShotsInFlight(ctx); });
    dropAllDebris(ctx);

    LegacyImage& image = ctx.image;
    image.set(var::shipX, kShipHomeX);
    image.set(var::shipY, kShipHomeY);
    image.set(var::shipExploding, 0);

    // The ship walks to the path's entry column, one column a step, without delay.
    const std::uint8_t y = image.get(var::shipY);
    while (image.get(var::shipX) != image.get(var::warpStartX)) {
        const int step = image.get(var::shipX) > image.get(var::warpStartX) ? -1 : 1;
        const auto x = static_cast<std::uint8_t>(image.get(var::shipX) + step);
        image.set(var::shipX, x);
        xorShip(ctx, x, y);
        xorShip(ctx, static_cast<std::uint8_t>(x - step), y);
    }
    image.set(var::newShipX, image.get(var::shipX));
    image.set(var::newShipY, image.get(var::shipY));
}

void placeShip(Context& ctx, std::uint8_t x, std::uint8_t y) {
    ctx.image.set(var::shipX, x);
    ctx.image.set(var::shipY, y);
    ctx.image.set(var::newShipX, x);
    ctx.image.set(var::newShipY, y);
}

}  // namespace vortane
