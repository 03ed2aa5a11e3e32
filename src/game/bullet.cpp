#include "game/bullet.h"

#include "game/game_sound.h"
#include "game/hits.h"
#include "graphics/low_res_screen.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kBulletColour = 0xEE;
constexpr std::uint8_t kToneAtFiring = 88;
// The bullet sounds while its tone is above this and ends on the background tone when it gets
// there, 19 rows after firing.
constexpr std::uint8_t kLastSoundingTone = 68;
// Below this row there is nothing left to fly into.
constexpr std::uint8_t kTopRow = 3;

void endBullet(LegacyImage& image) {
    image.set(var::bulletInFlight, 0);
    image.set(var::bulletX, 0);
    image.set(var::bulletY, 0);
}

// What the bullet flies through: black, the walls' blue, and the round's own pass colour.
bool passesThrough(const LegacyImage& image, std::uint8_t colour) {
    return colour == 0 || colour == cell_colour::kBlue || colour == image.get(var::passColour);
}

}  // namespace

void fireBullet(Context& ctx) {
    LegacyImage& image = ctx.image;
    image.set(var::bulletInFlight, 1);
    image.set(var::bulletX, image.get(var::shipX));
    image.set(var::bulletY, static_cast<std::uint8_t>(image.get(var::shipY) - 2));
    // Drawn without looking: a bullet fired into something is found at its next step.
    xorCell(ctx, image.get(var::bulletX), image.get(var::bulletY), kBulletColour);
    image.set(var::shots, static_cast<std::int16_t>(image.get(var::shots) + 1));
    image.set(var::bulletTone, kToneAtFiring);
}

void advanceBullet(Context& ctx) {
    LegacyImage& image = ctx.image;
    const std::uint8_t x = image.get(var::bulletX);
    const auto y = static_cast<std::uint8_t>(image.get(var::bulletY) - 1);
    const auto previousY = static_cast<std::uint8_t>(y + 1);
    image.set(var::bulletY, y);
    const auto tone = static_cast<std::uint8_t>(image.get(var::bulletTone) - 1);
    image.set(var::bulletTone, tone);

    if (tone > kLastSoundingTone) {
        playMaskedTone(ctx, static_cast<std::uint16_t>(3000 - 16 * tone));
        playMaskedTone(ctx, static_cast<std::uint16_t>(2000 + 8 * tone));
    } else if (tone == kLastSoundingTone) {
        playBackgroundTone(ctx);
    }

    xorCell(ctx, x, previousY, kBulletColour);
    if (y < kTopRow) {
        endBullet(image);
        return;
    }

    if (passesThrough(image, readCell(ctx, x, y))) {
        xorCell(ctx, x, y, kBulletColour);
        return;
    }

    // Something is there. Only an enemy whose hit box holds the cell is destroyed; an enemy
    // shot, debris or the status area just stop the bullet.
    const std::uint8_t n = image.get(var::enemyCount);
    for (std::uint8_t i = 0; i < n; ++i)
        if (enemyStruck(ctx, i)) killEnemy(ctx, i);
    endBullet(image);
    playBackgroundTone(ctx);
}

}  // namespace vortane
