#include "pc/renderer.h"

#include <algorithm>

namespace pc {

namespace {

// Caps that keep any register values to a bounded picture.
constexpr int kMaxColumns = 128;
constexpr int kMaxRows = 128;

constexpr int kCellDots = 8;
constexpr int kGlyphLines = 8;
// What the CRTC registers say about the picture, in the widths the 6845 gives them.
struct Layout {
    int columns;  // drawn per row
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
};

struct Cursor {
    bool shown;
    std::uint32_t address;
    int firstLine;
    int lastLine;

    static Cursor of(const CrtcRegisters& r, Ticks frame) {
        const auto first = static_cast<int>(crtc::cursorStartLine(r));
        const auto last = static_cast<int>(crtc::cursorEndLine(r));
        const bool blinkOn = frame % 16 < 8;
        const bool shown =
            blinkOn && !crtc::cursorHidden(r) && first <= last && first < kGlyphLines;
        return {shown, crtc::cursorAddress(r), first, last};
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
        if (blinkEnabled) {
            c.background &= 0x07;
            c.hidden = (attribute & 0x80) != 0 && !blinkOn;
        }
        return c;
    }
};

}  // namespace

Picture renderPicture(const VideoState& state, Ticks now, const Font8x8& font) {
    const Layout layout = Layout::of(state.crtc);
    Picture picture;
    picture.width = layout.columns * kCellDots;
    picture.height = layout.rows * layout.linesPerRow;
    picture.dots.assign(static_cast<std::size_t>(picture.width) * picture.height, kCgaPalette[0]);
    if (!(state.modeControl & mode_control::kVideoEnable)) return picture;

    const Ticks frame = now / kTicksPerFrame;
    const bool blinkEnabled = (state.modeControl & mode_control::kBlinkEnable) != 0;
    const bool blinkOn = frame % 32 < 16;
    const Cursor cursor = Cursor::of(state.crtc, frame);

    auto dot = picture.dots.begin();
    for (int row = 0; row < layout.rows; ++row) {
        const std::uint32_t rowStart =
            layout.start + static_cast<std::uint32_t>(row * layout.stride);
        for (int line = 0; line < layout.linesPerRow; ++line) {
            for (int column = 0; column < layout.columns; ++column) {
                const std::uint32_t address = (rowStart + column) & crtc::kAddressMask;
                const std::size_t byte = (address * 2) % kVideoMemoryBytes;
                const std::uint8_t character = state.memory[byte];
                const CellColours colours =
                    CellColours::of(state.memory[byte + 1], blinkEnabled, blinkOn);

                std::uint8_t bits = line < kGlyphLines ? font[character][line] : 0;
                if (colours.hidden) bits = 0;
                if (cursor.covers(address, line)) bits = 0xFF;
                const std::uint32_t front = kCgaPalette[colours.foreground];
                const std::uint32_t back = kCgaPalette[colours.background];
                for (int x = 0; x < kCellDots; ++x, ++dot) {
                    *dot = (bits & (0x80 >> x)) ? front : back;
                }
            }
        }
    }
    return picture;
}

Picture renderFramedPicture(const VideoState& state, Ticks now, const Font8x8& font) {
    const Picture inner = renderPicture(state, now, font);
    const bool enabled = (state.modeControl & mode_control::kVideoEnable) != 0;
    Picture framed;
    framed.width = inner.width + 2 * kBorderDots;
    framed.height = inner.height + 2 * kBorderLines;
    framed.dots.assign(static_cast<std::size_t>(framed.width) * framed.height,
                       kCgaPalette[enabled ? state.colourSelect & 0x0F : 0]);
    for (int y = 0; y < inner.height; ++y) {
        const auto from = inner.dots.begin() + static_cast<std::ptrdiff_t>(y) * inner.width;
        const auto to = framed.dots.begin() +
                        static_cast<std::ptrdiff_t>(y + kBorderLines) * framed.width + kBorderDots;
        std::copy(from, from + inner.width, to);
    }
    return framed;
}

}  // namespace pc
