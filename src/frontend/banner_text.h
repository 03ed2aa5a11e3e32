#pragma once

#include <cstdint>
#include <string_view>

namespace vortane {

struct Context;
class LegacyImage;

// bannerText is the one text the banner renderer is handed; the title and statistics banners
// put their text there first.
void setBannerText(LegacyImage& image, std::string_view text);  // cut to 80 characters
// Renders bannerText into banner buffer `number` in colours fg on bg.
void renderBannerText(Context& ctx, std::uint8_t foreground, std::uint8_t background,
                      std::uint8_t number);

}  // namespace vortane
