/*
 * Turns the last game's shot and hit counts into the text of a scrolling banner. The counts and a
 * percentage are formatted one after another in bannerText, which serves as scratch space, and the
 * finished line then replaces them there. That line is rendered into the statistics buffer, and a
 * reference to the buffer is stored for the attract screen to scroll from.
 */
#include "frontend/stats_banner.h"

#include <string_view>

#include "frontend/banner_ref.h"
#include "frontend/banner_text.h"
#include "graphics/colours.h"
#include "runtime/format_int.h"
#include "runtime/real6.h"
#include "runtime/real6_context.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kStatsBannerNumber = 2;
constexpr std::uint8_t kCountWidth = 5;
constexpr std::uint8_t kPercentWidth = 3;

// The old code addresses of the three real-number operations, for the fault report.
constexpr std::uint16_t kMultiplyPc = 20904;
constexpr std::uint16_t kDividePc = 20914;
constexpr std::uint16_t kRoundPc = 20917;

constexpr std::string_view kMargin = "                    ";
static_assert(kMargin.size() == 20);

// The value right-aligned in `width` characters. bannerText is written in full afterwards, so it
// holds the conversion meanwhile.
std::string formatted(Context& ctx, std::int16_t value, std::uint8_t width) {
    formatInt(ctx.image, value, width, var::bannerText.offset, width);
    return ctx.image.get(var::bannerText);
}

void blanksToZeros(std::string& text) {
    for (char& c : text)
        if (c == ' ') c = '0';
}

}  // namespace

// Shots must not be zero, as it is the divisor; attractScreen calls this only when shots is above
// 0.
void buildStatsBanner(Context& ctx) {
    ContextRealFaults faults(ctx);
    const Real6 a = real6FromInt(ctx.image.get(var::hits));
    const Real6 b = real6FromInt(ctx.image.get(var::shots));
    std::string shotsText = formatted(ctx, ctx.image.get(var::shots), kCountWidth);
    std::string hitsText = formatted(ctx, ctx.image.get(var::hits), kCountWidth);
    // The address is set before each operation so that a fault raised inside it is reported at the
    // right place.
    ctx.data.realPc = kMultiplyPc;
    // Multiplying as a real avoids 16-bit overflow: 400 hits would already give 40000, above
    // 32767. With 7 hits from 20 shots, 700 / 20 gives 35.
    Real6 p = real6Mul(a, real6FromInt(100), faults);
    ctx.data.realPc = kDividePc;
    p = real6Div(p, b, faults);
    ctx.data.realPc = kRoundPc;
    const std::int16_t percent = real6ToInt(p, faults);
    std::string percentText = formatted(ctx, percent, kPercentWidth);

    blanksToZeros(shotsText);
    blanksToZeros(hitsText);
    // Fills the leading places only: 7 becomes 007, 35 becomes 035, and 100 stays as it is.
    if (percent < 10) percentText[1] = '0';
    if (percent < 100) percentText[0] = '0';

    // With the fields at their widths this makes 77 characters, margins included, so the
    // 80-character limit cuts nothing.
    setBannerText(ctx.image, std::string(kMargin) + "Shots: " + shotsText + " Hits: " + hitsText +
                                 " Percent: " + percentText + std::string(kMargin));
    renderBannerText(ctx, colour::kYellow, colour::kBlue, kStatsBannerNumber);
    setBannerRef(ctx.image, var::statsBannerRef, var::statsBanner.offset);
}

}  // namespace vortane
