/*
 * Turns a snapshot of video memory and registers into RGB dots, and works out which lines differ
 * between two snapshots. Both paths decode the registers through Layout and Cursor and take the
 * blink phases from the frame number, so the comparison agrees with the drawing. renderLines does
 * the drawing; renderPicture gives it a buffer of the whole picture, and renderFramedPicture
 * copies that result into a border. Nothing is kept between calls: the same state, time and font
 * give the same dots.
 */
#include "pc/renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pc {

namespace {

// Caps that keep any register values to a bounded picture.
constexpr int kMaxColumns = 128;
constexpr int kMaxRows = 128;

constexpr int kCellDots = 8;
// For each four bits of a glyph's line, a word of all ones for each dot that shows the front.
constexpr std::array<std::array<std::uint32_t, 4>, 16> kNibbleDots = [] {
    // Bit 3 is the leftmost dot: for n = 1010 binary, entries 0 and 2 are all ones and entries 1
    // and 3 are zero.
    std::array<std::array<std::uint32_t, 4>, 16> masks{};
    for (std::uint32_t n = 0; n < 16; ++n) {
        for (std::uint32_t x = 0; x < 4; ++x) masks[n][x] = (n & (8u >> x)) ? ~0u : 0u;
    }
    return masks;
}();
constexpr int kGlyphLines = 8;
// What the CRTC registers say about the picture, in the widths the 6845 gives them.
struct Layout {
    int columns;  // drawn per row
    // Kept uncapped: with 200 displayed columns only 128 are drawn, but the next row still begins
    // 200 addresses on.
    int stride;   // addresses per row
    int rows;
    int linesPerRow;
    std::uint32_t start;

    static Layout of(const CrtcRegisters& r) {
        const auto columns = static_cast<int>(crtc::displayedColumns(r));
        return {std::min(columns, kMaxColumns), columns,
                std::min(static_cast<int>(crtc::displayedRows(r)), kMaxRows),
                static_cast<int>(crtc::linesPerRow(r)), crtc::startAddress(r)};
    }
    // Includes the start address, so scrolling by moving it counts as a new layout and
    // changedLines then reports every line.
    bool operator==(const Layout&) const = default;
};

struct Cursor {
    bool shown;
    std::uint32_t address;
    int firstLine;
    int lastLine;

    static Cursor of(const CrtcRegisters& r, Ticks frame) {
        const auto first = static_cast<int>(crtc::cursorStartLine(r));
        const auto last = static_cast<int>(crtc::cursorEndLine(r));
        // On for eight frames and off for eight: frames 0 to 7 show the cursor, 8 to 15 don't, and
        // 16 shows it again.
        const bool blinkOn = frame % 16 < 8;
        // A start line below the end line gives no cursor here rather than a split one, and a
        // start beyond the glyph's eight lines gives none either.
        const bool shown =
            blinkOn && !crtc::cursorHidden(r) && first <= last && first < kGlyphLines;
        return {shown, crtc::cursorAddress(r), first, last};
    }

    // Two hidden cursors are equal whatever their registers say, so moving a cursor in its off
    // phase causes no redraw.
    bool operator==(const Cursor& other) const {
        if (!shown || !other.shown) return shown == other.shown;
        return address == other.address && firstLine == other.firstLine &&
               lastLine == other.lastLine;
    }

    bool covers(std::uint32_t at, int line) const {
        return shown && at == address && line >= firstLine && line <= lastLine;
    }
};

// The colours one cell shows from its attribute byte: the low nibble in front, the high nibble
// behind, unless blinking is enabled, when bit 7 instead hides the front in the blink's off phase.
struct CellColours {
    std::uint8_t foreground;
    std::uint8_t background;
    bool hidden;

    static CellColours of(std::uint8_t attribute, bool blinkEnabled, bool blinkOn) {
        CellColours c{static_cast<std::uint8_t>(attribute & 0x0F),
                      static_cast<std::uint8_t>(attribute >> 4), false};
        // Bit 7 now means blink, leaving three bits of background: attribute 0x9F gives background
        // 1 instead of 9, and its front vanishes in the off phase.
        if (blinkEnabled) {
            c.background &= 0x07;
            c.hidden = (attribute & 0x80) != 0 && !blinkOn;
        }
        return c;
    }
};

}  // namespace

PictureSize pictureSize(const VideoState& state) {
    const Layout layout = Layout::of(state.crtc);
    return {layout.columns * kCellDots, layout.rows * layout.linesPerRow};
}

// With video disabled the border is black, like the picture area, whatever colour is selected.
std::uint32_t borderColour(const VideoState& state) {
    const bool enabled = (state.modeControl & mode_control::kVideoEnable) != 0;
    return kCgaPalette[enabled ? state.colourSelect & 0x0F : 0];
}

void renderLines(const VideoState& state, Ticks now, LineSpan lines, std::uint32_t* dots,
                 std::ptrdiff_t pitch, const Font8x8& font) {
    const Layout layout = Layout::of(state.crtc);
    const int width = layout.columns * kCellDots;
    // The request is clipped to the picture, so a span reaching above or below it draws just the
    // lines that exist.
    const int first = std::max(lines.first, 0);
    const int end = std::min(lines.end, layout.rows * layout.linesPerRow);
    const bool enabled = (state.modeControl & mode_control::kVideoEnable) != 0;
    const Ticks frame = now / kTicksPerFrame;
    const bool blinkEnabled = (state.modeControl & mode_control::kBlinkEnable) != 0;
    const bool blinkOn = frame % 32 < 16;
    const Cursor cursor = Cursor::of(state.crtc, frame);

    for (int y = first; y < end; ++y) {
        std::uint32_t* dot = dots + (y - lines.first) * pitch;
        if (!enabled) {
            std::fill(dot, dot + width, kCgaPalette[0]);
            continue;
        }
        const int row = y / layout.linesPerRow;
        const int line = y % layout.linesPerRow;
        const std::uint32_t rowStart =
            layout.start + static_cast<std::uint32_t>(row * layout.stride);
        for (int column = 0; column < layout.columns; ++column) {
            // Two wraps apply: the cell address wraps at the CRTC's address mask, then the byte
            // offset wraps at the end of video memory, so no register values can index outside it.
            const std::uint32_t address =
                (rowStart + static_cast<std::uint32_t>(column)) & crtc::kAddressMask;
            const std::size_t byte = (address * 2) % kVideoMemoryBytes;
            const std::uint8_t character = state.memory[byte];
            const CellColours colours =
                CellColours::of(state.memory[byte + 1], blinkEnabled, blinkOn);

            // Rows taller than the font's eight lines show plain background below the glyph.
            std::uint8_t bits = line < kGlyphLines ? font[character][line] : 0;
            if (colours.hidden) bits = 0;
            // Must come after the blink test, so that the cursor still shows over a character in
            // its off phase.
            if (cursor.covers(address, line)) bits = 0xFF;
            const std::uint32_t back = kCgaPalette[colours.background];
            // XOR picks the colour without a branch: a zero mask leaves the background, and an
            // all-ones mask gives back ^ (front ^ back), which is the front.
            const std::uint32_t toFront = kCgaPalette[colours.foreground] ^ back;
            // Four dots at a time, from each half of the glyph's line.
            const std::array<std::uint32_t, 4>& left = kNibbleDots[bits >> 4];
            const std::array<std::uint32_t, 4>& right = kNibbleDots[bits & 0x0F];
            for (int x = 0; x < 4; ++x) dot[x] = back ^ (toFront & left[x]);
            for (int x = 0; x < 4; ++x) dot[4 + x] = back ^ (toFront & right[x]);
            dot += kCellDots;
        }
    }
}

Picture renderPicture(const VideoState& state, Ticks now, const Font8x8& font) {
    const PictureSize size = pictureSize(state);
    Picture picture;
    picture.width = size.width;
    picture.height = size.height;
    // The size is widened before multiplying, and an empty picture simply gives no dots.
    picture.dots.assign(static_cast<std::size_t>(picture.width) * picture.height, kCgaPalette[0]);
    renderLines(state, now, {0, size.height}, picture.dots.data(), size.width, font);
    return picture;
}

Picture renderFramedPicture(const VideoState& state, Ticks now, const Font8x8& font) {
    const Picture inner = renderPicture(state, now, font);
    Picture framed;
    framed.width = inner.width + 2 * kBorderDots;
    framed.height = inner.height + 2 * kBorderLines;
    // The whole frame starts in the border colour; the copy below overwrites the inside, shifted
    // by the border's width and height.
    framed.dots.assign(static_cast<std::size_t>(framed.width) * framed.height, borderColour(state));
    for (int y = 0; y < inner.height; ++y) {
        const auto from = inner.dots.begin() + static_cast<std::ptrdiff_t>(y) * inner.width;
        const auto to = framed.dots.begin() +
                        static_cast<std::ptrdiff_t>(y + kBorderLines) * framed.width + kBorderDots;
        std::copy(from, from + inner.width, to);
    }
    return framed;
}

namespace {

// Whether a row's address range, `columns` from `rowStart`, holds `address`.
bool rowHolds(std::uint32_t rowStart, int columns, std::uint32_t address) {
    // The masked unsigned difference handles a row that wraps past the last address. For a row of
    // 80 from 80, address 100 gives 20 and is inside, while 79 wraps round to the mask's largest
    // value and is outside.
    return ((address - rowStart) & crtc::kAddressMask) < static_cast<std::uint32_t>(columns);
}

// Whether a row shows a different character or attribute in `after` than in `before`, or, when
// the blink phase turned, any attribute that blinks.
bool rowDiffers(const VideoState& before, const VideoState& after, std::uint32_t rowStart,
                int columns, bool blinkTurned) {
    // A row whose cells lie in one piece of the memory, without wrapping, is compared at once
    // (the same answer as cell by cell, when no blink turned).
    const std::uint32_t first = rowStart & crtc::kAddressMask;
    // Each cell takes two bytes, character then attribute, so this is the number of cells before
    // the memory repeats.
    constexpr std::uint32_t kCells = kVideoMemoryBytes / 2;
    if (!blinkTurned && first % kCells + static_cast<std::uint32_t>(columns) <= kCells) {
        const std::size_t byte = (first * 2) % kVideoMemoryBytes;
        return std::memcmp(before.memory.data() + byte, after.memory.data() + byte,
                           static_cast<std::size_t>(columns) * 2) != 0;
    }
    for (int column = 0; column < columns; ++column) {
        const std::uint32_t address =
            (rowStart + static_cast<std::uint32_t>(column)) & crtc::kAddressMask;
        const std::size_t byte = (address * 2) % kVideoMemoryBytes;
        if (before.memory[byte] != after.memory[byte]) return true;
        if (before.memory[byte + 1] != after.memory[byte + 1]) return true;
        // The bytes match here, yet the picture differs because the phase hides or reveals this
        // character.
        if (blinkTurned && (after.memory[byte + 1] & 0x80) != 0) return true;
    }
    return false;
}

}  // namespace

// Goes from cheap tests to dear ones: layout and mode first, then disabled video, then row by row.
// The colour-select register is not compared, since renderPicture doesn't use it; a caller drawing
// the border must watch that itself.
std::vector<LineSpan> changedLines(const VideoState& before, Ticks beforeAt,
                                   const VideoState& after, Ticks afterAt) {
    const Layout layout = Layout::of(after.crtc);
    const int height = layout.rows * layout.linesPerRow;
    if (Layout::of(before.crtc) != layout || before.modeControl != after.modeControl)
        return height > 0 ? std::vector<LineSpan>{{0, height}} : std::vector<LineSpan>{};
    // The modes are equal by now, so video is off in both states and both pictures are black,
    // whatever the memory holds.
    if (!(after.modeControl & mode_control::kVideoEnable)) return {};

    const Ticks beforeFrame = beforeAt / kTicksPerFrame;
    const Ticks afterFrame = afterAt / kTicksPerFrame;
    // Compares phases, not elapsed frames: frames 10 and 40 are both in the on phase, so nothing
    // turned, while 10 and 20 differ.
    const bool blinkTurned = (after.modeControl & mode_control::kBlinkEnable) != 0 &&
                             (beforeFrame % 32 < 16) != (afterFrame % 32 < 16);
    const Cursor beforeCursor = Cursor::of(before.crtc, beforeFrame);
    const Cursor afterCursor = Cursor::of(after.crtc, afterFrame);
    const bool cursorMoved = beforeCursor != afterCursor;

    std::vector<LineSpan> spans;
    for (int row = 0; row < layout.rows; ++row) {
        const std::uint32_t rowStart =
            layout.start + static_cast<std::uint32_t>(row * layout.stride);
        // Both the row the cursor left and the row it reached need redrawing, one to erase it and
        // one to draw it.
        const bool cursorHere =
            cursorMoved &&
            ((beforeCursor.shown && rowHolds(rowStart, layout.columns, beforeCursor.address)) ||
             (afterCursor.shown && rowHolds(rowStart, layout.columns, afterCursor.address)));
        if (!cursorHere && !rowDiffers(before, after, rowStart, layout.columns, blinkTurned))
            continue;
        const int first = row * layout.linesPerRow;
        // With 8-line rows, changed rows 2 and 3 become one span, 16 to 32, while an unchanged row
        // between two changed ones keeps their spans apart.
        if (!spans.empty() && spans.back().end == first)
            spans.back().end = first + layout.linesPerRow;
        else
            spans.push_back({first, first + layout.linesPerRow});
    }
    return spans;
}

}  // namespace pc
