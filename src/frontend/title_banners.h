#pragma once

#include <string_view>

namespace vortane {

struct Context;

// The author credit, twice, with "Press Any Key" between: 71 characters in which the two credits
// start 41 characters (164 banner columns) apart, so that scrolling it loops without a seam.
inline constexpr std::string_view kCreditText =
    "   By Nob Quaxley       Press Any Key       By Nob Quaxley             ";
// Four fields of 20 characters, shown one at a time on the attract picture.
inline constexpr std::string_view kProductText =
    "      Vortane          Morvi                 Software                 Company   ";

// Expands the ROM font, renders the credit and product banners and sets their references.
void buildTitleBanners(Context& ctx);

}  // namespace vortane
