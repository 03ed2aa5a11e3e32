#pragma once

#include <cstdint>

namespace vortane {

struct Context;

inline constexpr std::uint32_t kTimerInput_hz = 1193181;

// The values of soundMask, ORed into every tone: 0 leaves it as it is, 0x7FFF makes it inaudible.
inline constexpr std::uint16_t kSoundOn = 0;
inline constexpr std::uint16_t kSoundOff = 0x7FFF;

// Starts or retunes the speaker's square wave; values of 18 or less are ignored.
void playTone(Context& ctx, std::uint16_t value);
void speakerOff(Context& ctx);
// One step of the slowly swinging background sound, flashing the border while a game starts.
void warble(Context& ctx);

}  // namespace vortane
