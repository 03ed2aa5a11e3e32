#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// Scan codes the program acts on (make codes; a release is make + 128).
namespace key {
inline constexpr std::uint8_t kEsc = 1;
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kI = 23;
inline constexpr std::uint8_t kP = 25;
inline constexpr std::uint8_t kEnter = 28;
inline constexpr std::uint8_t kD = 32;
inline constexpr std::uint8_t kSpace = 57;
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kReleased = 128;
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

}  // namespace vortane

namespace vortane {
bool keyLatchInstalled(Context& ctx);
}  // namespace vortane
