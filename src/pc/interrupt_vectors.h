#pragma once

#include <cstdint>

namespace pc {

// The interrupt vectors the PC raises itself and the program hooks.
namespace vector {
inline constexpr std::uint8_t kDivideError = 0x00;
inline constexpr std::uint8_t kTimer = 0x08;     // IRQ 0
inline constexpr std::uint8_t kKeyboard = 0x09;  // IRQ 1
inline constexpr std::uint8_t kBreak = 0x1B;     // the BIOS's Ctrl-Break hook
inline constexpr std::uint8_t kUserTimer = 0x1C;
inline constexpr std::uint8_t kCtrlBreak = 0x23;  // DOS's Ctrl-C handler
}  // namespace vector

}  // namespace pc
