/*
 * Translates the host's keys, known by SDL scan code, into the make codes of a PC keyboard. One
 * constant table, ordered by scan code, serves both a binary search for single keys and callers
 * that want to walk the whole list. The lookup for a key press builds on the plain lookup and
 * changes its answer in one case, Pause with Ctrl. A key the table does not list gives an empty
 * result. Nothing here is remembered between calls.
 */
#include "host/window/key_map.h"

#include <SDL_scancode.h>

#include <algorithm>

#include "host/key_names.h"

namespace host {

namespace {

// Named because two places must agree on it: the Scroll Lock entry and Pause pressed with Ctrl.
constexpr std::uint8_t kScrollLock = 70;

// The PC keyboard has no separate cursor keys, grey keys or keypad Enter: those of the host's
// keyboard give the codes of the keypad keys (and of Enter, slash, Ctrl and Alt) that do the same.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43},  // where an ISO keyboard puts the backslash key
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_PRINTSCREEN, 55},
    {SDL_SCANCODE_SCROLLLOCK, kScrollLock},
    {SDL_SCANCODE_PAUSE, kPauseKey},
    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_DELETE, 83},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_DOWN, 80},
    {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_KP_DIVIDE, 53},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_ENTER, 28},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_SYSREQ, 84},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_RCTRL, 29},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_RALT, 56},
};

// The binary search needs ascending scan codes, so an entry added out of order stops the build.
// Two entries with the same scan code would pass, and the search would find only the first.
static_assert(std::ranges::is_sorted(kScancodeKeys, {}, &ScancodeKey::scancode));

}  // namespace

// The view is of static data and stays valid for the whole run. Make codes repeat in it, so going
// from code to key is ambiguous: 53 belongs to both slash and keypad divide.
std::span<const ScancodeKey> scancodeKeys() {
    return kScancodeKeys;
}

std::optional<std::uint8_t> makeCodeForScancode(int scancode) {
    const auto found =
        std::ranges::lower_bound(kScancodeKeys, scancode, {}, &ScancodeKey::scancode);
    // The search gives the first entry not below the scan code, which may be another key: the left
    // GUI key, unlisted, lands on right Ctrl. Past the last entry there is nothing to read, so the
    // end is tested first.
    if (found == std::end(kScancodeKeys) || found->scancode != scancode) return std::nullopt;
    return found->makeCode;
}

std::optional<std::uint8_t> makeCodeForPress(int scancode, bool ctrlHeld) {
    const std::optional<std::uint8_t> code = makeCodeForScancode(scancode);
    // An empty code never equals kPauseKey, so unlisted keys stay empty. With Ctrl held, Pause
    // gives 70 instead of its own code.
    if (code == kPauseKey && ctrlHeld) return kScrollLock;
    return code;
}

}  // namespace host
