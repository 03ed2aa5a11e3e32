#pragma once

#include <functional>

#include "pc/far_address.h"

namespace vortane {

struct Context;

// Where the program's interrupt handlers live in its code segment.
namespace handler_address {
inline constexpr pc::FarAddress kIgnoreBreak{pc::segment::kProgramCode, 0x0010};
inline constexpr pc::FarAddress kDivideError{pc::segment::kProgramCode, 0x0020};
inline constexpr pc::FarAddress kKeyLatch{pc::segment::kProgramCode, 0x0030};
inline constexpr pc::FarAddress kFirstTick{pc::segment::kProgramCode, 0x0040};
inline constexpr pc::FarAddress kSecondTick{pc::segment::kProgramCode, 0x0050};
}  // namespace handler_address

// Places a handler's code at its address, so that a vector naming that address calls it.
void defineHandler(Context& ctx, pc::FarAddress at, std::function<void()> handler);

}  // namespace vortane
