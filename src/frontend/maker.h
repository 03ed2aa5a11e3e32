#pragma once

#include <string_view>

namespace vortane::maker {

// The maker named on the notice, the menu and the programmers' note. The address is invented.
inline constexpr std::string_view kName = "Morvi Software Company";
inline constexpr std::string_view kStreet = "17 Makebelieve Lane";
inline constexpr std::string_view kCity = "Nowhere Falls, XX 00000";

}  // namespace vortane::maker
