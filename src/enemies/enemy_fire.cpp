#include "enemies/enemy_fire.h"

#include <optional>

#include "graphics/low_res_screen.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/difficulty.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

// A shot leaves the playfield when its row is above 98 or below 7, or its column below 2 or
// above 78.
bool insidePlayfield(const MovingObject& shot) {
    return shot.y >= 7 && shot.x >= 2 && shot.x <= 78 && shot.y <= 98;
}

}  // namespace

void dropEnemyShot(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx, std::int16_t dy,
                   std::uint8_t colour) {
    const std::uint8_t count = ctx.image.get(var::enemyShotCount);
    // A shot is fired while the count is at most the limit, so limit + 1 shots may fly.
    if (count > enemyShotLimit(ctx)) return;
    if (ctx.image.get(var::shipExploding) != 0) return;
    // Drawn only once the count and the ship allow a shot.
    if (!enemyShotChance(ctx)) return;
    writeMovingObject(ctx.image, var::enemyShots.offset, count, {x, y, dx, dy, colour});
    xorCell(ctx, x, y, colour);
    ctx.image.set(var::enemyShotCount, static_cast<std::uint8_t>(count + 1));
}

void dropAimedShot(Context& ctx, std::uint8_t x, std::uint8_t y, std::uint8_t centre) {
    const int shipX = ctx.image.get(var::shipX);
    std::int16_t dx = shipX > x ? 1 : -1;
    if (x + centre == shipX) dx = 0;
    dropEnemyShot(ctx, static_cast<std::uint8_t>(x + 3), static_cast<std::uint8_t>(y + 3), dx, 2,
                  ctx.image.get(var::passColour));
}

void dropShotBelowHitBox(Context& ctx, std::uint8_t x, std::uint8_t y, std::int16_t dx) {
    dropEnemyShot(ctx, x, static_cast<std::uint8_t>(y + ctx.image.get(var::hitBoxHeight)), dx, 2,
                  ctx.image.get(var::passColour));
}

std::uint16_t enemyShotLimit(Context& ctx) {
    const std::uint16_t base = ctx.image.get(var::enemyShotBase);
    const std::uint8_t divisor = difficultySettings(ctx.data.difficulty).shotLimitDivisor;
    return static_cast<std::uint16_t>(base / divisor);
}

bool enemyShotChance(Context& ctx) {
    const std::optional<std::uint16_t>& oneIn =
        difficultySettings(ctx.data.difficulty).shotChanceOneIn;
    // Without a chance no random number is drawn.
    return !oneIn || randomBelow(ctx, *oneIn) == 0;
}

void removeEnemyShot(Context& ctx) {
    const std::uint8_t count = ctx.image.get(var::enemyShotCount);
    // An empty queue has nothing to remove; its count must not wrap to 255.
    if (count == 0) return;
    // Nothing is drawn: the shot was erased when it moved off the playfield. The cursor stays,
    // so the record moved into its place moves when the cursor comes round again.
    if (count > 1)
        moveLastRecordInto(ctx.image, var::enemyShots.offset, MovingObject::kBytes,
                           static_cast<std::uint8_t>(count - 1),
                           ctx.image.get(var::enemyShotCursor));
    ctx.image.set(var::enemyShotCount, static_cast<std::uint8_t>(count - 1));
}

void moveNextEnemyShot(Context& ctx) {
    const std::uint8_t count = ctx.image.get(var::enemyShotCount);
    if (count == 0) return;
    const auto cursor =
        static_cast<std::uint8_t>((ctx.image.get(var::enemyShotCursor) + 1) % count);
    ctx.image.set(var::enemyShotCursor, cursor);

    MovingObject shot = readMovingObject(ctx.image, var::enemyShots.offset, cursor);
    xorCell(ctx, shot.x, shot.y, shot.colour);
    // Positions are bytes: the steps wrap them at 8 bits.
    shot.x = static_cast<std::uint8_t>(shot.x + shot.dx);
    shot.y = static_cast<std::uint8_t>(shot.y + shot.dy);
    writeMovingObject(ctx.image, var::enemyShots.offset, cursor, shot);
    if (insidePlayfield(shot))
        xorCell(ctx, shot.x, shot.y, shot.colour);
    else
        removeEnemyShot(ctx);
}

}  // namespace vortane
