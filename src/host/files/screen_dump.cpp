/*
 * Renders the text screen as lines of plain text from the CRTC registers and video memory, and
 * writes them to a file. formatScreenDump works out the geometry first, then walks the same cells
 * twice, once for characters and once for attributes.
 */
#include "host/files/screen_dump.h"

#include <algorithm>
#include <cstdio>

#include "host/files/whole_file.h"
#include "pc/cp437.h"

namespace host {

namespace {

// These bound the dump to 128 × 128 cells, whatever the registers hold.
constexpr std::uint32_t kMaxRows = 128;
constexpr std::uint32_t kMaxColumns = 128;

// Output beyond 127 characters is cut off, so this suits short lines only; the rows are put
// together piece by piece.
std::string line(const char* format, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

std::string formatScreenDump(const pc::VideoState& video, pc::Ticks now) {
    namespace crtc = pc::crtc;
    const pc::CrtcRegisters& r = video.crtc;
    const std::uint32_t rows = std::min(crtc::displayedRows(r), kMaxRows);
    const std::uint32_t columns = std::min(crtc::displayedColumns(r), kMaxColumns);
    const std::uint32_t scanLines = crtc::linesPerRow(r);
    const std::uint32_t start = crtc::startAddress(r);
    const std::uint32_t cursorStart = crtc::cursorStartLine(r);
    const std::uint32_t cursorEnd = crtc::cursorEndLine(r);
    const bool cursorShown = !crtc::cursorHidden(r) && cursorStart <= cursorEnd &&
                             cursorStart < std::min<std::uint32_t>(scanLines, 8);
    // The cursor's distance from the top left cell, wrapped by the mask when it lies before the
    // start. With 80 columns, start 80 and cursor 165 give 85: column 5, row 1. The row is not
    // limited to those displayed.
    const std::uint32_t relative = (crtc::cursorAddress(r) - start) & crtc::kAddressMask;
    const std::uint32_t cursorColumn = columns == 0 ? 0 : relative % columns;
    const std::uint32_t cursorRow = columns == 0 ? 0 : relative / columns;

    std::string out = line("time %.6f\n", pc::ticksToSeconds(now));
    out += line("crtc rows %u cols %u scanlines %u\n", rows, columns, scanLines);
    out += line("display %s blink %s border %u\n",
                (video.modeControl & pc::mode_control::kVideoEnable) ? "on" : "off",
                (video.modeControl & pc::mode_control::kBlinkEnable) ? "on" : "off",
                video.colourSelect & 0x0Fu);
    out += line("cursor %u %u %s\n", cursorColumn, cursorRow, cursorShown ? "shown" : "hidden");
    // The offset of a cell's character byte; its attribute is the byte after. With start 0 and 80
    // columns, row 1, column 5 is cell 85, so bytes 170 and 171. The remainder wraps a screen that
    // runs past the end of video memory.
    auto cell = [&](std::uint32_t row, std::uint32_t column) {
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

void writeScreenDump(const std::filesystem::path& path, const pc::VideoState& video,
                     pc::Ticks now) {
    const std::string dump = formatScreenDump(video, now);
    writeWholeFile(path, {reinterpret_cast<const std::uint8_t*>(dump.data()), dump.size()},
                   "dump file");
}

}  // namespace host
