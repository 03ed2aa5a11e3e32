#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace host {

// A key of the host's keyboard, by its SDL scan code (its position, whatever the layout), and
// the PC key in that position.
struct ScancodeKey {
    int scancode;
    std::uint8_t makeCode;  // set-1, or kPauseKey
};

// Every mapped key, in scan-code order.
std::span<const ScancodeKey> scancodeKeys();

// Nothing for a key the PC keyboard has not got (the Windows keys, the menu key, media keys).
std::optional<std::uint8_t> makeCodeForScancode(int scancode);

// What a press of the key gives: Ctrl with Pause is the PC's Break, which is Ctrl with
// Scroll Lock on the keyboard the game knows.
std::optional<std::uint8_t> makeCodeForPress(int scancode, bool ctrlHeld);
// The same for a key that gives the PC key `makeCode` (its own, or the one it is bound to).
std::uint8_t pressedCode(std::uint8_t makeCode, bool ctrlHeld);

}  // namespace host
