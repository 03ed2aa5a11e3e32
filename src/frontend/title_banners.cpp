/*
 * Renders the credit and product banners in turn and records where each one lies. The font is
 * expanded first, and each text is set and rendered before the next one is set, because
 * setBannerText is given no destination.
 */
#include "frontend/title_banners.h"

#include "frontend/banner_ref.h"
#include "frontend/banner_text.h"
#include "graphics/colours.h"
#include "graphics/font_banners.h"
#include "machine/speaker.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kCreditBannerNumber = 1;
constexpr std::uint8_t kProductBannerNumber = 3;

static_assert(kCreditText.size() == 71 && kProductText.size() == 80);
// The 14 credit characters must recur 44 - 3 = 41 places on, or the looping scroll would jump.
static_assert(kCreditText.substr(3, 14) == kCreditText.substr(44, 14));
static_assert(kCreditText.substr(3, 3) == "By ");

}  // namespace

void buildTitleBanners(Context& ctx) {
    expandRomFont(ctx);
    speakerOff(ctx);
    setBannerText(ctx.image, kCreditText);
    renderBannerText(ctx, colour::kYellow, colour::kBlue, kCreditBannerNumber);
    setBannerRef(ctx.image, var::creditBannerRef, var::creditBanner.offset);
    setBannerText(ctx.image, kProductText);
    renderBannerText(ctx, colour::kYellow, colour::kBlue, kProductBannerNumber);
    setBannerRef(ctx.image, var::productBannerRef, var::productBanner.offset);
}

}  // namespace vortane
