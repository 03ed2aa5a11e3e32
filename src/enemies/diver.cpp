#include "enemies/diver.h"

#include <array>

#include "enemies/enemy_debris.h"
#include "enemies/enemy_fire.h"
#include "enemies/enemy_icons.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_placement.h"
#include "enemies/enemy_removal.h"
#include "game/game_sound.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::uint8_t kLeftSlot = 1;
constexpr std::uint8_t kRightSlot = 2;
constexpr std::uint8_t kDiveSlot = 3;
constexpr std::uint8_t kRightTurn = 75;
constexpr std::uint8_t kLeftTurn = 2;
constexpr std::uint8_t kBottomTurn = 60;  // a diver at this row or below climbs again
constexpr std::uint8_t kTopTurn = 7;      // and at this row or above flies diagonally again
constexpr std::int16_t kDiveSpeed = 2;
constexpr std::int16_t kShotSpeed = 3;
constexpr std::uint8_t kShotColour = 0xAA;
constexpr std::uint16_t kSilence = 0x7FFF;
constexpr std::int16_t kPoints = 1;

// The style's diver bursts into a column of eleven pieces flying out to both sides.
constexpr std::array<DebrisPiece, 11> kStyledDebris{{
    {1, 0, 2, 0, 0xAA},
    {1, 1, -2, 0, 0xBB},
    {1, 2, 2, 0, 0x77},
    {1, 3, -2, 0, 0xCC},
    {1, 4, 2, 0, 0xEE},
    {1, 5, -2, 0, 0xDD},
    {1, 6, 2, 0, 0xEE},
    {1, 7, -2, 0, 0xCC},
    {1, 8, 2, 0, 0x77},
    {1, 9, -2, 0, 0xBB},
    {1, 10, 2, 0, 0xAA},
}};

constexpr std::array<DebrisPiece, 6> kDebris{{
    {0, 0, -2, -1, 0x04},
    {0, 2, -2, 0, 0x4A},
    {0, 4, -2, 1, 0x40},
    {1, 0, 2, -1, 0x40},
    {1, 2, 2, 0, 0xA4},
    {1, 4, 2, 1, 0x04},
}};

// Whether the diver's column is over the ship: its column minus the ship's is -2..1.
bool overShip(const Context& ctx, std::uint8_t x) {
    const int offset = x - ctx.image.get(var::shipX);
    return offset >= -2 && offset <= 1;
}

// The slot of a diagonal course: slot 1 moving left, slot 2 moving right.
std::uint8_t courseSlot(std::int16_t dx) {
    return dx < 0 ? kLeftSlot : kRightSlot;
}

// Redraws the diver in place with slot `slot`.
void changeSlot(Context& ctx, EnemyRecord& rec, std::uint8_t slot) {
    xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
    rec.setFrame(slot);
    xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
}

}  // namespace

void placeDivers(Context& ctx) {
    ctx.image.set(var::enemyCount, 0);
    placeInThreeRows(ctx, spawnDiver);
}

void spawnDiver(Context& ctx, std::uint8_t x, std::uint8_t y) {
    std::optional<EnemyRecord> spawned = newEnemyOnDiagonal(ctx, x, y, 1);
    if (!spawned) return;
    EnemyRecord& rec = *spawned;
    rec.setFrame(courseSlot(rec.dx()));
    xorEnemySlot(ctx, rec.frame(), x, y);
    countNewEnemy(ctx);
}

void stepDiver(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    rec.setPrevX(rec.x());
    rec.setPrevY(rec.y());
    if (overShip(ctx, rec.x()) && rec.dx() != 0) {
        rec.setDx(0);
        rec.setDy(kDiveSpeed);
        changeSlot(ctx, rec, kDiveSlot);
    }
    if (rec.x() >= kRightTurn || rec.x() <= kLeftTurn) {
        rec.setDx(static_cast<std::int16_t>(-rec.dx()));
        changeSlot(ctx, rec, courseSlot(rec.dx()));
    }
    if (rec.y() >= kBottomTurn) rec.setDy(static_cast<std::int16_t>(-rec.dy()));
    if (rec.y() <= kTopTurn) {
        rec.setDy(1);
        if (rec.dx() == 0) rec.setDx(randomDirection(ctx, 1));
        changeSlot(ctx, rec, courseSlot(rec.dx()));
    }
    rec.setX(movedBy(rec.x(), rec.dx()));
    rec.setY(movedBy(rec.y(), rec.dy()));
}

void moveDiver(Context& ctx, std::uint8_t i) {
    stepDiver(ctx, i);
    EnemyRecord rec(ctx.image, i);
    xorEnemySlot(ctx, rec.frame(), rec.prevX(), rec.prevY());
    xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
    // Divers make no tone of their own: their rounds have the warble.
    if (overShip(ctx, rec.x())) dropEnemyShot(ctx, rec.x(), rec.y(), 0, kShotSpeed, kShotColour);
}

void destroyDiver(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
    if (ctx.image.get(var::styleFlag) != 0)
        addDebrisPieces(ctx, rec.x(), rec.y(), kStyledDebris);
    else
        addDebrisPieces(ctx, rec.x(), rec.y(), kDebris);
    if (ctx.image.get(var::enemyCount) < 2) {
        // The last diver: with the round its warble ends.
        ctx.image.set(var::warbleOn, 0);
        ctx.image.set(var::backgroundTone, kSilence);
        playMaskedTone(ctx, kSilence);
    }
    fillGapOrEndRound(ctx, i);
    endEnemyRemoval(ctx, kPoints);
}

}  // namespace vortane
