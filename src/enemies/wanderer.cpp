/*
 * Places, moves and destroys enemies that drift by a column and a row step, turn at random and
 * fire as they go. Each one's position, step and animation frame live in its record in the image,
 * which the functions reach by index. Icons are drawn by XOR, so erasing one means drawing the
 * same slot again at the same place; moving and destroying both rely on the record still matching
 * what is on the screen.
 */
#include "enemies/wanderer.h"

#include <array>

#include "enemies/enemy_debris.h"
#include "enemies/enemy_fire.h"
#include "enemies/enemy_icons.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_placement.h"
#include "enemies/enemy_removal.h"
#include "game/game_sound.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::uint8_t kLeftColumn = 2;
constexpr std::uint8_t kRightColumn = 75;
constexpr std::uint8_t kTopRow = 7;
constexpr std::uint8_t kBottomRow = 90;  // a wanderer below it jumps back up to kReturnRow
constexpr std::uint8_t kReturnRow = 60;
constexpr std::int16_t kPoints = 2;

// The style's wanderer bursts to both sides; the other one's pieces rise, 3 rows per move.
constexpr std::array<DebrisPiece, 6> kStyledDebris{{
    {0, 0, -2, -1, 0xEA},
    {0, 1, -2, 0, 0xEE},
    {0, 2, -2, 1, 0xEA},
    {1, 0, 2, -1, 0xAE},
    {1, 1, 2, 0, 0xEE},
    {1, 2, 2, 1, 0xAE},
}};
constexpr std::array<DebrisPiece, 6> kRisingDebris{{
    {0, 4, 0, -3, 0x70},
    {0, 3, 0, -3, 0x07},
    {1, 2, 0, -3, 0x77},
    {2, 2, 0, -3, 0x70},
    {2, 3, 0, -3, 0x07},
    {3, 4, 0, -3, 0x70},
}};

void reverseDx(EnemyRecord& rec) {
    rec.setDx(static_cast<std::int16_t>(-rec.dx()));
}
void reverseDy(EnemyRecord& rec) {
    rec.setDy(static_cast<std::int16_t>(-rec.dy()));
}

// The next animation slot and the tone of the move. The style runs through the four slots in
// turn, sounding its row; the other wanderers alternate slots 1 and 2, or 3 and 4.
std::uint16_t advanceFrame(const Context& ctx, EnemyRecord& rec) {
    // The plain pairs run 1, 2, 1 and 3, 4, 3: stepping to 3 or 5 goes back by two, so a wanderer
    // stays in the pair it was spawned with. Their tones are 896 to 944. With the style, 5 wraps
    // to 1 and the tone falls with the row, from 824 at row 7 to 160 at row 90.
    rec.setFrame(static_cast<std::uint8_t>(rec.frame() + 1));
    if (ctx.image.get(var::styleFlag) != 0) {
        if (rec.frame() == 5) rec.setFrame(1);
        return static_cast<std::uint16_t>(880 - 8 * rec.y());
    }
    if (rec.frame() == 3 || rec.frame() == 5)
        rec.setFrame(static_cast<std::uint8_t>(rec.frame() - 2));
    return static_cast<std::uint16_t>(880 + 16 * rec.frame());
}

}  // namespace

void placeWanderers(Context& ctx) {
    placeInThreeRows(ctx, spawnWanderer);
}

void spawnWanderer(Context& ctx, std::uint8_t x, std::uint8_t y) {
    std::optional<EnemyRecord> spawned = newEnemyOnDiagonal(ctx, x, y, 0);
    // Without a record nothing is drawn or counted.
    if (!spawned) return;
    EnemyRecord& rec = *spawned;
    // 3 and 1 are the first slots of the two pairs that advanceFrame alternates.
    rec.setFrame(randomBelow(ctx, 2) == 0 ? 3 : 1);
    xorEnemySlot(ctx, rec.frame(), x, y);
    countNewEnemy(ctx);
}

void moveWanderer(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    rec.setPrevX(rec.x());
    rec.setPrevY(rec.y());
    rec.setX(movedBy(rec.x(), rec.dx()));
    rec.setY(movedBy(rec.y(), rec.dy()));
    // At the sides a wanderer is put back on the edge column and turned round: reaching column 1
    // with dx -2, it is set to column 2 and dx becomes 2.
    if (rec.x() < kLeftColumn) {
        rec.setX(kLeftColumn);
        reverseDx(rec);
    }
    if (rec.x() > kRightColumn) {
        rec.setX(kRightColumn);
        reverseDx(rec);
    }
    // The rows do not reverse dy. At the top a wanderer is held at row 7 until a random turn sends
    // it down; one that reaches row 91 reappears at row 60, still falling.
    if (rec.y() < kTopRow) rec.setY(kTopRow);
    if (rec.y() > kBottomRow) rec.setY(kReturnRow);
    // Two separate draws, each turning one direction in one move out of five. They come after the
    // edge checks, so a turn can undo the reversal just made at a side; the next move then meets
    // the edge again.
    if (randomBelow(ctx, 5) == 0) reverseDx(rec);
    if (randomBelow(ctx, 5) == 0) reverseDy(rec);
    // The old icon must be erased before advanceFrame changes the slot, or the XOR would leave
    // both pictures mixed on the screen.
    xorEnemySlot(ctx, rec.frame(), rec.prevX(), rec.prevY());
    const std::uint16_t tone = advanceFrame(ctx, rec);
    playMaskedTone(ctx, tone);
    xorEnemySlot(ctx, rec.frame(), rec.x(), rec.y());
    // The previous position now equals the drawn one, which is where destroyWanderer erases the
    // icon.
    rec.setPrevX(rec.x());
    rec.setPrevY(rec.y());
    dropShotBelowHitBox(ctx, rec.x(), rec.y(), rec.dx());
}

void destroyWanderer(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    const std::uint8_t x = rec.prevX();
    const std::uint8_t y = rec.prevY();
    // Frame and previous position are those of the last move's draw, so this XOR removes the icon
    // before the debris is added.
    xorEnemySlot(ctx, rec.frame(), x, y);
    if (ctx.image.get(var::styleFlag) != 0)
        addDebrisPieces(ctx, x, y, kStyledDebris);
    else
        addDebrisPieces(ctx, x, y, kRisingDebris);
    fillGapOrEndRound(ctx, i);
    endEnemyRemoval(ctx, kPoints);
}

}  // namespace vortane
