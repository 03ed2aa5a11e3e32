#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The colour adapter's registers as plain values: the mode-control and status bits, the CRT
// controller's register table and its fields. No access to the adapter itself, so any floor may
// name them.
namespace pc {

// Mode control register (3D8h) bits.
namespace mode_control {
inline constexpr std::uint8_t kHighResText = 0x01;  // 80 columns
inline constexpr std::uint8_t kGraphics = 0x02;
inline constexpr std::uint8_t kMonochrome = 0x04;
inline constexpr std::uint8_t kVideoEnable = 0x08;
inline constexpr std::uint8_t kHighResGraphics = 0x10;
inline constexpr std::uint8_t kBlinkEnable = 0x20;  // attribute bit 7 blinks instead of brightening

// 80 × 25 colour text as the BIOS sets it: video on, blinking on.
inline constexpr std::uint8_t kText = kHighResText | kVideoEnable | kBlinkEnable;
}  // namespace mode_control

// The mode-control value with the video signal switched off.
constexpr std::uint8_t withoutVideo(std::uint8_t modeControl) {
    return static_cast<std::uint8_t>(modeControl & ~mode_control::kVideoEnable);
}

// Status register (3DAh) bits.
namespace status {
inline constexpr std::uint8_t kDisplayInactive = 0x01;  // horizontal or vertical retrace
inline constexpr std::uint8_t kVerticalSync = 0x08;
}  // namespace status

// The 6845 CRT controller, written through its index (3D4h) and data (3D5h) ports. Counts are in
// character clocks (8 dots), character rows and scan lines; the widths are the chip's own.
//
// clang-format off
//   reg  name                      bits  meaning
//   R0   horizontal total          8     character clocks per scan line - 1
//   R1   horizontal displayed      8     characters shown per row
//   R2   horizontal sync position  8     character clock at which horizontal sync starts
//   R3   sync widths               8     horizontal sync width (low 4 bits)
//   R4   vertical total            7     character rows per frame - 1
//   R5   vertical total adjust     5     scan lines added to the frame
//   R6   vertical displayed        7     character rows shown
//   R7   vertical sync position    7     character row at which vertical sync starts
//   R8   interlace mode            2     2: non-interlaced
//   R9   maximum scan line         5     scan lines per character row - 1
//   R10  cursor start              7     first cursor line (low 5 bits); bit 5 hides the cursor
//   R11  cursor end                5     last cursor line
//   R12  start address high        6     first character shown, in words (high 6 bits)
//   R13  start address low         8     (low 8 bits)
//   R14  cursor address high       6     cursor's character, in words; readable
//   R15  cursor address low        8     (low 8 bits); readable
//   R16  light pen high            6     read only
//   R17  light pen low             8     read only
// clang-format on
enum class CrtcRegister : std::uint8_t {
    HorizontalTotal,
    HorizontalDisplayed,
    HorizontalSyncPosition,
    SyncWidths,
    VerticalTotal,
    VerticalTotalAdjust,
    VerticalDisplayed,
    VerticalSyncPosition,
    InterlaceMode,
    MaximumScanLine,
    CursorStart,
    CursorEnd,
    StartAddressHigh,
    StartAddressLow,
    CursorAddressHigh,
    CursorAddressLow,
    LightPenHigh,
    LightPenLow,
};

inline constexpr int kCrtcRegisters = 18;
inline constexpr int kWritableCrtcRegisters = 16;  // R16 and R17 are read only
using CrtcRegisters = std::array<std::uint8_t, kCrtcRegisters>;

// The registers of 80 × 25 colour text, R0..R15, as the BIOS sets them.
inline constexpr std::array<std::uint8_t, kWritableCrtcRegisters> kTextCrtc = {
    113, 80, 90, 10, 31, 6, 25, 28, 2, 7, 6, 7, 0, 0, 0, 0};

// The fields of the registers, in the widths the chip gives them.
namespace crtc {
constexpr std::uint8_t value(const CrtcRegisters& r, CrtcRegister reg) {
    return r[static_cast<std::size_t>(reg)];
}
constexpr std::uint32_t charClocksPerLine(const CrtcRegisters& r) {
    return value(r, CrtcRegister::HorizontalTotal) + 1u;
}
constexpr std::uint32_t displayedColumns(const CrtcRegisters& r) {
    return value(r, CrtcRegister::HorizontalDisplayed);
}
constexpr std::uint32_t rowsPerFrame(const CrtcRegisters& r) {
    return (value(r, CrtcRegister::VerticalTotal) & 0x7Fu) + 1;
}
constexpr std::uint32_t adjustLines(const CrtcRegisters& r) {
    return value(r, CrtcRegister::VerticalTotalAdjust) & 0x1Fu;
}
constexpr std::uint32_t displayedRows(const CrtcRegisters& r) {
    return value(r, CrtcRegister::VerticalDisplayed) & 0x7Fu;
}
constexpr std::uint32_t verticalSyncRow(const CrtcRegisters& r) {
    return value(r, CrtcRegister::VerticalSyncPosition) & 0x7Fu;
}
constexpr std::uint32_t linesPerRow(const CrtcRegisters& r) {
    return (value(r, CrtcRegister::MaximumScanLine) & 0x1Fu) + 1;
}
constexpr std::uint32_t cursorStartLine(const CrtcRegisters& r) {
    return value(r, CrtcRegister::CursorStart) & 0x1Fu;
}
constexpr bool cursorHidden(const CrtcRegisters& r) {
    return (value(r, CrtcRegister::CursorStart) & 0x20u) != 0;
}
constexpr std::uint32_t cursorEndLine(const CrtcRegisters& r) {
    return value(r, CrtcRegister::CursorEnd) & 0x1Fu;
}
// 14-bit word addresses.
constexpr std::uint32_t startAddress(const CrtcRegisters& r) {
    return (value(r, CrtcRegister::StartAddressHigh) & 0x3Fu) << 8 |
           value(r, CrtcRegister::StartAddressLow);
}
constexpr std::uint32_t cursorAddress(const CrtcRegisters& r) {
    return (value(r, CrtcRegister::CursorAddressHigh) & 0x3Fu) << 8 |
           value(r, CrtcRegister::CursorAddressLow);
}
inline constexpr std::uint32_t kAddressMask = 0x3FFF;
}  // namespace crtc

}  // namespace pc
