#pragma once

#include <cstdint>

#include "pc/cga_registers.h"

namespace vortane {

struct Context;

void writeCrtc(Context& ctx, pc::CrtcRegister reg, std::uint8_t value);
void enterLowRes(Context& ctx);
void clearLowRes(Context& ctx);
void leaveLowRes(Context& ctx);
void restoreTextScreen(Context& ctx);
void setBorderColour(Context& ctx, std::uint8_t colour);
void setModeControl(Context& ctx, std::uint8_t value);
// True while the CRT controller is set up for the 100-row screen.
bool lowResShowing(Context& ctx);

// The program's two mode-control values: 80-column text with blinking off, so that attribute bit 7
// gives the bright background colours of the low-resolution screen.
namespace mode_control_value {
inline constexpr std::uint8_t kDisplayOff = pc::mode_control::kHighResText;
inline constexpr std::uint8_t kDisplayOn =
    pc::mode_control::kHighResText | pc::mode_control::kVideoEnable;
}  // namespace mode_control_value

}  // namespace vortane
