/*
 * Translates the browser's ways of naming inputs into SDL's numbers, so that a page's keys and
 * controller buttons can be handled as those of any other host. Keys are a plain list of pairs for
 * the caller to search or copy; buttons are an array indexed by the browser's own number. Both are
 * constant, so there is no state and no order of calls to keep. The result for a key is still only
 * a position: what it does on the PC is decided later, from the scan code.
 */
#include "host/input/key_positions.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

namespace host {

namespace {

// The browser's names of the keys (KeyboardEvent.code, which names a key by its position on a
// US keyboard, whatever the layout) and SDL's scan code of the same position. What each position
// is on the PC is the window's table, host/window/key_map.cpp; keys it leaves out do nothing.
constexpr KeyPosition kKeyPositions[] = {
    {"KeyA", SDL_SCANCODE_A},
    {"KeyB", SDL_SCANCODE_B},
    {"KeyC", SDL_SCANCODE_C},
    {"KeyD", SDL_SCANCODE_D},
    {"KeyE", SDL_SCANCODE_E},
    {"KeyF", SDL_SCANCODE_F},
    {"KeyG", SDL_SCANCODE_G},
    {"KeyH", SDL_SCANCODE_H},
    {"KeyI", SDL_SCANCODE_I},
    {"KeyJ", SDL_SCANCODE_J},
    {"KeyK", SDL_SCANCODE_K},
    {"KeyL", SDL_SCANCODE_L},
    {"KeyM", SDL_SCANCODE_M},
    {"KeyN", SDL_SCANCODE_N},
    {"KeyO", SDL_SCANCODE_O},
    {"KeyP", SDL_SCANCODE_P},
    {"KeyQ", SDL_SCANCODE_Q},
    {"KeyR", SDL_SCANCODE_R},
    {"KeyS", SDL_SCANCODE_S},
    {"KeyT", SDL_SCANCODE_T},
    {"KeyU", SDL_SCANCODE_U},
    {"KeyV", SDL_SCANCODE_V},
    {"KeyW", SDL_SCANCODE_W},
    {"KeyX", SDL_SCANCODE_X},
    {"KeyY", SDL_SCANCODE_Y},
    {"KeyZ", SDL_SCANCODE_Z},
    {"Digit1", SDL_SCANCODE_1},
    {"Digit2", SDL_SCANCODE_2},
    {"Digit3", SDL_SCANCODE_3},
    {"Digit4", SDL_SCANCODE_4},
    {"Digit5", SDL_SCANCODE_5},
    {"Digit6", SDL_SCANCODE_6},
    {"Digit7", SDL_SCANCODE_7},
    {"Digit8", SDL_SCANCODE_8},
    {"Digit9", SDL_SCANCODE_9},
    {"Digit0", SDL_SCANCODE_0},
    {"Enter", SDL_SCANCODE_RETURN},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"Space", SDL_SCANCODE_SPACE},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Equal", SDL_SCANCODE_EQUALS},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
    {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"Backquote", SDL_SCANCODE_GRAVE},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK},
    {"F1", SDL_SCANCODE_F1},
    {"F2", SDL_SCANCODE_F2},
    {"F3", SDL_SCANCODE_F3},
    {"F4", SDL_SCANCODE_F4},
    {"F5", SDL_SCANCODE_F5},
    {"F6", SDL_SCANCODE_F6},
    {"F7", SDL_SCANCODE_F7},
    {"F8", SDL_SCANCODE_F8},
    {"F9", SDL_SCANCODE_F9},
    {"F10", SDL_SCANCODE_F10},
    {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"Pause", SDL_SCANCODE_PAUSE},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Home", SDL_SCANCODE_HOME},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"Delete", SDL_SCANCODE_DELETE},
    {"End", SDL_SCANCODE_END},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"ArrowDown", SDL_SCANCODE_DOWN},
    {"ArrowUp", SDL_SCANCODE_UP},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
    {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"Numpad1", SDL_SCANCODE_KP_1},
    {"Numpad2", SDL_SCANCODE_KP_2},
    {"Numpad3", SDL_SCANCODE_KP_3},
    {"Numpad4", SDL_SCANCODE_KP_4},
    {"Numpad5", SDL_SCANCODE_KP_5},
    {"Numpad6", SDL_SCANCODE_KP_6},
    {"Numpad7", SDL_SCANCODE_KP_7},
    {"Numpad8", SDL_SCANCODE_KP_8},
    {"Numpad9", SDL_SCANCODE_KP_9},
    {"Numpad0", SDL_SCANCODE_KP_0},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"ControlLeft", SDL_SCANCODE_LCTRL},
    {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"AltLeft", SDL_SCANCODE_LALT},
    {"ControlRight", SDL_SCANCODE_RCTRL},
    {"ShiftRight", SDL_SCANCODE_RSHIFT},
    {"AltRight", SDL_SCANCODE_RALT},
};

// The buttons of the browser's standard controller layout, by their index there.
constexpr int kStandardButtons[kStandardButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_INVALID,  // the triggers
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

}  // namespace

// Each position listed has a row in kScancodeKeys too, so none of these names leads to a key
// without a PC code. A name added here alone would give a scan code for which makeCodeForScancode
// returns nothing. Unlike that table, this one has no check of its order, so a search should not
// rely on it. The names are string literals and last as long as the program, but they are C
// strings: compare their text, not their pointers.
std::span<const KeyPosition> keyPositions() {
    return kKeyPositions;
}

// Callers need to test for one failure value only: SDL_CONTROLLER_BUTTON_INVALID is itself -1, so
// the triggers, at 6 and 7, give the same answer as an index outside the layout. The two
// numberings differ, so an index must not be passed on untranslated: 9 is Start in the browser's
// layout but 6 in SDL's, and the browser's 12, up on the pad, is SDL's 11.
int buttonForStandardIndex(int index) {
    // The index comes from outside and is checked at both ends before it is used: 16 is the last
    // entry, and 17 already gives -1. The array takes its size from kStandardButtonCount, so
    // raising the count without adding entries would fill the rest with zeros, and zero is SDL's A
    // button, not an invalid one.
    if (index < 0 || index >= kStandardButtonCount) return -1;
    return kStandardButtons[index];
}

}  // namespace host
