/*
 * Checks the host's keyboard map from both sides. The first test lists the expected pairs of SDL
 * scan code and PC key name, looks up both make codes, and then compares the scan codes it tried
 * with the whole of the host's table. The second goes the other way, from the PC's key names back
 * to the table. The last two cover scan codes that give no key and the one key whose code depends
 * on Ctrl.
 */
#include "host/input/key_map.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/keys/key_names.h"

namespace host {
namespace {

// Every mapped scan code, checked against the PC key of the same name.
TEST(KeyMap, EveryMappedScanCodeGivesThePcKeyInItsPlace) {
    std::set<int> checked;
    auto expectKey = [&](int scancode, const std::string& name) {
        // Two empty results would compare equal here. A scan code the table lacks still fails the
        // test, since it goes into `checked` and the sets at the end then differ.
        EXPECT_EQ(makeCodeForScancode(scancode), makeCodeForName(name))
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) << " as " << name;
        checked.insert(scancode);
    };
    // SDL numbers A to Z in a row, as ASCII does the letters: i = 2 pairs SDL_SCANCODE_C with "c".
    for (int i = 0; i < 26; ++i) expectKey(SDL_SCANCODE_A + i, std::string(1, char('a' + i)));
    for (int i = 0; i < 10; ++i) {
        const std::string digit(1, char('0' + (i + 1) % 10));  // SDL has 1..9, then 0
        expectKey(SDL_SCANCODE_1 + i, digit);
        expectKey(SDL_SCANCODE_KP_1 + i, "kp" + digit);
    }
    // The row ends at F12: SDL numbers F13 elsewhere, and a later test expects it to give nothing.
    for (int i = 0; i < 12; ++i) expectKey(SDL_SCANCODE_F1 + i, "f" + std::to_string(i + 1));
    // Listed by scan code, since several host keys may share one PC key: both Ctrl keys give
    // "ctrl", and the keypad's divide gives "slash". The two Shift keys keep names of their own.
    const struct {
        SDL_Scancode scancode;
        const char* name;
    } others[] = {
        {SDL_SCANCODE_ESCAPE, "esc"},
        {SDL_SCANCODE_MINUS, "minus"},
        {SDL_SCANCODE_EQUALS, "equals"},
        {SDL_SCANCODE_BACKSPACE, "backspace"},
        {SDL_SCANCODE_TAB, "tab"},
        {SDL_SCANCODE_LEFTBRACKET, "lbracket"},
        {SDL_SCANCODE_RIGHTBRACKET, "rbracket"},
        {SDL_SCANCODE_RETURN, "enter"},
        {SDL_SCANCODE_KP_ENTER, "enter"},
        {SDL_SCANCODE_LCTRL, "ctrl"},
        {SDL_SCANCODE_RCTRL, "ctrl"},
        {SDL_SCANCODE_SEMICOLON, "semicolon"},
        {SDL_SCANCODE_APOSTROPHE, "quote"},
        {SDL_SCANCODE_GRAVE, "backquote"},
        {SDL_SCANCODE_LSHIFT, "lshift"},
        {SDL_SCANCODE_BACKSLASH, "backslash"},
        {SDL_SCANCODE_NONUSHASH, "backslash"},
        {SDL_SCANCODE_COMMA, "comma"},
        {SDL_SCANCODE_PERIOD, "period"},
        {SDL_SCANCODE_SLASH, "slash"},
        {SDL_SCANCODE_KP_DIVIDE, "slash"},
        {SDL_SCANCODE_RSHIFT, "rshift"},
        {SDL_SCANCODE_KP_MULTIPLY, "kpmultiply"},
        {SDL_SCANCODE_PRINTSCREEN, "printscreen"},
        {SDL_SCANCODE_LALT, "alt"},
        {SDL_SCANCODE_RALT, "alt"},
        {SDL_SCANCODE_SPACE, "space"},
        {SDL_SCANCODE_CAPSLOCK, "capslock"},
        {SDL_SCANCODE_NUMLOCKCLEAR, "numlock"},
        {SDL_SCANCODE_SCROLLLOCK, "scrolllock"},
        {SDL_SCANCODE_HOME, "home"},
        {SDL_SCANCODE_UP, "up"},
        {SDL_SCANCODE_PAGEUP, "pgup"},
        {SDL_SCANCODE_KP_MINUS, "kpminus"},
        {SDL_SCANCODE_LEFT, "left"},
        {SDL_SCANCODE_RIGHT, "right"},
        {SDL_SCANCODE_KP_PLUS, "kpplus"},
        {SDL_SCANCODE_END, "end"},
        {SDL_SCANCODE_DOWN, "down"},
        {SDL_SCANCODE_PAGEDOWN, "pgdn"},
        {SDL_SCANCODE_INSERT, "ins"},
        {SDL_SCANCODE_DELETE, "del"},
        {SDL_SCANCODE_KP_PERIOD, "kpperiod"},
        {SDL_SCANCODE_SYSREQ, "sysrq"},
        {SDL_SCANCODE_PAUSE, "pause"},
    };
    for (const auto& other : others) expectKey(other.scancode, other.name);

    std::set<int> mapped;
    for (const ScancodeKey& key : scancodeKeys()) mapped.insert(key.scancode);
    // Equal sets mean that a mapping added to the table without an expectation above fails, as
    // does an expectation with no mapping.
    EXPECT_EQ(checked, mapped);
}

TEST(KeyMap, EveryPcKeyCanBeTyped) {
    std::set<std::uint8_t> reachable;
    for (const ScancodeKey& key : scancodeKeys()) reachable.insert(key.makeCode);
    // Compared by make code, so one scan code is enough for a key that several share.
    for (const KeyName& key : keyNames()) EXPECT_TRUE(reachable.contains(key.makeCode)) << key.name;
}

TEST(KeyMap, KeysThePcHasNotGotGiveNothing) {
    for (SDL_Scancode scancode :
         {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI, SDL_SCANCODE_APPLICATION,
          SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_MUTE, SDL_SCANCODE_F13})
        EXPECT_EQ(makeCodeForScancode(scancode), std::nullopt) << scancode;
}

TEST(KeyMap, CtrlWithPauseIsBreak) {
    const std::uint8_t scrollLock = *makeCodeForName("scrolllock");
    // The PC's Break is Ctrl with Scroll Lock, so Pause pressed with Ctrl must give Scroll Lock's
    // code.
    EXPECT_EQ(makeCodeForPress(SDL_SCANCODE_PAUSE, true), scrollLock);
    EXPECT_EQ(makeCodeForPress(SDL_SCANCODE_PAUSE, false), kPauseKey);
    // Ctrl changes the code for Pause, not for an ordinary key such as C.
    EXPECT_EQ(makeCodeForPress(SDL_SCANCODE_C, true), makeCodeForName("c"));
}

}  // namespace
}  // namespace host
