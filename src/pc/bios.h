#pragma once

#include <cstdint>
#include <optional>

#include "pc/cga.h"

namespace pc {

class Pc;

struct CursorPosition {
    std::uint8_t column;
    std::uint8_t row;
};

// BIOS data area, as offsets in segment 0040h.
namespace bios_data {
inline constexpr std::uint16_t kShiftFlags = 0x17;
inline constexpr std::uint16_t kKeyboardHead = 0x1A;
inline constexpr std::uint16_t kKeyboardTail = 0x1C;
inline constexpr std::uint16_t kKeyboardBuffer = 0x1E;  // 16 words, to 3Dh
inline constexpr std::uint16_t kKeyboardBufferEnd = 0x3E;
inline constexpr std::uint16_t kVideoMode = 0x49;
inline constexpr std::uint16_t kColumns = 0x4A;
inline constexpr std::uint16_t kPageSize = 0x4C;
inline constexpr std::uint16_t kCursorPositions = 0x50;  // column, row for each of 8 pages
inline constexpr std::uint16_t kCursorShape = 0x60;      // end line, start line
inline constexpr std::uint16_t kCrtcPort = 0x63;
inline constexpr std::uint16_t kModeControl = 0x65;  // what the BIOS last wrote to 3D8h
inline constexpr std::uint16_t kPalette = 0x66;
inline constexpr std::uint16_t kTimerCount = 0x6C;  // ticks since midnight, double word
}  // namespace bios_data

// The ROM BIOS: video services (int 10h) on the CGA, the keyboard handler (IRQ 1) and keyboard
// services (int 16h), the timer tick (IRQ 0, calling vector 1Ch), and the beep.
class Bios {
  public:
    explicit Bios(Pc& pc) : pc_(pc) {}

    // Vectors, data area, ROM font and 80 × 25 colour text, as at the DOS prompt.
    void powerOn();

    // int 10h, page 0 throughout.
    void setVideoMode(std::uint8_t mode);                           // AH 00h
    void setCursorShape(std::uint8_t start, std::uint8_t end);      // AH 01h
    void setCursorPosition(std::uint8_t row, std::uint8_t column);  // AH 02h
    CursorPosition cursorPosition() const;                          // AH 03h
    void scrollUp(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top, std::uint8_t left,
                  std::uint8_t bottom, std::uint8_t right);                             // AH 06h
    void writeCharacter(std::uint8_t ch, std::uint8_t attribute, std::uint16_t count);  // AH 09h
    void teletype(std::uint8_t ch);                                                     // AH 0Eh
    std::uint8_t videoMode() const;                                                     // AH 0Fh

    // int 16h: AH 00h waits for a key and takes it (character in the low byte, scan code in the
    // high byte); AH 01h tells whether one waits, without taking it.
    std::uint16_t readKey();
    std::optional<std::uint16_t> peekKey() const;

    // The bell: about 896 Hz for half a second, then the speaker as it was.
    void beep();

  private:
    void keyboardInterrupt();
    void timerInterrupt();
    void storeKey(std::uint16_t key);
    void writeCursorRegisters();
    void writeCrtc(CrtcRegister reg, std::uint8_t value);
    std::uint8_t dataByte(std::uint16_t offset) const;
    void setDataByte(std::uint16_t offset, std::uint8_t value);
    std::uint16_t dataWord(std::uint16_t offset) const;
    void setDataWord(std::uint16_t offset, std::uint16_t value);

    Pc& pc_;
    bool extendedPrefix_ = false;
    // Bytes of the Pause key's sequence still to come after its first prefix: they are part of
    // that one key, so the Ctrl and Num Lock codes inside it change no shift state.
    int pauseBytesLeft_ = 0;
};

}  // namespace pc
