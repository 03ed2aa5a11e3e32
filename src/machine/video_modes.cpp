#include "machine/video_modes.h"

#include <array>

#include "machine/console.h"
#include "pc/pc.h"
#include "state/context.h"

namespace vortane {

namespace {

struct CrtcSetting {
    std::uint8_t lowRes;
    std::uint8_t text;
};

// Registers 0..9: horizontal total, displayed, sync position, sync width, vertical total,
// adjust, displayed, sync position, interlace mode, maximum scan line.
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

constexpr std::uint8_t kRightHalfBlock = 0xDE;
constexpr std::uint16_t kCells = 8000;

}  // namespace

void writeCrtc(Context& ctx, std::uint8_t reg, std::uint8_t value) {
    ctx.pc.out(pc::Port::CrtcIndex, reg);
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

void enterLowRes(Context& ctx) {
    clearLowRes(ctx);
    setModeControl(ctx, mode_control_value::kDisplayOff);
    for (std::uint8_t reg = 0; reg < kCrtcTable.size(); ++reg)
        writeCrtc(ctx, reg, kCrtcTable[reg].lowRes);
    setModeControl(ctx, mode_control_value::kDisplayOn);
}

void leaveLowRes(Context& ctx) {
    setModeControl(ctx, mode_control_value::kDisplayOff);
    for (std::uint8_t reg = 0; reg < kCrtcTable.size(); ++reg)
        writeCrtc(ctx, reg, kCrtcTable[reg].text);
    // The BIOS scroll service behind clearScreen turns the display back on with the text mode's
    // mode-control value from its data area.
    clearScreen(ctx);
}

void restoreTextScreen(Context& ctx) {
    textBackground(ctx, 0);
    textColor(ctx, 15);
    setBorderColour(ctx, 0);
    clearScreen(ctx);
}

}  // namespace vortane

namespace vortane {

bool lowResShowing(Context& ctx) {
    return ctx.pc.cga().state().crtc[6] == kCrtcTable[6].lowRes &&
           ctx.pc.cga().state().crtc[9] == kCrtcTable[9].lowRes;
}

}  // namespace vortane
