/*
 * Runs the enemies that fall from the top row, enter there again after reaching rowLimit and show
 * damage by stepping through the icon slots. A move goes through stepFaller, which sets position,
 * slot and tone, and then moveFaller erases at the previous cell and draws at the new one. Drawing
 * is by XOR, so the record's slot and position must match what is on the screen. With
 * fallerVariant set, the first hit destroys. Hits and re-entries both count hitsToEndRound down.
 */
#include "enemies/faller.h"

#include <array>

#include "enemies/enemy_debris.h"
#include "enemies/enemy_icons.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_removal.h"
#include "game/game_sound.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::array<std::uint8_t, 6> kStartColumns{24, 32, 40, 48, 56, 64};
constexpr std::uint8_t kTopRow = 7;
constexpr std::uint8_t kFirstSlot = 1;
constexpr std::uint8_t kLowSlot = 2;  // the variant's look below kLowRow
constexpr std::uint8_t kLowRow = 58;
constexpr std::uint8_t kDestroyedFrame = 5;  // after the hit on slot 4
constexpr std::uint8_t kRightEdge = 75;
constexpr std::uint8_t kLeftEdge = 2;
constexpr std::uint8_t kMaxForNewFaller = 7;  // new fallers arrive while fewer are live
constexpr std::uint16_t kHitTone = 2000;
constexpr std::uint8_t kPlainDebrisColour = 0xCC;
constexpr std::uint8_t kPlainColour = 255;
constexpr std::int16_t kPoints = 3;

// The four pieces of a destroyed faller; each falls at the faller's own row speed and has its
// colour, both filled in when it bursts.
constexpr std::array<DebrisPiece, 4> kDebris{{
    {0, 4, -2, 0, 0},
    {2, 4, 2, 0, 0},
    {0, 3, -1, 0, 0},
    {2, 3, 1, 0, 0},
}};

// A column 2..74 and a fall speed 1..4 for a faller entering at the top.
std::uint8_t randomColumn(Context& ctx) {
    return static_cast<std::uint8_t>(randomBelow(ctx, 73) + 2);
}
std::int16_t randomFallSpeed(Context& ctx) {
    return static_cast<std::int16_t>(randomBelow(ctx, 4) + 1);
}

void playFallerTone(Context& ctx, std::uint16_t tone) {
    playMaskedTone(ctx, tone);
}

// Stops at 0, so further hits or re-entries cannot wrap the byte to 255.
void countDownHits(Context& ctx) {
    if (ctx.image.get(var::hitsToEndRound) > 0)
        ctx.image.set(var::hitsToEndRound,
                      static_cast<std::uint8_t>(ctx.image.get(var::hitsToEndRound) - 1));
}

}  // namespace

void placeFallers(Context& ctx) {
    for (const std::uint8_t x : kStartColumns) spawnFaller(ctx, x, kTopRow);
}

void spawnFaller(Context& ctx, std::uint8_t x, std::uint8_t y) {
    std::optional<EnemyRecord> spawned = newEnemyAt(ctx, x, y);
    if (!spawned) return;
    EnemyRecord& rec = *spawned;
    // The column step -2..2 is drawn for every faller, though stepFaller applies it only while
    // hardMode is set.
    rec.setDx(static_cast<std::int16_t>(randomBelow(ctx, 5) - 2));
    rec.setDy(randomFallSpeed(ctx));
    rec.setFrame(kFirstSlot);
    // A variant gets a colour 9..14, which its debris takes over; the debris of plain fallers has
    // a colour of its own.
    rec.setColour(ctx.image.get(var::fallerVariant) != 0
                      ? static_cast<std::uint8_t>(randomBelow(ctx, 6) + 9)
                      : kPlainColour);
    xorEnemySlot(ctx, kFirstSlot, x, y);
    countNewEnemy(ctx);
}

void stepFaller(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    rec.setPrevX(rec.x());
    rec.setPrevY(rec.y());
    if (rec.y() >= ctx.image.get(var::rowLimit)) {
        // At the bottom: the faller enters again at the top, undamaged, at a new column and speed.
        rec.setY(kTopRow);
        rec.setX(randomColumn(ctx));
        rec.setDy(randomFallSpeed(ctx));
        // Erases with the slot the faller had, so this must come before the slot goes back to 1.
        xorEnemySlot(ctx, rec.frame(), rec.prevX(), rec.prevY());
        rec.setFrame(kFirstSlot);
        xorEnemySlot(ctx, kFirstSlot, rec.x(), rec.y());
        // With both positions equal, the two XORs in moveFaller cancel out and the icon just drawn
        // stays on the screen.
        rec.setPrevX(rec.x());
        rec.setPrevY(rec.y());
        countDownHits(ctx);
        return;
    }
    if (ctx.image.get(var::fallerVariant) != 0 && rec.y() > kLowRow && rec.frame() == kFirstSlot) {
        // The swap is made at the old cell, because moveFaller will erase there with the new slot.
        xorEnemySlot(ctx, kFirstSlot, rec.x(), rec.y());
        xorEnemySlot(ctx, kLowSlot, rec.x(), rec.y());
        rec.setFrame(kLowSlot);
    }
    rec.setY(movedBy(rec.y(), rec.dy()));
    if (ctx.image.get(var::hardMode) != 0) {
        rec.setX(movedBy(rec.x(), rec.dx()));
        // The sides join: 74 + 2 = 76 becomes column 2, and 3 - 2 = 1 becomes column 75.
        if (rec.x() >= kRightEdge)
            rec.setX(kLeftEdge);
        else if (rec.x() <= kLeftEdge)
            rec.setX(kRightEdge);
    }
    // The value drops by 16 a row: 1680 at row 20, 1360 at row 40.
    playFallerTone(ctx, static_cast<std::uint16_t>(2000 - 16 * rec.y()));
}

void moveFaller(Context& ctx, std::uint8_t i) {
    stepFaller(ctx, i);
    EnemyRecord rec(ctx.image, i);
    xorEnemySlot(ctx, rec.frame(), rec.prevX(), rec.prevY());
    xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
    // The draw comes before the count test, so each move uses a random number even when no faller
    // may join.
    if (randomBelow(ctx, 20) == 0 && ctx.image.get(var::enemyCount) < kMaxForNewFaller)
        spawnFaller(ctx, randomColumn(ctx), kTopRow);
}

void hitFaller(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    playFallerTone(ctx, kHitTone);
    countDownHits(ctx);
    // A plain faller goes from slot 1 to 4 in three hits; the fourth makes the number 5, which has
    // no icon.
    rec.setFrame(static_cast<std::uint8_t>(rec.frame() + 1));
    const bool variant = ctx.image.get(var::fallerVariant) != 0;
    const bool destroyed = rec.frame() >= kDestroyedFrame || variant;
    // The damage shows in the next slot; the hit after slot 4, or any hit on the variant,
    // destroys the faller.
    xorEnemySlot(ctx, static_cast<std::uint8_t>(rec.frame() - 1), rec.x(), rec.y());
    if (!destroyed) xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
    playFallerTone(ctx, ctx.image.get(var::backgroundTone));
    if (!destroyed) return;

    std::array<DebrisPiece, kDebris.size()> pieces = kDebris;
    const std::uint8_t colour = variant ? rec.colour() : kPlainDebrisColour;
    // Keeps the low byte, which leaves the fall speeds 1..4 unchanged.
    const auto fall = static_cast<std::int16_t>(static_cast<std::uint16_t>(rec.dy()) & 0xFF);
    for (DebrisPiece& p : pieces) {
        p.dy = fall;
        p.colour = colour;
    }
    // Must come before the gap is filled, since record i may then hold another faller.
    addDebrisPieces(ctx, rec.x(), rec.y(), pieces);
    fillGapOrEndRound(ctx, i);
    endEnemyRemoval(ctx, kPoints);
}

}  // namespace vortane
