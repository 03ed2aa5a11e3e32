#include "enemies/stepper.h"

#include <array>

#include "enemies/enemy_debris.h"
#include "enemies/enemy_fire.h"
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

constexpr std::uint8_t kRow = 25;
constexpr std::uint8_t kTopRow = 7;
constexpr std::uint8_t kLeftColumn = 2;
constexpr std::uint8_t kRightColumn = 75;
constexpr std::uint8_t kTeleportStep = 11;  // a teleporting stepper jumps when it moves from here
constexpr std::uint8_t kStyleColour = 0xFF;
constexpr std::uint8_t kStyleDebrisColour = 0x55;

// The one row of steppers: how many, from which column, how far apart, by the formation's flags.
struct StepperRow {
    std::uint8_t count;
    std::uint8_t firstColumn;
    std::uint8_t spacing;
};
constexpr StepperRow kWideRow{11, 10, 6};
constexpr StepperRow kPatternRow{22, 8, 3};
constexpr StepperRow kStyleRow{13, 3, 5};
constexpr StepperRow kPlainRow{15, 3, 4};

// Six pieces flying out to both sides, all in the debris colour filled in when it bursts.
constexpr std::array<DebrisPiece, 6> kDebris{{
    {0, 0, -2, -1, 0},
    {0, 2, -2, 0, 0},
    {0, 4, -2, 1, 0},
    {1, 0, 2, -1, 0},
    {1, 2, 2, 0, 0},
    {1, 4, 2, 1, 0},
}};

std::int16_t pathWord(const Context& ctx, std::uint16_t table, std::uint8_t step) {
    return static_cast<std::int16_t>(
        ctx.image.imageWord(static_cast<std::uint16_t>(table + 2 * step)));
}

std::uint8_t pathSlot(const Context& ctx, std::uint8_t step) {
    return ctx.image.imageByte(static_cast<std::uint16_t>(var::pathIcon.offset + step));
}

// XORs the stepper with its own colour mask and the slot of its path step at (x, y).
void xorStepper(Context& ctx, const EnemyRecord& rec, std::uint8_t x, std::uint8_t y) {
    xorIconMasked(ctx, rec.colour(), x, y, enemyIconSlot(ctx.image, pathSlot(ctx, rec.frame())));
}

void playStepTone(Context& ctx, std::uint8_t step) {
    playMaskedTone(ctx, static_cast<std::uint16_t>(32 * step + 200));
}

// Aimed shots straight down when the middle of the hit box is over the ship; otherwise shots
// straight down, from every stepper of the style or else from the last in the table only.
void fire(Context& ctx, std::uint8_t i, const EnemyRecord& rec) {
    if (ctx.image.get(var::aimedFire) != 0) {
        dropAimedShot(ctx, rec.x(), rec.y(),
                      static_cast<std::uint8_t>(ctx.image.get(var::hitBoxWidth) / 2));
        return;
    }
    const bool lastInTable = i == ctx.image.get(var::enemyCount) - 1;
    if (ctx.image.get(var::styleFlag) != 0 || lastInTable)
        dropShotBelowHitBox(ctx, rec.x(), rec.y(), 0);
}

std::int16_t points(const Context& ctx) {
    if (ctx.image.get(var::styleFlag) == 0) return 1;
    return ctx.image.get(var::teleportFlag) != 0 ? 3 : 2;
}

}  // namespace

void placeSteppers(Context& ctx) {
    const StepperRow& row = ctx.image.get(var::wideRowFlag) != 0   ? kWideRow
                            : ctx.image.get(var::patternFlag) != 0 ? kPatternRow
                            : ctx.image.get(var::styleFlag) != 0   ? kStyleRow
                                                                   : kPlainRow;
    for (std::uint8_t k = 0; k < row.count; ++k)
        spawnStepper(ctx, static_cast<std::uint8_t>(row.firstColumn + row.spacing * k), kRow);
    // The style with the pattern keeps its mirrored movement only in hard mode.
    if (ctx.image.get(var::styleFlag) != 0 && ctx.image.get(var::patternFlag) != 0)
        ctx.image.set(var::patternFlag, ctx.image.get(var::hardMode));
}

void spawnStepper(Context& ctx, std::uint8_t x, std::uint8_t y) {
    if (enemyTableFull(ctx)) return;
    EnemyRecord rec(ctx.image, ctx.image.get(var::enemyCount));
    rec.setX(x);
    rec.setY(y);
    rec.setFrame(0);
    const bool style = ctx.image.get(var::styleFlag) != 0;
    if ((!style && ctx.image.get(var::hardMode) != 0) || ctx.image.get(var::teleportFlag) != 0) {
        // A random start, at a step below the last one.
        rec.setFrame(static_cast<std::uint8_t>(randomBelow(ctx, ctx.image.get(var::lastPathStep))));
        rec.setX(static_cast<std::uint8_t>(randomBelow(ctx, 50) + 20));
        rec.setY(static_cast<std::uint8_t>(randomBelow(ctx, 40) + 10));
    }
    rec.setPrevX(rec.x());
    rec.setPrevY(rec.y());
    const auto colour = static_cast<std::uint8_t>((randomBelow(ctx, 6) + 9) * 17);
    rec.setColour(style ? kStyleColour : colour);
    xorStepper(ctx, rec, rec.x(), rec.y());
    countNewEnemy(ctx);
}

void moveStepper(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    playStepTone(ctx, rec.frame());
    rec.setPrevX(rec.x());
    rec.setPrevY(rec.y());
    // With the pattern, steppers at odd indices move their rows mirrored.
    const std::int16_t dy = pathWord(ctx, var::pathDy.offset, rec.frame());
    const bool mirrored = (i & 1) != 0 && ctx.image.get(var::patternFlag) != 0;
    rec.setY(movedBy(rec.y(), mirrored ? -dy : dy));
    rec.setX(movedBy(rec.x(), pathWord(ctx, var::pathDx.offset, rec.frame())));
    if (ctx.image.get(var::teleportFlag) != 0 && rec.frame() == kTeleportStep) {
        rec.setX(static_cast<std::uint8_t>(randomBelow(ctx, 60) + 10));
        rec.setY(static_cast<std::uint8_t>(randomBelow(ctx, 80) + 10));
    }
    const std::uint8_t rowLimit = ctx.image.get(var::rowLimit);
    if (rec.y() < kTopRow) rec.setY(rowLimit);
    if (rec.y() > rowLimit) rec.setY(kTopRow);
    if (rec.x() < kLeftColumn) rec.setX(kRightColumn);
    if (rec.x() > kRightColumn) rec.setX(kLeftColumn);
    xorStepper(ctx, rec, rec.prevX(), rec.prevY());
    rec.setFrame(static_cast<std::uint8_t>(rec.frame() + 1));
    playStepTone(ctx, rec.frame());
    if (rec.frame() > ctx.image.get(var::lastPathStep)) rec.setFrame(0);
    xorStepper(ctx, rec, rec.x(), rec.y());
    fire(ctx, i, rec);
    playBackgroundTone(ctx);
}

void destroyStepper(Context& ctx, std::uint8_t i) {
    EnemyRecord rec(ctx.image, i);
    xorStepper(ctx, rec, rec.x(), rec.y());
    std::array<DebrisPiece, kDebris.size()> pieces = kDebris;
    const std::uint8_t colour =
        ctx.image.get(var::styleFlag) != 0 ? kStyleDebrisColour : rec.colour();
    for (DebrisPiece& p : pieces) p.colour = colour;
    addDebrisPieces(ctx, rec.x(), rec.y(), pieces);
    fillGapOrEndRound(ctx, i);
    endEnemyRemoval(ctx, points(ctx));
}

}  // namespace vortane
