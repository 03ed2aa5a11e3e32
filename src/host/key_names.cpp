/*
 * Holds the table that ties key names to make codes, searched in either direction, and turns a
 * key's press or release into the bytes the PC's keyboard sends for it.
 */
#include "host/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace host {

namespace {

// Set-1 make codes of the 84-key keyboard (the XT's 83 and SysRq), with F11 and F12 where the
// 101-key keyboard puts them.
constexpr KeyName kKeyNames[] = {
    {"esc", 1},
    {"1", 2},
    {"2", 3},
    {"3", 4},
    {"4", 5},
    {"5", 6},
    {"6", 7},
    {"7", 8},
    {"8", 9},
    {"9", 10},
    {"0", 11},
    {"minus", 12},
    {"equals", 13},
    {"backspace", 14},
    {"tab", 15},
    {"q", 16},
    {"w", 17},
    {"e", 18},
    {"r", 19},
    {"t", 20},
    {"y", 21},
    {"u", 22},
    {"i", 23},
    {"o", 24},
    {"p", 25},
    {"lbracket", 26},
    {"rbracket", 27},
    {"enter", 28},
    {"ctrl", 29},
    {"a", 30},
    {"s", 31},
    {"d", 32},
    {"f", 33},
    {"g", 34},
    {"h", 35},
    {"j", 36},
    {"k", 37},
    {"l", 38},
    {"semicolon", 39},
    {"quote", 40},
    {"backquote", 41},
    {"lshift", 42},
    {"backslash", 43},
    {"z", 44},
    {"x", 45},
    {"c", 46},
    {"v", 47},
    {"b", 48},
    {"n", 49},
    {"m", 50},
    {"comma", 51},
    {"period", 52},
    {"slash", 53},
    {"rshift", 54},
    {"kpmultiply", 55},
    {"alt", 56},
    {"space", 57},
    {"capslock", 58},
    {"f1", 59},
    {"f2", 60},
    {"f3", 61},
    {"f4", 62},
    {"f5", 63},
    {"f6", 64},
    {"f7", 65},
    {"f8", 66},
    {"f9", 67},
    {"f10", 68},
    {"numlock", 69},
    {"scrolllock", 70},
    {"home", 71},
    {"up", 72},
    {"pgup", 73},
    {"kpminus", 74},
    {"left", 75},
    {"kp5", 76},
    {"right", 77},
    {"kpplus", 78},
    {"end", 79},
    {"down", 80},
    {"pgdn", 81},
    {"ins", 82},
    {"del", 83},
    {"sysrq", 84},
    {"f11", 87},
    {"f12", 88},
    {"pause", kPauseKey},
    // Second names: the keypad keys by their digits, and the key that shares print screen.
    {"printscreen", 55},
    {"kp7", 71},
    {"kp8", 72},
    {"kp9", 73},
    {"kp4", 75},
    {"kp6", 77},
    {"kp1", 79},
    {"kp2", 80},
    {"kp3", 81},
    {"kp0", 82},
    {"kpperiod", 83},
};

// The sequence holds its own releases: 0x9D and 0xC5 are 0x1D and 0x45 with the release bit set.
constexpr std::array<std::uint8_t, 6> kPauseBytes{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
constexpr std::uint8_t kReleaseBit = 0x80;

// The cast matters because std::tolower is undefined for negative values, which a plain char can
// hold. Lengths must match too, so "f1" does not find "f10".
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const KeyName> keyNames() {
    return kKeyNames;
}

// Digits are names here, not codes: "1" gives 2, the make code of that key.
std::optional<std::uint8_t> makeCodeForName(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (equalsIgnoringCase(key.name, name)) return key.makeCode;
    }
    return std::nullopt;
}

// The first row with the code wins, so 71 is "home" and not "kp7"; second names must stay below
// the first ones. A code without a row, such as 85, gives an empty view.
std::string_view nameForMakeCode(std::uint8_t makeCode) {
    for (const KeyName& key : kKeyNames) {
        if (key.makeCode == makeCode) return key.name;
    }
    return {};
}

// F1, code 59, gives 0x3B when pressed and 0xBB when released. An empty result means there is
// nothing to send: the release of Pause, code 0, or a code that already has the release bit and
// would read as a release.
std::vector<std::uint8_t> bytesForKeyEvent(std::uint8_t makeCode, bool down) {
    if (makeCode == kPauseKey) {
        if (!down) return {};
        return {kPauseBytes.begin(), kPauseBytes.end()};
    }
    if (makeCode == 0 || makeCode >= kReleaseBit) return {};
    return {down ? makeCode : static_cast<std::uint8_t>(makeCode | kReleaseBit)};
}

}  // namespace host
