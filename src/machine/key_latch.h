#pragma once

#include <cstdint>

#include "pc/scan_codes.h"

namespace vortane {

struct Context;

// Scan codes by key (key::kEsc, key::kSpace, ...: the PC's one table) and the KeyLatch's value
// when no key has been seen.
namespace key {
using namespace pc::scan_code;
inline constexpr std::uint16_t kNoKey = 255;
}  // namespace key

void installKeyLatch(Context& ctx);
void removeKeyLatch(Context& ctx);
void keyLatchHandler(Context& ctx);

// One pass of a polling loop that found nothing to do: lets the next interrupt arrive.
void pollIdle(Context& ctx);

// The polling patterns of the screens, on the whole KeyLatch word.
std::uint16_t waitKeyStroke(Context& ctx);  // while < 128, then while > 127; returns the key
void waitKeyRelease(Context& ctx);          // until > 127
void waitWhileKeyHeld(Context& ctx, std::uint16_t makeCode);

// Whether the keyboard vector names the latch's handler: the exit paths remove it only then.
bool keyLatchInstalled(Context& ctx);

}  // namespace vortane
