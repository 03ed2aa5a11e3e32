#pragma once

#include <cstdint>

#include "pc/scan_codes.h"

namespace pc {

// The characters the BIOS makes of a set-1 make code on a US keyboard: plain, with Shift, with
// Ctrl. 0 means the key gives no character (the BIOS then stores it as 0 plus its scan code).
struct ScanCodeChars {
    std::uint8_t plain;
    std::uint8_t shifted;
    std::uint8_t control;
};

ScanCodeChars charsForScanCode(std::uint8_t makeCode);

}  // namespace pc
