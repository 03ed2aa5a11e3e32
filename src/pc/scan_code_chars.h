#pragma once

#include <cstdint>

namespace pc {

// The characters the BIOS makes of a set-1 make code on a US keyboard: plain, with Shift, with
// Ctrl. 0 means the key gives no character (the BIOS then stores it as 0 plus its scan code).
struct ScanCodeChars {
    std::uint8_t plain;
    std::uint8_t shifted;
    std::uint8_t control;
};

ScanCodeChars charsForScanCode(std::uint8_t makeCode);

namespace scan_code {
inline constexpr std::uint8_t kCtrl = 0x1D;
inline constexpr std::uint8_t kLeftShift = 0x2A;
inline constexpr std::uint8_t kRightShift = 0x36;
inline constexpr std::uint8_t kAlt = 0x38;
inline constexpr std::uint8_t kScrollLock = 0x46;
inline constexpr std::uint8_t kExtendedPrefix = 0xE0;
inline constexpr std::uint8_t kPausePrefix = 0xE1;
}  // namespace scan_code

}  // namespace pc
