/*
 * Carries out the BIOS's services in C++ against the emulated machine: text output, the keyboard
 * buffer, the timer count and the bell. powerOn must run first, since it installs the two
 * interrupt handlers and fills the data area that the other methods work from. Almost all state
 * lies in that area of the machine's memory rather than in the object, which keeps just the
 * progress through multi-byte scan codes. Keys travel from keyboardInterrupt through storeKey into
 * a ring buffer, from which peekKey and readKey take them. Text goes straight into the adapter's
 * memory, while the cursor and mode go out through ports.
 */
#include "pc/bios.h"

#include <array>
#include <utility>

#include "pc/font.h"
#include "pc/pc.h"
#include "pc/scan_code_chars.h"

namespace pc {

namespace {

// Entry points of the BIOS's own code in segment F000h.
constexpr FarAddress kIret{segment::kRom, 0xFF53};
constexpr FarAddress kTimerEntry{segment::kRom, 0xFEA5};
constexpr FarAddress kKeyboardEntry{segment::kRom, 0xE987};
// E1 1D 45 E1 9D C5: the Pause key, pressed and released at once.
constexpr int kPauseSequenceBytes = 6;

constexpr std::uint8_t kTextPalette = 0x30;
constexpr std::uint16_t kBlankCell = 0x0720;  // space, light grey on black

// Bits of the shift flags byte in the data area; keyboardInterrupt sets one on a press and clears
// it on the release.
constexpr std::uint8_t kShiftRight = 0x01;
constexpr std::uint8_t kShiftLeft = 0x02;
constexpr std::uint8_t kCtrlHeld = 0x04;
constexpr std::uint8_t kAltHeld = 0x08;

constexpr std::uint32_t kBeepDivisor = 1331;          // about 896 Hz
constexpr Ticks kBeepTicks = kTicksPerTimerTick * 9;  // about half a second

}  // namespace

std::uint8_t Bios::dataByte(std::uint16_t offset) const {
    return pc_.memory().readByte({segment::kBiosData, offset});
}
void Bios::setDataByte(std::uint16_t offset, std::uint8_t value) {
    pc_.memory().writeByte({segment::kBiosData, offset}, value);
}
// The keyboard head and tail are themselves offsets in this segment, so dataWord(head) reads the
// key that the head points at.
std::uint16_t Bios::dataWord(std::uint16_t offset) const {
    return pc_.memory().readWord({segment::kBiosData, offset});
}
void Bios::setDataWord(std::uint16_t offset, std::uint16_t value) {
    pc_.memory().writeWord({segment::kBiosData, offset}, value);
}

// Every vector first gets the do-nothing handler, so an interrupt that nobody has hooked has
// somewhere to go. The timer and keyboard vectors are then overwritten, which is why the loop must
// come before them.
void Bios::powerOn() {
    for (int n = 0; n < 256; ++n) pc_.setVector(static_cast<std::uint8_t>(n), kIret);
    pc_.registerHandler(kIret, [] {});
    pc_.registerHandler(kTimerEntry, [this] { timerInterrupt(); });
    pc_.registerHandler(kKeyboardEntry, [this] { keyboardInterrupt(); });
    pc_.setVector(vector::kTimer, kTimerEntry);
    pc_.setVector(vector::kKeyboard, kKeyboardEntry);

    const Font8x8& font = cp437Font();
    // The first 128 glyphs take 8 bytes each, 1024 in all: row 0 of glyph 65 lands at
    // kRomFontOffset + 520.
    for (std::uint16_t glyph = 0; glyph < 128; ++glyph) {
        for (std::uint16_t row = 0; row < 8; ++row) {
            pc_.memory().rom().setByte(static_cast<std::uint16_t>(kRomFontOffset + glyph * 8 + row),
                                       font[glyph][row]);
        }
    }

    // Equal head and tail mean an empty buffer.
    setDataWord(bios_data::kKeyboardHead, bios_data::kKeyboardBuffer);
    setDataWord(bios_data::kKeyboardTail, bios_data::kKeyboardBuffer);
    setDataWord(bios_data::kCrtcPort, portNumber(Port::CrtcIndex));
    setVideoMode(3);
}

// The video signal is off while the CRTC registers and memory change, and comes back once both are
// set. The column count must be stored before the last call, because writeCursorRegisters
// multiplies by it.
void Bios::setVideoMode(std::uint8_t mode) {
    // Only the colour text modes exist on this adapter model; every request gives 80 × 25.
    setDataByte(bios_data::kVideoMode, mode == 2 ? 2 : 3);
    setDataWord(bios_data::kColumns, 80);
    // 80 × 25 cells of 2 bytes take 4000 bytes; the page size is the next power of two.
    setDataWord(bios_data::kPageSize, 4096);
    pc_.out(Port::ModeControl, withoutVideo(mode_control::kText));
    for (std::size_t r = 0; r < kTextCrtc.size(); ++r)
        writeCrtc(static_cast<CrtcRegister>(r), kTextCrtc[r]);
    // Clears all 16 KB, not just the visible page. A cell has its character at the even address
    // and its attribute at the odd one, so 0720h is stored as 20h, then 07h.
    for (std::uint32_t a = 0; a < kVideoMemoryBytes; a += 2) {
        pc_.cga().setMemoryByte(a, static_cast<std::uint8_t>(kBlankCell));
        pc_.cga().setMemoryByte(a + 1, static_cast<std::uint8_t>(kBlankCell >> 8));
    }
    setDataByte(bios_data::kModeControl, mode_control::kText);
    setDataByte(bios_data::kPalette, kTextPalette);
    pc_.out(Port::ModeControl, mode_control::kText);
    pc_.out(Port::ColourSelect, kTextPalette);
    for (std::uint16_t page = 0; page < 8; ++page)
        setDataWord(static_cast<std::uint16_t>(bios_data::kCursorPositions + 2 * page), 0);
    setCursorShape(6, 7);
    writeCursorRegisters();
}

// The start value goes to the register unmasked, so a start with bit 5 set, such as 20h, hides the
// cursor.
void Bios::setCursorShape(std::uint8_t start, std::uint8_t end) {
    setDataByte(bios_data::kCursorShape, end);
    setDataByte(bios_data::kCursorShape + 1, start);
    writeCrtc(CrtcRegister::CursorStart, start);
    writeCrtc(CrtcRegister::CursorEnd, end);
}

void Bios::setCursorPosition(std::uint8_t row, std::uint8_t column) {
    setDataByte(bios_data::kCursorPositions, column);
    setDataByte(bios_data::kCursorPositions + 1, row);
    writeCursorRegisters();
}

CursorPosition Bios::cursorPosition() const {
    return {dataByte(bios_data::kCursorPositions), dataByte(bios_data::kCursorPositions + 1)};
}

// The CRTC counts in cells, not bytes, so the address is not doubled as it is for memory: row 24,
// column 79 gives 1999 (7CFh), sent as 07h and CFh.
void Bios::writeCursorRegisters() {
    const CursorPosition at = cursorPosition();
    const auto address =
        static_cast<std::uint16_t>(at.row * dataWord(bios_data::kColumns) + at.column);
    writeCrtc(CrtcRegister::CursorAddressHigh, static_cast<std::uint8_t>(address >> 8));
    writeCrtc(CrtcRegister::CursorAddressLow, static_cast<std::uint8_t>(address));
}

// The index port selects the register that the data port then writes, so the order of the two
// writes matters.
void Bios::writeCrtc(CrtcRegister reg, std::uint8_t value) {
    pc_.out(Port::CrtcIndex, static_cast<std::uint8_t>(reg));
    pc_.out(Port::CrtcData, value);
}

// The window is inclusive at both ends and is clipped to the screen; one that is then empty
// returns before the display is blanked. A count of 0, or one above the window's height, becomes
// the height, which clears the whole window.
void Bios::scrollUp(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top, std::uint8_t left,
                    std::uint8_t bottom, std::uint8_t right) {
    const std::uint16_t columns = dataWord(bios_data::kColumns);
    if (right >= columns) right = static_cast<std::uint8_t>(columns - 1);
    if (bottom > 24) bottom = 24;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    if (lines == 0 || lines > height) lines = static_cast<std::uint8_t>(height);
    auto cell = [columns](int row, int col) {
        return static_cast<std::uint32_t>((row * columns + col) * 2);
    };
    Cga& cga = pc_.cga();
    // The BIOS blanks the display while it moves memory, to avoid snow on the colour adapter.
    pc_.out(Port::ModeControl, withoutVideo(dataByte(bios_data::kModeControl)));
    // Going from top to bottom reads each source row before it is overwritten. For rows 0 to 24
    // and one line, row 0 takes row 1 and so on to row 23; row 24 would need row 25, past the
    // bottom, and is filled with spaces.
    for (int row = top; row <= bottom; ++row) {
        const int from = row + lines;
        for (int col = left; col <= right; ++col) {
            const std::uint32_t to = cell(row, col);
            if (from <= bottom) {
                cga.setMemoryByte(to, cga.memoryByte(cell(from, col)));
                cga.setMemoryByte(to + 1, cga.memoryByte(cell(from, col) + 1));
            } else {
                cga.setMemoryByte(to, ' ');
                cga.setMemoryByte(to + 1, attribute);
            }
        }
    }
    // ... and turns it back on from the value kept in its data area.
    pc_.out(Port::ModeControl, dataByte(bios_data::kModeControl));
}

// The cursor stays where it is. A count that passes the end of a row runs on into the next one,
// and setMemoryByte wraps addresses at 16 KB.
void Bios::writeCharacter(std::uint8_t ch, std::uint8_t attribute, std::uint16_t count) {
    const CursorPosition at = cursorPosition();
    std::uint32_t address =
        static_cast<std::uint32_t>((at.row * dataWord(bios_data::kColumns) + at.column) * 2);
    for (std::uint16_t i = 0; i < count; ++i, address += 2) {
        pc_.cga().setMemoryByte(address, ch);
        pc_.cga().setMemoryByte(address + 1, attribute);
    }
}

void Bios::teletype(std::uint8_t ch) {
    CursorPosition at = cursorPosition();
    const auto columns = static_cast<std::uint8_t>(dataWord(bios_data::kColumns));
    switch (ch) {
        case 7:
            beep();
            return;
        case 8:
            if (at.column > 0) --at.column;
            break;
        case 13:
            at.column = 0;
            break;
        case 10:
            ++at.row;
            break;
        default: {
            const std::uint32_t address =
                static_cast<std::uint32_t>((at.row * columns + at.column) * 2);
            // Just the character byte is written, so the cell keeps its attribute. After column 79
            // the position moves to column 0 of the next row.
            pc_.cga().setMemoryByte(address, ch);
            if (++at.column >= columns) {
                at.column = 0;
                ++at.row;
            }
        }
    }
    if (at.row > 24) {
        // Teletype scrolls with the attribute of the cell at the cursor.
        const std::uint32_t address =
            static_cast<std::uint32_t>((24 * columns + at.column) * 2 + 1);
        // The attribute is read as an argument, before the scroll moves the cells.
        scrollUp(1, pc_.cga().memoryByte(address), 0, 0, 24,
                 static_cast<std::uint8_t>(columns - 1));
        at.row = 24;
    }
    setCursorPosition(at.row, at.column);
}

std::uint8_t Bios::videoMode() const {
    return dataByte(bios_data::kVideoMode);
}

// Leaves the head alone, so the same key is returned until readKey takes it.
std::optional<std::uint16_t> Bios::peekKey() const {
    const std::uint16_t head = dataWord(bios_data::kKeyboardHead);
    if (head == dataWord(bios_data::kKeyboardTail)) return std::nullopt;
    return dataWord(head);
}

// The buffer is filled by the keyboard interrupt, so interrupts are enabled before the wait.
// Taking a key moves the head on by one word, from 3Ch back to 1Eh.
std::uint16_t Bios::readKey() {
    pc_.enableInterrupts();
    while (!peekKey()) pc_.idle();
    const std::uint16_t head = dataWord(bios_data::kKeyboardHead);
    const std::uint16_t key = dataWord(head);
    std::uint16_t next = static_cast<std::uint16_t>(head + 2);
    if (next >= bios_data::kKeyboardBufferEnd) next = bios_data::kKeyboardBuffer;
    setDataWord(bios_data::kKeyboardHead, next);
    return key;
}

// One of the 16 words stays free, because a full buffer would otherwise look like an empty one; it
// holds 15 keys. With the head at 1Eh and the tail at 3Ch, the next tail wraps to 1Eh, meets the
// head, and the key is dropped.
void Bios::storeKey(std::uint16_t key) {
    const std::uint16_t tail = dataWord(bios_data::kKeyboardTail);
    std::uint16_t next = static_cast<std::uint16_t>(tail + 2);
    if (next >= bios_data::kKeyboardBufferEnd) next = bios_data::kKeyboardBuffer;
    if (next == dataWord(bios_data::kKeyboardHead)) return;  // buffer full: the key is lost
    setDataWord(tail, key);
    setDataWord(bios_data::kKeyboardTail, next);
}

void Bios::keyboardInterrupt() {
    const std::uint8_t code = pc_.in(Port::KeyboardData);
    const std::uint8_t control = pc_.in(Port::SystemControl);
    // The acknowledge bit is pulsed: set, then the port is put back to the value just read.
    pc_.out(Port::SystemControl, control | system_control::kKeyboardAck);
    pc_.out(Port::SystemControl, control);

    const bool released = (code & 0x80) != 0;
    const std::uint8_t make = code & 0x7F;
    std::uint8_t shifts = dataByte(bios_data::kShiftFlags);
    auto setShift = [&](std::uint8_t bit) {
        shifts = released ? static_cast<std::uint8_t>(shifts & ~bit)
                          : static_cast<std::uint8_t>(shifts | bit);
    };
    // Tested before the prefixes because the Pause sequence contains a second E1h, which would
    // otherwise start the count again. The first E1h sets the count to 5, and the five bytes after
    // it are swallowed here.
    if (pauseBytesLeft_ > 0) {
        --pauseBytesLeft_;
    } else if (code == scan_code::kPausePrefix) {
        pauseBytesLeft_ = kPauseSequenceBytes - 1;
    } else if (code == scan_code::kExtendedPrefix) {
        extendedPrefix_ = true;
    } else {
        // The prefix applies to one following code, so it is taken and cleared together, for
        // presses and releases alike.
        const bool extended = std::exchange(extendedPrefix_, false);
        switch (make) {
            case scan_code::kCtrl:
                setShift(kCtrlHeld);
                break;
            case scan_code::kAlt:
                setShift(kAltHeld);
                break;
            case scan_code::kLeftShift:
                if (!extended) setShift(kShiftLeft);  // a fake shift of an extended key is ignored
                break;
            case scan_code::kRightShift:
                setShift(kShiftRight);
                break;
            default:
                if (released) break;
                if (make == scan_code::kScrollLock && (shifts & kCtrlHeld)) {
                    // Ctrl-Break: empty the buffer, leave the zero word, call the break hook.
                    setDataWord(bios_data::kKeyboardHead, bios_data::kKeyboardBuffer);
                    setDataWord(bios_data::kKeyboardTail, bios_data::kKeyboardBuffer);
                    // The buffer has just been emptied, so this word cannot be lost. peekKey
                    // returns it as a present value of 0, distinct from no key.
                    storeKey(0);
                    pc_.raise(vector::kBreak);
                    break;
                }
                const ScanCodeChars chars = charsForScanCode(make);
                // Alt takes precedence over Ctrl, and Ctrl over Shift, when several are held.
                std::uint8_t ch = chars.plain;
                if (shifts & kAltHeld)
                    ch = 0;
                else if (shifts & kCtrlHeld)
                    ch = chars.control;
                else if (shifts & (kShiftLeft | kShiftRight))
                    ch = chars.shifted;
                if (extended) ch = 0;  // the grey keys of the enhanced keyboard
                // A key without a character is still stored when its scan code is 3Bh or above or
                // Alt is held: Alt with scan code 1Eh gives 1E00h. Others without one store
                // nothing. The lock keys are kept out even where this test lets them through.
                const bool givesKey = ch != 0 || make >= 0x3B || (shifts & kAltHeld);
                if (givesKey && make != scan_code::kCapsLock && make != scan_code::kNumLock &&
                    make != scan_code::kScrollLock)
                    storeKey(static_cast<std::uint16_t>(make << 8 | ch));
        }
    }
    // Reached on every path, prefixes and releases included, so each interrupt is acknowledged to
    // the interrupt controller.
    setDataByte(bios_data::kShiftFlags, shifts);
    pc_.out(Port::PicCommand, kEndOfInterrupt);
}

// The 32-bit count is kept as two words, low first, and joined so that the carry passes between
// them: 0000FFFFh becomes 00010000h.
void Bios::timerInterrupt() {
    const auto high = static_cast<std::uint16_t>(bios_data::kTimerCount + 2);
    const std::uint32_t ticks =
        (static_cast<std::uint32_t>(dataWord(high)) << 16 | dataWord(bios_data::kTimerCount)) + 1;
    setDataWord(bios_data::kTimerCount, static_cast<std::uint16_t>(ticks));
    setDataWord(high, static_cast<std::uint16_t>(ticks >> 16));
    // Raised after the count is stored, so a hook reads the new value.
    pc_.raise(vector::kUserTimer);
    pc_.out(Port::PicCommand, kEndOfInterrupt);
}

void Bios::beep() {
    const std::uint8_t control = pc_.in(Port::SystemControl);
    pc_.out(Port::PitControl, 0xB6);
    // The divisor goes out low byte first: 1331 is 533h, sent as 33h, then 05h.
    pc_.out(Port::PitChannel2, static_cast<std::uint8_t>(kBeepDivisor));
    pc_.out(Port::PitChannel2, static_cast<std::uint8_t>(kBeepDivisor >> 8));
    pc_.out(Port::SystemControl,
            control | system_control::kTimerGate | system_control::kSpeakerData);
    // Machine time moves on by the length of the tone before the speaker bits are restored, so the
    // caller, teletype included, is held up that long.
    pc_.advance(kBeepTicks);
    pc_.out(Port::SystemControl, control);
}

}  // namespace pc
