#include "game/phasor.h"

#include "game/game_sound.h"
#include "game/hits.h"
#include "game/scoring.h"
#include "graphics/real_line.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

namespace vortane {

namespace {

constexpr std::uint8_t kBeamColour = 0xEE;
constexpr std::uint16_t kClickTone = 100;
constexpr std::uint16_t kBeamTone = 200;
constexpr std::uint16_t kSpentTone = 300;

// A charge is used only when there is one, outside the warp round, and with an enemy left to
// aim at: in the frame in which the last enemy went, there is no target to draw a number for.
bool canFire(const LegacyImage& image) {
    return image.get(var::phasorCharges) > 0 && image.get(var::roundType) != round_type::kWarp &&
           image.get(var::enemyCount) > 0;
}

}  // namespace

void firePhasor(Context& ctx) {
    LegacyImage& image = ctx.image;
    // The click sounds whether or not a charge is fired.
    playMaskedTone(ctx, kClickTone);
    if (canFire(image)) {
        const auto i = static_cast<std::uint8_t>(randomBelow(ctx, image.get(var::enemyCount)));
        const EnemyRecord target(image, i);
        // The target's place is kept: its record is gone (or replaced) once it is hit.
        const std::uint8_t ex = target.x();
        const std::uint8_t ey = target.y();
        const std::uint8_t sx = image.get(var::shipX);
        const auto sy = static_cast<std::uint8_t>(image.get(var::shipY) - 1);
        drawRealLine(ctx, sx, sy, ex, ey, kBeamColour);
        playMaskedTone(ctx, kBeamTone);
        // killLock is not looked at: the phasor always reaches its target.
        killEnemy(ctx, i);
        drawRealLine(ctx, sx, sy, ex, ey, kBeamColour);
        removePhasorCharge(ctx);
        playMaskedTone(ctx, kSpentTone);
        image.set(var::shots, static_cast<std::int16_t>(image.get(var::shots) + 1));
    }
    playBackgroundTone(ctx);
}

}  // namespace vortane
