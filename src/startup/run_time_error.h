#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Error codes: the high byte is the kind (0 user break, 2 run-time error), the low byte the number.
namespace error_code {
inline constexpr std::uint16_t kUserBreak = 0x0001;
inline constexpr std::uint16_t kRealOverflow = 0x0201;
inline constexpr std::uint16_t kRealDivisionByZero = 0x0202;
inline constexpr std::uint16_t kDivisionFault = 0x0204;
inline constexpr std::uint16_t kRealToIntegerRange = 0x0292;
}  // namespace error_code

// The old run time's report on the text console, then exitProgram(1).
[[noreturn]] void reportRunTimeError(Context& ctx, std::uint16_t code);
[[noreturn]] void reportFaultAt(Context& ctx, std::uint16_t code, std::uint16_t pc);
[[noreturn]] void userBreak(Context& ctx);
[[noreturn]] void onRealFault(Context& ctx, std::uint16_t code);
// The processor's division-fault handler.
void divideErrorHandler(Context& ctx);

}  // namespace vortane
