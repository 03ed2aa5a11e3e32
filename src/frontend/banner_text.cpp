/*
 * Puts a text into the image as a length byte followed by its characters, then hands that same
 * text to the banner renderer.
 */
#include "frontend/banner_text.h"

#include <algorithm>

#include "graphics/font_banners.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

void setBannerText(LegacyImage& image, std::string_view text) {
    // The size is limited before the cast: 300 characters become 80, whereas casting first would
    // wrap 300 to 44.
    const auto length =
        static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), var::bannerText.capacity));
    image.setImageByte(var::bannerText.offset, length);
    for (std::uint8_t i = 1; i <= length; ++i)
        image.setImageByte(static_cast<std::uint16_t>(var::bannerText.offset + i),
                           static_cast<std::uint8_t>(text[i - 1]));
}

void renderBannerText(Context& ctx, std::uint8_t foreground, std::uint8_t background,
                      std::uint8_t number) {
    renderBanner(ctx, ctx.image.get(var::bannerText), foreground, background, number);
}

}  // namespace vortane
