#pragma once

#include <cstdint>
#include <string_view>

namespace vortane {

struct Context;

// The text console of the front end and the error report, over the BIOS video and keyboard
// services. Positions are 0-based (column, row) unless a function says otherwise.
void setTextMode(Context& ctx);
void clearScreen(Context& ctx);
void setCursorVisible(Context& ctx, bool visible);
void gotoXY(Context& ctx, std::uint8_t x, std::uint8_t y);  // 1-based
void textColor(Context& ctx, std::uint8_t colour);
void textBackground(Context& ctx, std::uint8_t colour);
// Sets the legacy PC to that of the write's call (`legacyPc` + 3), for the error report.
void writeString(Context& ctx, std::uint16_t legacyPc, std::string_view text);
void consoleWriteChar(Context& ctx, std::uint8_t ch);
bool consoleKeyPressed(Context& ctx);
std::uint8_t readConsoleKey(Context& ctx);
void resetConsoleState(Context& ctx);

}  // namespace vortane
