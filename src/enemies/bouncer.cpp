#include "enemies/bouncer.h"

#include <array>

#include "enemies/enemy_debris.h"
#include "enemies/enemy_fire.h"
#include "enemies/enemy_icons.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_placement.h"
#include "enemies/enemy_removal.h"
#include "game/debris.h"
#include "game/game_sound.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::uint8_t kRightTurn = 75;  // a bouncer at this column or beyond turns left
constexpr std::uint8_t kLeftTurn = 2;    // and at this column or below turns right
constexpr std::uint8_t kTopTurn = 10;    // a rising bouncer above this row turns down
constexpr std::uint8_t kSinkingFrame = 1;
constexpr std::uint8_t kRisingFrame = 4;
constexpr std::int16_t kPatternSpeed = -2;
constexpr std::uint8_t kAimCentre = 2;
constexpr std::int16_t kPoints = 2;

constexpr std::array<DebrisPiece, 6> kDebris{{
    {0, 0, -2, -1, 0xF0},
    {0, 1, -2, 0, 0xFF},
    {0, 2, -2, 1, 0x0F},
    {1, 0, 2, -1, 0xF0},
    {1, 1, 2, 0, 0xFF},
    {1, 2, 2, 1, 0x0F},
}};

// The icon slot that animation frame f shows.
std::uint8_t frameSlot(const Context& ctx, std::uint8_t f) {
    return ctx.image.imageByte(static_cast<std::uint16_t>(var::frameIcons.offset + f));
}

// XORs the slot of animation frame f for a bouncer with its origin at (x, y).
void xorFrame(Context& ctx, std::uint8_t f, std::uint8_t x, std::uint8_t y) {
    xorBouncerSlot(ctx, frameSlot(ctx, f), x, y);
}

}  // namespace

void placeBouncers(Context& ctx) {
    placeInThreeRows(ctx, spawnBouncer);
}

void spawnBouncer(Context& ctx, std::uint8_t x, std::uint8_t y) {
    std::optional<EnemyRecord> spawned = newEnemyOnDiagonal(ctx, x, y, 1);
    if (!spawned) return;
    EnemyRecord& rec = *spawned;
    if (ctx.image.get(var::patternFlag) != 0) {
        // One axis only: the other speed is 0, the chosen one -2 (the draw is multiplied by 0).
        rec.setDx(0);
        rec.setDy(0);
        const bool rowSpeed = randomBelow(ctx, 2) == 0;
        const auto speed = static_cast<std::int16_t>(randomBelow(ctx, 5) * 0 + kPatternSpeed);
        if (rowSpeed)
            rec.setDy(speed);
        else
            rec.setDx(speed);
    }
    rec.setFrame(static_cast<std::uint8_t>(randomBelow(ctx, ctx.image.get(var::frameCount)) + 1));
    xorFrame(ctx, rec.frame(), x, y);
    countNewEnemy(ctx);
}

void stepBouncer(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    rec.setPrevX(rec.x());
    rec.setPrevY(rec.y());
    // The column is not clamped: a bouncer past a side keeps that column for this move.
    rec.setX(movedBy(rec.x(), rec.dx()));
    if (rec.x() >= kRightTurn || rec.x() <= kLeftTurn)
        rec.setDx(static_cast<std::int16_t>(-rec.dx()));
    if (rec.dy() > 0 && rec.frame() == kSinkingFrame) {
        rec.setY(movedBy(rec.y(), rec.dy()));
        if (rec.y() >= ctx.image.get(var::rowLimit))
            rec.setDy(static_cast<std::int16_t>(-rec.dy()));
    } else if (rec.dy() < 0 && rec.frame() == kRisingFrame) {
        rec.setY(movedBy(rec.y(), rec.dy()));
        if (rec.y() < kTopTurn) rec.setDy(static_cast<std::int16_t>(-rec.dy()));
    }
    playMaskedTone(ctx, static_cast<std::uint16_t>(rec.x() + 16 * rec.frame() + 660));
}

void moveBouncer(Context& ctx, std::uint8_t i) {
    stepBouncer(ctx, i);
    EnemyRecord rec(ctx.image, i);
    rec.setFrame(static_cast<std::uint8_t>(rec.frame() + 1));
    if (rec.frame() == ctx.image.get(var::frameCount) + 1) rec.setFrame(1);
    // Entry 0 of the frame table names the slot erased after the wrap to frame 1.
    xorFrame(ctx, static_cast<std::uint8_t>(rec.frame() - 1), rec.prevX(), rec.prevY());
    xorFrame(ctx, rec.frame(), rec.x(), rec.y());
    // Straight down when the ship is two columns right of the bouncer.
    dropAimedShot(ctx, rec.x(), rec.y(), kAimCentre);
}

void destroyBouncer(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    const std::uint8_t x = rec.x();
    const std::uint8_t y = rec.y();
    xorFrame(ctx, rec.frame(), x, y);
    addDebrisPieces(ctx, x, y, kDebris);
    fillGapWithLastEnemy(ctx, i);
    dropEnemyCount(ctx);
    if (ctx.image.get(var::enemyCount) < ctx.image.get(var::survivorThreshold)) {
        // The formation is beaten: its explosions fly out and any survivors vanish with them.
        while (ctx.image.get(var::debrisCount) != 0) moveNextDebris(ctx);
        for (std::uint8_t k = 0; k < ctx.image.get(var::enemyCount); ++k) {
            EnemyRecord survivor(ctx.image, k);
            xorFrame(ctx, survivor.frame(), survivor.x(), survivor.y());
        }
        ctx.image.set(var::enemyCount, 0);
        ctx.image.set(var::roundOver, 1);
    } else {
        releaseEnemyCursor(ctx);
    }
    scoreEnemy(ctx, kPoints);
}

}  // namespace vortane
