/*
 * Writes a text-mode screen as plain text: a few lines of state, then a block of characters and a
 * block of attributes, a line per row. Size, start address and cursor are worked out from the CRTC
 * registers first, and both blocks find their cells through the same address calculation.
 */
#include "host/screen_dump.h"

#include <algorithm>
#include <cstdio>

#include "pc/cp437.h"

namespace host {

namespace {

// These bound the dump whatever the registers hold.
constexpr std::uint32_t kMaxRows = 128;
constexpr std::uint32_t kMaxColumns = 128;

// Text beyond 127 characters is cut, and the format has to match the types passed.
std::string line(const char* format, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

std::string formatScreenDump(const pc::VideoState& video, pc::Ticks now) {
    const auto& crtc = video.crtc;
    const std::uint32_t rows = std::min<std::uint32_t>(crtc[6] & 0x7F, kMaxRows);
    const std::uint32_t columns = std::min<std::uint32_t>(crtc[1], kMaxColumns);
    // The register holds the number of the last scan line, so 7 means 8 lines.
    const std::uint32_t scanLines = (crtc[9] & 0x1Fu) + 1;
    const std::uint32_t start = static_cast<std::uint32_t>(crtc[12] << 8 | crtc[13]);
    const std::uint32_t cursorAddress = static_cast<std::uint32_t>(crtc[14] << 8 | crtc[15]);
    const std::uint32_t cursorStart = crtc[10] & 0x1Fu;
    const std::uint32_t cursorEnd = crtc[11] & 0x1Fu;
    // Hidden by bit 5 of the start register, by a start line after the end line, or by a start
    // line outside the character's first 8 lines.
    const bool cursorShown = (crtc[10] & 0x20) == 0 && cursorStart <= cursorEnd &&
                             cursorStart < std::min<std::uint32_t>(scanLines, 8);
    // Wraps at 14 bits: start 0x3FF0 and cursor 0x0005 are 0x15, or 21 cells, apart. Zero columns
    // would divide by zero below, hence the tests.
    const std::uint32_t relative = (cursorAddress - start) & 0x3FFF;
    const std::uint32_t cursorColumn = columns == 0 ? 0 : relative % columns;
    const std::uint32_t cursorRow = columns == 0 ? 0 : relative / columns;

    std::string out = line("time %.6f\n", pc::ticksToSeconds(now));
    out += line("crtc rows %u cols %u scanlines %u\n", rows, columns, scanLines);
    out += line("display %s blink %s border %u\n",
                (video.modeControl & pc::mode_control::kVideoEnable) ? "on" : "off",
                (video.modeControl & pc::mode_control::kBlinkEnable) ? "on" : "off",
                video.colourSelect & 0x0Fu);
    out += line("cursor %u %u %s\n", cursorColumn, cursorRow, cursorShown ? "shown" : "hidden");
    auto cell = [&](std::uint32_t row, std::uint32_t column) {
        // Each cell is two bytes, character then attribute, wrapping at the end of video memory.
        // From start 0 with 40 columns, row 1 column 2 is byte 84 and its attribute byte 85.
        return ((start + row * columns + column) * 2) % pc::kVideoMemoryBytes;
    };
    out += "chars\n";
    for (std::uint32_t row = 0; row < rows; ++row) {
        for (std::uint32_t column = 0; column < columns; ++column)
            out += pc::cp437ToUtf8(video.memory[cell(row, column)]);
        out += '\n';
    }
    out += "attrs\n";
    for (std::uint32_t row = 0; row < rows; ++row) {
        for (std::uint32_t column = 0; column < columns; ++column)
            out += line("%02X", video.memory[(cell(row, column) + 1) % pc::kVideoMemoryBytes]);
        out += '\n';
    }
    return out;
}

}  // namespace host
