#include "frontend/attract_screen.h"

#include <cstdint>

#include "frontend/attract_picture.h"
#include "frontend/banner_ref.h"
#include "frontend/score_line.h"
#include "frontend/stats_banner.h"
#include "graphics/font_banners.h"
#include "graphics/low_res_screen.h"
#include "graphics/screen_copy.h"
#include "machine/delay.h"
#include "machine/key_latch.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint16_t kBannerStrip = 87 * kBytesPerScreenRow;  // rows 87..94
// Banner columns after which the scroll starts again at column 0: the credit text repeats
// itself 164 columns on; the statistics text is scrolled through to its end.
constexpr std::uint16_t kCreditPeriod = 164;
constexpr std::uint16_t kStatsPeriod = 227;
// The credit banner pauses with the credit in the middle (position 0 reached again) and with
// "Press Any Key" near the middle, warbling meanwhile.
constexpr std::uint16_t kSecondPause = 82;
constexpr std::uint16_t kPauseSteps = 10;
constexpr std::uint16_t kPauseStepUnits = 120;

constexpr std::uint16_t kEscReleased = key::kEsc + key::kReleased;

struct Scroll {
    BannerRef banner;
    std::uint16_t period;
    bool pauses;
};

std::uint8_t latchLowByte(const Context& ctx) {
    return static_cast<std::uint8_t>(ctx.image.get(var::keyLatch));
}

// The picture is painted cell by cell once per session and saved; later it comes back by the
// ring wipe.
void showPicture(Context& ctx) {
    if (ctx.image.get(var::titleSaved) != 0) {
        wipeToSavedScreen(ctx);
        return;
    }
    drawBackdrop(ctx);
    drawAttractFrame(ctx);
    setModeControl(ctx, mode_control_value::kDisplayOff);
    copyBlock(ctx, screenPointer(ctx), imageAddress(var::savedScreen.offset), kScreenBytes);
    setModeControl(ctx, mode_control_value::kDisplayOn);
    ctx.image.set(var::titleSaved, 1);
}

void pause(Context& ctx) {
    for (std::uint16_t i = 0; i < kPauseSteps; ++i) {
        calibratedDelay(ctx, kPauseStepUnits);
        warble(ctx);
    }
}

// Scrolls the banner from position 0 until the low byte of the latch changes; returns it.
std::uint8_t scrollUntilKey(Context& ctx, const Scroll& scroll) {
    const std::uint8_t last = latchLowByte(ctx);
    std::uint16_t pos = 0;
    std::uint8_t now = 0;
    do {
        copyStrip(ctx, kBannerStrip, scroll.banner.segment,
                  static_cast<std::uint16_t>(scroll.banner.offset + kBannerColumnBytes * pos));
        ++pos;
        if (pos % 2 == 0) warble(ctx);
        calibratedDelay(ctx, 1);
        if (pos == scroll.period) pos = 0;
        if (scroll.pauses && (pos == 0 || pos == kSecondPause)) pause(ctx);
        now = latchLowByte(ctx);
    } while (now == last);
    return now;
}

}  // namespace

void attractScreen(Context& ctx) {
    LegacyImage& image = ctx.image;
    installKeyLatch(ctx);
    showPicture(ctx);
    image.set(var::warbleStep, 32);
    image.set(var::warbleScale, 2);
    image.set(var::warbleDirection, 1);

    bool statistics = false;
    if (image.get(var::gameStartPending) != 0) {
        image.set(var::soundMask, kSoundOn);
    } else {
        drawScoreLine(ctx);
        if (image.get(var::shots) > 0) {
            buildStatsBanner(ctx);
            statistics = true;
        }
    }
    const Scroll scroll = statistics
                              ? Scroll{bannerRef(image, var::statsBannerRef), kStatsPeriod, false}
                              : Scroll{bannerRef(image, var::creditBannerRef), kCreditPeriod, true};

    for (;;) {
        const std::uint8_t now = scrollUntilKey(ctx, scroll);
        // F9 is recognised by the changed low byte, F10 by the whole latch word, as the old
        // code tested them.
        if (now == key::kF9) {
            image.set(var::soundMask, kSoundOff);
        } else if (image.get(var::keyLatch) == key::kF10) {
            image.set(var::soundMask, kSoundOn);
        } else {
            break;
        }
        waitKeyRelease(ctx);
    }
    waitKeyRelease(ctx);
    image.set(var::quitRequested, image.get(var::keyLatch) == kEscReleased ? 1 : 0);
    removeKeyLatch(ctx);
    speakerOff(ctx);
}

}  // namespace vortane
