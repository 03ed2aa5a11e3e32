/*
 * Turns the position of a key on the host's keyboard into the code of the PC key that stands
 * there, by binary search in one constant table sorted by scan code. A press passes through a
 * second step that depends on Ctrl and changes only Pause; that step works on PC codes alone, so
 * it serves equally for a key whose code came from somewhere other than the table. Nothing here
 * keeps state: which keys are down, and with what code, is for the caller to remember. Several
 * positions share one code, as Return and keypad Enter do, so a code does not tell which host key
 * gave it.
 */
#include "host/input/key_map.h"

#include <SDL_scancode.h>

#include <algorithm>

#include "host/keys/key_names.h"
#include "pc/scan_codes.h"

namespace host {

namespace {

namespace sc = pc::scan_code;

// The PC keyboard has no separate cursor keys, grey keys or keypad Enter: those of the host's
// keyboard give the codes of the keypad keys (and of Enter, slash, Ctrl and Alt) that do the same.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_A, sc::kA},
    {SDL_SCANCODE_B, sc::kB},
    {SDL_SCANCODE_C, sc::kC},
    {SDL_SCANCODE_D, sc::kD},
    {SDL_SCANCODE_E, sc::kE},
    {SDL_SCANCODE_F, sc::kF},
    {SDL_SCANCODE_G, sc::kG},
    {SDL_SCANCODE_H, sc::kH},
    {SDL_SCANCODE_I, sc::kI},
    {SDL_SCANCODE_J, sc::kJ},
    {SDL_SCANCODE_K, sc::kK},
    {SDL_SCANCODE_L, sc::kL},
    {SDL_SCANCODE_M, sc::kM},
    {SDL_SCANCODE_N, sc::kN},
    {SDL_SCANCODE_O, sc::kO},
    {SDL_SCANCODE_P, sc::kP},
    {SDL_SCANCODE_Q, sc::kQ},
    {SDL_SCANCODE_R, sc::kR},
    {SDL_SCANCODE_S, sc::kS},
    {SDL_SCANCODE_T, sc::kT},
    {SDL_SCANCODE_U, sc::kU},
    {SDL_SCANCODE_V, sc::kV},
    {SDL_SCANCODE_W, sc::kW},
    {SDL_SCANCODE_X, sc::kX},
    {SDL_SCANCODE_Y, sc::kY},
    {SDL_SCANCODE_Z, sc::kZ},
    {SDL_SCANCODE_1, sc::k1},
    {SDL_SCANCODE_2, sc::k2},
    {SDL_SCANCODE_3, sc::k3},
    {SDL_SCANCODE_4, sc::k4},
    {SDL_SCANCODE_5, sc::k5},
    {SDL_SCANCODE_6, sc::k6},
    {SDL_SCANCODE_7, sc::k7},
    {SDL_SCANCODE_8, sc::k8},
    {SDL_SCANCODE_9, sc::k9},
    {SDL_SCANCODE_0, sc::k0},
    {SDL_SCANCODE_RETURN, sc::kEnter},
    {SDL_SCANCODE_ESCAPE, sc::kEsc},
    {SDL_SCANCODE_BACKSPACE, sc::kBackspace},
    {SDL_SCANCODE_TAB, sc::kTab},
    {SDL_SCANCODE_SPACE, sc::kSpace},
    {SDL_SCANCODE_MINUS, sc::kMinus},
    {SDL_SCANCODE_EQUALS, sc::kEquals},
    {SDL_SCANCODE_LEFTBRACKET, sc::kLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, sc::kRightBracket},
    {SDL_SCANCODE_BACKSLASH, sc::kBackslash},
    {SDL_SCANCODE_NONUSHASH, sc::kBackslash},  // where an ISO keyboard puts the backslash key
    {SDL_SCANCODE_SEMICOLON, sc::kSemicolon},
    {SDL_SCANCODE_APOSTROPHE, sc::kQuote},
    {SDL_SCANCODE_GRAVE, sc::kBackquote},
    {SDL_SCANCODE_COMMA, sc::kComma},
    {SDL_SCANCODE_PERIOD, sc::kPeriod},
    {SDL_SCANCODE_SLASH, sc::kSlash},
    {SDL_SCANCODE_CAPSLOCK, sc::kCapsLock},
    {SDL_SCANCODE_F1, sc::kF1},
    {SDL_SCANCODE_F2, sc::kF2},
    {SDL_SCANCODE_F3, sc::kF3},
    {SDL_SCANCODE_F4, sc::kF4},
    {SDL_SCANCODE_F5, sc::kF5},
    {SDL_SCANCODE_F6, sc::kF6},
    {SDL_SCANCODE_F7, sc::kF7},
    {SDL_SCANCODE_F8, sc::kF8},
    {SDL_SCANCODE_F9, sc::kF9},
    {SDL_SCANCODE_F10, sc::kF10},
    {SDL_SCANCODE_F11, sc::kF11},
    {SDL_SCANCODE_F12, sc::kF12},
    {SDL_SCANCODE_PRINTSCREEN, sc::kKeypadMultiply},
    {SDL_SCANCODE_SCROLLLOCK, sc::kScrollLock},
    {SDL_SCANCODE_PAUSE, kPauseKey},
    {SDL_SCANCODE_INSERT, sc::kInsert},
    {SDL_SCANCODE_HOME, sc::kHome},
    {SDL_SCANCODE_PAGEUP, sc::kPageUp},
    {SDL_SCANCODE_DELETE, sc::kDelete},
    {SDL_SCANCODE_END, sc::kEnd},
    {SDL_SCANCODE_PAGEDOWN, sc::kPageDown},
    {SDL_SCANCODE_RIGHT, sc::kRight},
    {SDL_SCANCODE_LEFT, sc::kLeft},
    {SDL_SCANCODE_DOWN, sc::kDown},
    {SDL_SCANCODE_UP, sc::kUp},
    {SDL_SCANCODE_NUMLOCKCLEAR, sc::kNumLock},
    {SDL_SCANCODE_KP_DIVIDE, sc::kSlash},
    {SDL_SCANCODE_KP_MULTIPLY, sc::kKeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, sc::kKeypadMinus},
    {SDL_SCANCODE_KP_PLUS, sc::kKeypadPlus},
    {SDL_SCANCODE_KP_ENTER, sc::kEnter},
    {SDL_SCANCODE_KP_1, sc::kEnd},
    {SDL_SCANCODE_KP_2, sc::kDown},
    {SDL_SCANCODE_KP_3, sc::kPageDown},
    {SDL_SCANCODE_KP_4, sc::kLeft},
    {SDL_SCANCODE_KP_5, sc::kKeypad5},
    {SDL_SCANCODE_KP_6, sc::kRight},
    {SDL_SCANCODE_KP_7, sc::kHome},
    {SDL_SCANCODE_KP_8, sc::kUp},
    {SDL_SCANCODE_KP_9, sc::kPageUp},
    {SDL_SCANCODE_KP_0, sc::kInsert},
    {SDL_SCANCODE_KP_PERIOD, sc::kDelete},
    {SDL_SCANCODE_SYSREQ, sc::kSysRq},
    {SDL_SCANCODE_LCTRL, sc::kCtrl},
    {SDL_SCANCODE_LSHIFT, sc::kLeftShift},
    {SDL_SCANCODE_LALT, sc::kAlt},
    {SDL_SCANCODE_RCTRL, sc::kCtrl},
    {SDL_SCANCODE_RSHIFT, sc::kRightShift},
    {SDL_SCANCODE_RALT, sc::kAlt},
};

// The search in makeCodeForScancode needs this order, and a row out of place could make it miss
// keys that are in the table. The check runs at compile time, so a new row has to go where SDL's
// number for it falls, not beside the keys it resembles.
static_assert(std::ranges::is_sorted(kScancodeKeys, {}, &ScancodeKey::scancode));

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const ScancodeKey> scancodeKeys() {
    return kScancodeKeys;
}

std::optional<std::uint8_t> makeCodeForScancode(int scancode) {
    const auto found =
        std::ranges::lower_bound(kScancodeKeys, scancode, {}, &ScancodeKey::scancode);
    // The search stops at the first row not below the scan code, which need not be the key asked
    // for. The left Windows key, 227 in SDL, lands on the row of right Ctrl, 228, and is turned
    // away by the comparison; the right one, 231, is past right Alt, the last row, so the end must
    // be tested before the row is read.
    if (found == std::end(kScancodeKeys) || found->scancode != scancode) return std::nullopt;
    return found->makeCode;
}

// The position is looked up first and Ctrl applied after, so an unmapped key gives nothing whether
// or not Ctrl is held.
std::optional<std::uint8_t> makeCodeForPress(int scancode, bool ctrlHeld) {
    const std::optional<std::uint8_t> code = makeCodeForScancode(scancode);
    if (!code) return std::nullopt;
    return pressedCode(*code, ctrlHeld);
}

// The answer depends on Ctrl at the moment of the call. Asked again at the release, after Ctrl was
// let go, it would give kPauseKey where the press gave Scroll Lock, so a release should use the
// code remembered from the press.
std::uint8_t pressedCode(std::uint8_t makeCode, bool ctrlHeld) {
    if (makeCode == kPauseKey && ctrlHeld) return sc::kScrollLock;  // Ctrl+Pause is Ctrl+Break
    return makeCode;
}

}  // namespace host
