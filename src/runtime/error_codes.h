#pragma once

#include <cstdint>

namespace vortane {

// The run time's error codes: the high byte is the kind (0 user break, 2 run-time error), the low
// byte the number the report shows.
namespace error_code {
inline constexpr std::uint16_t kUserBreak = 0x0001;
inline constexpr std::uint16_t kRealOverflow = 0x0201;
inline constexpr std::uint16_t kRealDivisionByZero = 0x0202;
inline constexpr std::uint16_t kDivisionFault = 0x0204;
inline constexpr std::uint16_t kRealToIntegerRange = 0x0292;
}  // namespace error_code

}  // namespace vortane
