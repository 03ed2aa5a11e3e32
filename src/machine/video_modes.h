#pragma once

#include <cstdint>

namespace vortane {

struct Context;

void writeCrtc(Context& ctx, std::uint8_t reg, std::uint8_t value);
void enterLowRes(Context& ctx);
void clearLowRes(Context& ctx);
void leaveLowRes(Context& ctx);
void restoreTextScreen(Context& ctx);
void setBorderColour(Context& ctx, std::uint8_t colour);
void setModeControl(Context& ctx, std::uint8_t value);

namespace mode_control_value {
inline constexpr std::uint8_t kDisplayOff = 1;  // 80-column text, display off
inline constexpr std::uint8_t kDisplayOn = 9;   // 80-column text, display on, blinking off
}  // namespace mode_control_value

}  // namespace vortane

namespace vortane {
// True while the CRT controller is set up for the 100-row screen.
bool lowResShowing(Context& ctx);
}  // namespace vortane
