/*
 * Names the byte values of a keyboard stream as plain constants, with no table or logic behind
 * them. The make codes run from 1 to 84 without a gap and then jump to 87 and 88, so an array
 * indexed by make code needs 89 entries, two of them for codes with no name here. All of them lie
 * below 0x80, which leaves the top bit free to tell a release from a press.
 */
#pragma once

#include <cstdint>

// The set-1 scan codes of the PC keyboard (the XT's 83 keys and SysRq, with F11 and F12 where the
// 101-key keyboard puts them), by key. A key sends its make code when pressed and its make code
// + kReleased when released. A plain value header: every floor may name these.
namespace pc::scan_code {

inline constexpr std::uint8_t kEsc = 1;
// The digit keys follow the keyboard row: 1 to 9 have the code digit + 1, but 0 comes after 9 with
// code 11, so a digit can't be turned into its key by adding 1 throughout.
inline constexpr std::uint8_t k1 = 2;
inline constexpr std::uint8_t k2 = 3;
inline constexpr std::uint8_t k3 = 4;
inline constexpr std::uint8_t k4 = 5;
inline constexpr std::uint8_t k5 = 6;
inline constexpr std::uint8_t k6 = 7;
inline constexpr std::uint8_t k7 = 8;
inline constexpr std::uint8_t k8 = 9;
inline constexpr std::uint8_t k9 = 10;
inline constexpr std::uint8_t k0 = 11;
inline constexpr std::uint8_t kMinus = 12;
inline constexpr std::uint8_t kEquals = 13;
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kTab = 15;
// Letters are numbered along their keyboard rows, not alphabetically, so going from a letter to
// its code takes a lookup rather than arithmetic.
inline constexpr std::uint8_t kQ = 16;
inline constexpr std::uint8_t kW = 17;
inline constexpr std::uint8_t kE = 18;
inline constexpr std::uint8_t kR = 19;
inline constexpr std::uint8_t kT = 20;
inline constexpr std::uint8_t kY = 21;
inline constexpr std::uint8_t kU = 22;
inline constexpr std::uint8_t kI = 23;
inline constexpr std::uint8_t kO = 24;
inline constexpr std::uint8_t kP = 25;
inline constexpr std::uint8_t kLeftBracket = 26;
inline constexpr std::uint8_t kRightBracket = 27;
inline constexpr std::uint8_t kEnter = 28;
// The right-hand Ctrl of a 101-key keyboard sends this same code after kExtendedPrefix, as its
// right Alt does with kAlt; the two Shift keys have codes of their own.
inline constexpr std::uint8_t kCtrl = 29;
inline constexpr std::uint8_t kA = 30;
inline constexpr std::uint8_t kS = 31;
inline constexpr std::uint8_t kD = 32;
inline constexpr std::uint8_t kF = 33;
inline constexpr std::uint8_t kG = 34;
inline constexpr std::uint8_t kH = 35;
inline constexpr std::uint8_t kJ = 36;
inline constexpr std::uint8_t kK = 37;
inline constexpr std::uint8_t kL = 38;
inline constexpr std::uint8_t kSemicolon = 39;
inline constexpr std::uint8_t kQuote = 40;
inline constexpr std::uint8_t kBackquote = 41;
inline constexpr std::uint8_t kLeftShift = 42;
inline constexpr std::uint8_t kBackslash = 43;
inline constexpr std::uint8_t kZ = 44;
inline constexpr std::uint8_t kX = 45;
inline constexpr std::uint8_t kC = 46;
inline constexpr std::uint8_t kV = 47;
inline constexpr std::uint8_t kB = 48;
inline constexpr std::uint8_t kN = 49;
inline constexpr std::uint8_t kM = 50;
inline constexpr std::uint8_t kComma = 51;
inline constexpr std::uint8_t kPeriod = 52;
inline constexpr std::uint8_t kSlash = 53;
inline constexpr std::uint8_t kRightShift = 54;
inline constexpr std::uint8_t kKeypadMultiply = 55;
inline constexpr std::uint8_t kAlt = 56;
inline constexpr std::uint8_t kSpace = 57;
inline constexpr std::uint8_t kCapsLock = 58;
// F1 to F10 are 58 plus their number. The rule stops there: 58 + 11 is 69, which is kNumLock,
// while F11 is 87.
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF4 = 62;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF7 = 65;
inline constexpr std::uint8_t kF8 = 66;
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kNumLock = 69;
inline constexpr std::uint8_t kScrollLock = 70;
// From here to kDelete the codes follow the keypad from its top row down. The separate arrow and
// editing keys of a 101-key keyboard send the same codes after kExtendedPrefix.
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kKeypadMinus = 74;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kKeypad5 = 76;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kKeypadPlus = 78;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kSysRq = 84;
inline constexpr std::uint8_t kF11 = 87;
inline constexpr std::uint8_t kF12 = 88;

// Adding this to a make code only sets bit 7, with no carry: kEsc goes from 1 to 0x81, kF12 from
// 0x58 to 0xD8. The sum is an int, so it needs narrowing before it is stored as a byte.
inline constexpr std::uint8_t kReleased = 0x80;
// No release code of a named key equals this: without bit 7 it is 96, beyond kF12.
inline constexpr std::uint8_t kExtendedPrefix = 0xE0;
// Pause has no make code: it sends kPausePrefix kCtrl kNumLock and the same three released.
inline constexpr std::uint8_t kPausePrefix = 0xE1;

}  // namespace pc::scan_code
