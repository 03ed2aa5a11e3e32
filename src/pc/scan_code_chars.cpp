#include "pc/scan_code_chars.h"

#include <array>

namespace pc {

namespace {

// Make codes 00h..39h, up to Caps Lock; the function keys, keypad and the rest give no character
// of their own, except the keypad's digits and signs, which are listed after the table.
constexpr std::array<ScanCodeChars, scan_code::kCapsLock> kMainBlock = {{
    {0, 0, 0},      {27, 27, 27},   {'1', '!', 0},   {'2', '@', 0},   {'3', '#', 0},
    {'4', '$', 0},  {'5', '%', 0},  {'6', '^', 30},  {'7', '&', 0},   {'8', '*', 0},
    {'9', '(', 0},  {'0', ')', 0},  {'-', '_', 31},  {'=', '+', 0},   {8, 8, 127},
    {9, 0, 0},      {'q', 'Q', 17}, {'w', 'W', 23},  {'e', 'E', 5},   {'r', 'R', 18},
    {'t', 'T', 20}, {'y', 'Y', 25}, {'u', 'U', 21},  {'i', 'I', 9},   {'o', 'O', 15},
    {'p', 'P', 16}, {'[', '{', 27}, {']', '}', 29},  {13, 13, 10},    {0, 0, 0},
    {'a', 'A', 1},  {'s', 'S', 19}, {'d', 'D', 4},   {'f', 'F', 6},   {'g', 'G', 7},
    {'h', 'H', 8},  {'j', 'J', 10}, {'k', 'K', 11},  {'l', 'L', 12},  {';', ':', 0},
    {'\'', '"', 0}, {'`', '~', 0},  {0, 0, 0},       {'\\', '|', 28}, {'z', 'Z', 26},
    {'x', 'X', 24}, {'c', 'C', 3},  {'v', 'V', 22},  {'b', 'B', 2},   {'n', 'N', 14},
    {'m', 'M', 13}, {',', '<', 0},  {'.', '>', 0},   {'/', '?', 0},   {0, 0, 0},
    {'*', '*', 0},  {0, 0, 0},      {' ', ' ', ' '},
}};

// Keypad 47h..53h (Home to Del) with Shift (or Num Lock) give digits; plain they are cursor keys.
constexpr std::array<std::uint8_t, 13> kKeypadShifted = {'7', '8', '9', '-', '4', '5', '6',
                                                         '+', '1', '2', '3', '0', '.'};

}  // namespace

ScanCodeChars charsForScanCode(std::uint8_t makeCode) {
    if (makeCode < kMainBlock.size()) return kMainBlock[makeCode];
    if (makeCode >= scan_code::kHome && makeCode <= scan_code::kDelete) {
        const std::uint8_t digit = kKeypadShifted[makeCode - scan_code::kHome];
        const bool sign = digit == '-' || digit == '+';
        return {sign ? digit : std::uint8_t{0}, digit, 0};
    }
    return {0, 0, 0};
}

}  // namespace pc
