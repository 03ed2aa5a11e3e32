/*
 * Switches the CGA between 80 × 25 text and a 100-row screen made of half-block characters, by
 * reprogramming the CRT controller's first ten registers from a table. The display is turned off
 * around these changes and around the filling of video memory. Going back to text relies on the
 * console's clearScreen, which uses the current text attribute.
 */
#include "machine/video_modes.h"

#include <array>

#include "machine/console.h"
#include "pc/pc.h"
#include "state/context.h"

namespace vortane {

namespace {

// One register's value for each screen. Both give the same picture height: 100 rows of 2 lines and
// 25 rows of 8 are 200 lines, and the whole frame is 128 × 2 + 6 = 32 × 8 + 6 = 262 lines.
struct CrtcSetting {
    std::uint8_t lowRes;
    std::uint8_t text;
};

// Registers R0..R9 (pc::CrtcRegister, from horizontal total to maximum scan line) of the 100-row
// screen and of 80 × 25 text.
constexpr std::array<CrtcSetting, 10> kCrtcTable = {{
    {113, 113},
    {80, 80},
    {90, 90},
    {10, 10},
    {127, 31},
    {6, 6},
    {100, 25},
    {112, 28},
    {2, 2},
    {1, 7},
}};

// The character's left half shows the attribute's background colour and its right half the
// foreground, so each cell holds two dots side by side.
constexpr std::uint8_t kRightHalfBlock = 0xDE;
// 80 columns by 100 rows; at two bytes a cell this takes 16000 bytes.
constexpr std::uint16_t kCells = 8000;

const CrtcSetting& settingOf(pc::CrtcRegister reg) {
    return kCrtcTable[static_cast<std::size_t>(reg)];
}

// Writes R0..R9 from one column of the table.
void writeCrtcTable(Context& ctx, std::uint8_t CrtcSetting::*column) {
    for (std::size_t reg = 0; reg < kCrtcTable.size(); ++reg)
        writeCrtc(ctx, static_cast<pc::CrtcRegister>(reg), kCrtcTable[reg].*column);
}

}  // namespace

void writeCrtc(Context& ctx, pc::CrtcRegister reg, std::uint8_t value) {
    // The index port selects the register that the following data write goes to, so the order
    // matters.
    ctx.pc.out(pc::Port::CrtcIndex, static_cast<std::uint8_t>(reg));
    ctx.pc.out(pc::Port::CrtcData, value);
}

void setModeControl(Context& ctx, std::uint8_t value) {
    ctx.pc.out(pc::Port::ModeControl, value);
}

void setBorderColour(Context& ctx, std::uint8_t colour) {
    ctx.pc.out(pc::Port::ColourSelect, colour);
}

void clearLowRes(Context& ctx) {
    setModeControl(ctx, mode_control_value::kDisplayOff);
    for (std::uint16_t cell = 0; cell < kCells; ++cell) {
        ctx.pc.memory().writeByte({pc::segment::kColourText, static_cast<std::uint16_t>(cell * 2)},
                                  kRightHalfBlock);
        ctx.pc.memory().writeByte(
            {pc::segment::kColourText, static_cast<std::uint16_t>(cell * 2 + 1)}, 0);
    }
    setModeControl(ctx, mode_control_value::kDisplayOn);
}

// Memory is cleared first so that old text never shows as dots. clearLowRes ends with the display
// on, hence the second switching off.
void enterLowRes(Context& ctx) {
    clearLowRes(ctx);
    setModeControl(ctx, mode_control_value::kDisplayOff);
    writeCrtcTable(ctx, &CrtcSetting::lowRes);
    setModeControl(ctx, mode_control_value::kDisplayOn);
}

void leaveLowRes(Context& ctx) {
    setModeControl(ctx, mode_control_value::kDisplayOff);
    writeCrtcTable(ctx, &CrtcSetting::text);
    // The BIOS scroll service behind clearScreen turns the display back on with the text mode's
    // mode-control value from its data area.
    clearScreen(ctx);
}

void restoreTextScreen(Context& ctx) {
    // The colours come before clearScreen, which fills with them: the attribute ends as 0x0F, or
    // 0x8F masked by textColor to no blink.
    textBackground(ctx, 0);
    textColor(ctx, 15);
    setBorderColour(ctx, 0);
    clearScreen(ctx);
}

bool lowResShowing(Context& ctx) {
    // Rows displayed and cell height are enough to tell the screens apart: 100 and 1 here against
    // 25 and 7 for text.
    const pc::CrtcRegisters& r = ctx.pc.cga().state().crtc;
    return pc::crtc::value(r, pc::CrtcRegister::VerticalDisplayed) ==
               settingOf(pc::CrtcRegister::VerticalDisplayed).lowRes &&
           pc::crtc::value(r, pc::CrtcRegister::MaximumScanLine) ==
               settingOf(pc::CrtcRegister::MaximumScanLine).lowRes;
}

}  // namespace vortane
