#include "host/keys/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "pc/scan_codes.h"

namespace host {

namespace {

namespace sc = pc::scan_code;

// Set-1 make codes of the 84-key keyboard (the XT's 83 and SysRq), with F11 and F12 where the
// 101-key keyboard puts them.
constexpr KeyName kKeyNames[] = {
    {"esc", sc::kEsc},
    {"1", sc::k1},
    {"2", sc::k2},
    {"3", sc::k3},
    {"4", sc::k4},
    {"5", sc::k5},
    {"6", sc::k6},
    {"7", sc::k7},
    {"8", sc::k8},
    {"9", sc::k9},
    {"0", sc::k0},
    {"minus", sc::kMinus},
    {"equals", sc::kEquals},
    {"backspace", sc::kBackspace},
    {"tab", sc::kTab},
    {"q", sc::kQ},
    {"w", sc::kW},
    {"e", sc::kE},
    {"r", sc::kR},
    {"t", sc::kT},
    {"y", sc::kY},
    {"u", sc::kU},
    {"i", sc::kI},
    {"o", sc::kO},
    {"p", sc::kP},
    {"lbracket", sc::kLeftBracket},
    {"rbracket", sc::kRightBracket},
    {"enter", sc::kEnter},
    {"ctrl", sc::kCtrl},
    {"a", sc::kA},
    {"s", sc::kS},
    {"d", sc::kD},
    {"f", sc::kF},
    {"g", sc::kG},
    {"h", sc::kH},
    {"j", sc::kJ},
    {"k", sc::kK},
    {"l", sc::kL},
    {"semicolon", sc::kSemicolon},
    {"quote", sc::kQuote},
    {"backquote", sc::kBackquote},
    {"lshift", sc::kLeftShift},
    {"backslash", sc::kBackslash},
    {"z", sc::kZ},
    {"x", sc::kX},
    {"c", sc::kC},
    {"v", sc::kV},
    {"b", sc::kB},
    {"n", sc::kN},
    {"m", sc::kM},
    {"comma", sc::kComma},
    {"period", sc::kPeriod},
    {"slash", sc::kSlash},
    {"rshift", sc::kRightShift},
    {"kpmultiply", sc::kKeypadMultiply},
    {"alt", sc::kAlt},
    {"space", sc::kSpace},
    {"capslock", sc::kCapsLock},
    {"f1", sc::kF1},
    {"f2", sc::kF2},
    {"f3", sc::kF3},
    {"f4", sc::kF4},
    {"f5", sc::kF5},
    {"f6", sc::kF6},
    {"f7", sc::kF7},
    {"f8", sc::kF8},
    {"f9", sc::kF9},
    {"f10", sc::kF10},
    {"numlock", sc::kNumLock},
    {"scrolllock", sc::kScrollLock},
    {"home", sc::kHome},
    {"up", sc::kUp},
    {"pgup", sc::kPageUp},
    {"kpminus", sc::kKeypadMinus},
    {"left", sc::kLeft},
    {"kp5", sc::kKeypad5},
    {"right", sc::kRight},
    {"kpplus", sc::kKeypadPlus},
    {"end", sc::kEnd},
    {"down", sc::kDown},
    {"pgdn", sc::kPageDown},
    {"ins", sc::kInsert},
    {"del", sc::kDelete},
    {"sysrq", sc::kSysRq},
    {"f11", sc::kF11},
    {"f12", sc::kF12},
    {"pause", kPauseKey},
    // Second names: the keypad keys by their digits, and the key that shares print screen.
    {"printscreen", sc::kKeypadMultiply},
    {"kp7", sc::kHome},
    {"kp8", sc::kUp},
    {"kp9", sc::kPageUp},
    {"kp4", sc::kLeft},
    {"kp6", sc::kRight},
    {"kp1", sc::kEnd},
    {"kp2", sc::kDown},
    {"kp3", sc::kPageDown},
    {"kp0", sc::kInsert},
    {"kpperiod", sc::kDelete},
};

// Setting the release bit equals adding 128 as long as the make code is below 128: Ctrl's 1D
// becomes 9D.
constexpr std::uint8_t released(std::uint8_t makeCode) {
    return static_cast<std::uint8_t>(makeCode | sc::kReleased);
}

// The sequence holds Pause's press and release together: the prefix with Ctrl and Num Lock down,
// then the prefix with both released. That is why nothing is left to send when the key goes up.
constexpr std::array<std::uint8_t, 6> kPauseBytes{sc::kPausePrefix,    sc::kCtrl,
                                                  sc::kNumLock,        sc::kPausePrefix,
                                                  released(sc::kCtrl), released(sc::kNumLock)};

// Texts of different length are unequal, so "f1" does not match "f10". The casts keep negative
// char values away from std::tolower, where they are undefined.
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

// A second name gives the same code as the key's own name: "kp7" and "home" both return kHome. An
// unknown or empty name returns nothing.
std::optional<std::uint8_t> makeCodeForName(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (equalsIgnoringCase(key.name, name)) return key.makeCode;
    }
    return std::nullopt;
}

// The first row with the code wins, so kHome gives "home" and not "kp7". A second name must
// therefore stay below the key's own name in the table, or names written from codes would change.
std::string_view nameForMakeCode(std::uint8_t makeCode) {
    for (const KeyName& key : kKeyNames) {
        if (key.makeCode == makeCode) return key.name;
    }
    return {};
}

std::vector<std::uint8_t> bytesForKeyEvent(std::uint8_t makeCode, bool down) {
    // Pause has to be handled before the range check below, which would reject its code because it
    // lies above 127.
    if (makeCode == kPauseKey) {
        if (!down) return {};
        return {kPauseBytes.begin(), kPauseBytes.end()};
    }
    // Real make codes are 1 to 127. A code with the release bit already set would give the same
    // byte for press and release, so it sends nothing, as does 0.
    if (makeCode == 0 || makeCode >= sc::kReleased) return {};
    return {down ? makeCode : released(makeCode)};
}

}  // namespace host
