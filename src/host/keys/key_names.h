#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pc/scan_codes.h"

namespace host {

// A key of the PC keyboard (US layout) and its set-1 make code. Some keys have a second name
// (the keypad's digits, print screen); the first entry for a code is its own name.
struct KeyName {
    std::string_view name;  // lower case
    std::uint8_t makeCode;
};

// Pause has no make code of its own: the keyboard sends E1 1D 45 E1 9D C5 when it is pressed and
// nothing when it is released. This stands for it, outside the 1..127 of real make codes.
inline constexpr std::uint8_t kPauseKey = pc::scan_code::kPausePrefix;

// Every key name: each key's own name in make-code order, then the second names.
std::span<const KeyName> keyNames();

// Case-insensitive.
std::optional<std::uint8_t> makeCodeForName(std::string_view name);

// The key's own name; empty when the code has none.
std::string_view nameForMakeCode(std::uint8_t makeCode);

// What the keyboard sends for a press (the make code) or a release (make code + 128); pause sends
// its sequence on a press and nothing on release. Nothing for a code that is not a key.
std::vector<std::uint8_t> bytesForKeyEvent(std::uint8_t makeCode, bool down);

}  // namespace host
