/*
 * Renders hand-built video states and compares the resulting dots with colours worked out from the
 * attributes. Helpers supply a CRTC setup for ordinary text or for two-line rows, a test then
 * writes cells and registers into it, and cellLine reads back one scan line of one cell. Character
 * 0xDE is the usual probe, since its left half shows the background and its right half the
 * foreground. The last tests cover the border and register values no sensible program would set.
 */
#include "pc/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace pc {
namespace {

constexpr std::uint8_t kTextMode =
    mode_control::kHighResText | mode_control::kVideoEnable | mode_control::kBlinkEnable;
constexpr std::uint32_t kRed = kCgaPalette[4];
constexpr std::uint32_t kYellow = kCgaPalette[14];
constexpr std::uint32_t kBlue = kCgaPalette[1];
constexpr std::uint8_t kRightHalfBlock = 0xDE;

// 80 × 25 text with `lines` scan lines per row.
VideoState textScreen(int lines = 8) {
    VideoState s;
    // R1 is the columns and R6 the rows. R10 = 32 has bit 5 set, which keeps the cursor off, so it
    // cannot disturb the cell at address 0.
    s.crtc = {113, 80, 90, 10, 31, 6, 25, 28, 2, 7, 32, 0, 0, 0, 0, 0, 0, 0};
    // R9 holds the last scan line of a row, one less than their number: 7 for 8 lines.
    s.crtc[9] = static_cast<std::uint8_t>(lines - 1);
    s.modeControl = kTextMode;
    return s;
}

// 80 × 100 rows of two lines: 160 × 100 half-block dots.
VideoState lowResScreen() {
    VideoState s;
    // R9 = 1 makes rows of two lines. The cursor's lines, 6 and 7, lie below such a row, so it
    // does not show.
    s.crtc = {113, 80, 90, 10, 127, 6, 100, 112, 2, 1, 6, 7, 0, 0, 0, 0, 0, 0};
    s.modeControl = kTextMode;
    return s;
}

// A cell is two bytes, character first. `byte` is a byte offset, twice the cell's word address.
void putCell(VideoState& s, std::size_t byte, std::uint8_t character, std::uint8_t attribute) {
    s.memory[byte] = character;
    s.memory[byte + 1] = attribute;
}

// A moment inside the given frame and not on its boundary, so the renderer has to round down to
// find the frame.
Ticks atFrame(Ticks frame) {
    return frame * kTicksPerFrame + 12345;
}

// The eight dots of one cell's line.
std::array<std::uint32_t, 8> cellLine(const Picture& p, int column, int y) {
    std::array<std::uint32_t, 8> dots{};
    for (int x = 0; x < 8; ++x) dots[x] = p.at(column * 8 + x, y);
    return dots;
}

std::array<std::uint32_t, 8> halves(std::uint32_t left, std::uint32_t right) {
    return {left, left, left, left, right, right, right, right};
}

std::array<std::uint32_t, 8> solid(std::uint32_t colour) {
    return halves(colour, colour);
}

TEST(RendererTest, HalfBlockCellShowsBothColoursOnBothLines) {
    struct Case {
        std::uint32_t start;  // words
        int row;
        int column;
        std::size_t byte;  // where that cell is in memory
    };
    // In the third case the cell's word address is 0x1F80 + 3 * 80 + 10 = 8314. That is byte
    // 16628, which is 244 once the 16384 bytes of memory repeat.
    const Case cases[] = {
        {0, 0, 0, 0},
        {0, 57, 79, (57 * 80 + 79) * 2},
        {0x1F80, 3, 10, 244},  // past the end of memory, into its mirror
        {0x3FFF, 0, 1, 0},     // the 14-bit address wraps
    };
    for (const Case& c : cases) {
        VideoState s = lowResScreen();
        // The start address is split, high byte in R12 and low byte in R13.
        s.crtc[12] = static_cast<std::uint8_t>(c.start >> 8);
        s.crtc[13] = static_cast<std::uint8_t>(c.start);
        // Attribute 0x4E is yellow (14) on red (4).
        putCell(s, c.byte, kRightHalfBlock, 0x4E);
        const Picture p = renderPicture(s, 0);
        ASSERT_EQ(p.width, 640);
        ASSERT_EQ(p.height, 200);
        for (int line : {0, 1}) {
            EXPECT_EQ(cellLine(p, c.column, c.row * 2 + line), halves(kRed, kYellow))
                << "start " << c.start << " line " << line;
        }
        // The next cell was never written, and its zero attribute is black on black. After column
        // 79 the check returns to column 0 of the same row.
        EXPECT_EQ(cellLine(p, (c.column + 1) % 80, c.row * 2), solid(0));
    }
}

TEST(RendererTest, TextCellDrawsItsGlyphAndBlankLinesBelowIt) {
    // With 14 lines, the glyph's eight rows are followed by six lines of plain background.
    for (int lines : {8, 14}) {
        VideoState s = textScreen(lines);
        const int row = 2;
        const int column = 5;
        putCell(s, (row * 80 + column) * 2, 'A', 0x1F);
        const Picture p = renderPicture(s, 0);
        ASSERT_EQ(p.width, 640);
        ASSERT_EQ(p.height, 25 * lines);
        const Glyph& glyph = cp437Font()['A'];
        for (int line = 0; line < lines; ++line) {
            const auto dots = cellLine(p, column, row * lines + line);
            for (int x = 0; x < 8; ++x) {
                // The test of `line` comes first because a glyph has only eight rows to index.
                const bool lit = line < 8 && (glyph[line] & (0x80 >> x));
                EXPECT_EQ(dots[x], lit ? kCgaPalette[15] : kBlue) << line << "," << x;
            }
        }
    }
}

TEST(RendererTest, BlinkBitHidesTheForegroundOrBrightensTheBackground) {
    struct Case {
        bool blinkEnabled;
        std::uint8_t attribute;
        Ticks frame;
        std::uint8_t left;   // background
        std::uint8_t right;  // foreground
    };
    // Attribute 0xCE has bit 7 set. With blinking off, that bit makes the background 0xC; with it
    // on, the background stays 0x4 and the foreground is hidden in frames 16 to 31 of each 32.
    // Attribute 0x4E lacks the bit, so frame 16 still shows it.
    const Case cases[] = {
        {false, 0xCE, 0, 0xC, 0xE}, {false, 0xCE, 20, 0xC, 0xE}, {true, 0xCE, 0, 0x4, 0xE},
        {true, 0xCE, 15, 0x4, 0xE}, {true, 0xCE, 16, 0x4, 0x4},  {true, 0xCE, 31, 0x4, 0x4},
        {true, 0xCE, 32, 0x4, 0xE}, {true, 0x4E, 16, 0x4, 0xE},
    };
    for (const Case& c : cases) {
        VideoState s = textScreen();
        if (!c.blinkEnabled) s.modeControl &= ~mode_control::kBlinkEnable;
        putCell(s, 0, kRightHalfBlock, c.attribute);
        const Picture p = renderPicture(s, atFrame(c.frame));
        EXPECT_EQ(cellLine(p, 0, 3), halves(kCgaPalette[c.left], kCgaPalette[c.right]))
            << c.blinkEnabled << " " << int{c.attribute} << " frame " << c.frame;
    }
}

TEST(RendererTest, CursorIsDrawnInTheForegroundOnItsLines) {
    struct Case {
        std::uint8_t startRegister;  // R10
        std::uint8_t endRegister;    // R11
        Ticks frame;
        int first;  // lines expected to show it; none when first > last
        int last;
    };
    // The cursor is shown in frames 0 to 7 and hidden from frame 8, then back at 16. An end above
    // the start shows nothing, and neither does a start of 8, even in a row of 14 lines.
    const Case cases[] = {
        {6, 7, 0, 6, 7},    {6, 7, 7, 6, 7},  {6, 7, 8, 1, 0},  // blinks every 8 frames
        {6, 7, 16, 6, 7},   {0, 7, 0, 0, 7},  {2, 11, 0, 2, 11},
        {0x26, 7, 0, 1, 0},  // R10 bit 5 turns it off
        {7, 6, 0, 1, 0},    {8, 12, 0, 1, 0},
    };
    const int lines = 14;
    const int row = 2;
    const int column = 5;
    for (const Case& c : cases) {
        VideoState s = textScreen(lines);
        // A space has no dots of its own, so yellow in this cell can only come from the cursor.
        putCell(s, (row * 80 + column) * 2, ' ', 0x1E);
        s.crtc[10] = c.startRegister;
        s.crtc[11] = c.endRegister;
        // The address, 165, fits the low byte in R15; the high byte in R14 is still 0 from
        // textScreen.
        s.crtc[15] = row * 80 + column;
        const Picture p = renderPicture(s, atFrame(c.frame));
        for (int line = 0; line < lines; ++line) {
            const bool lit = line >= c.first && line <= c.last;
            EXPECT_EQ(cellLine(p, column, row * lines + line), solid(lit ? kYellow : kBlue))
                << int{c.startRegister} << "-" << int{c.endRegister} << " frame " << c.frame
                << " line " << line;
        }
        // The cursor must not run on into the next cell, which is black.
        EXPECT_EQ(cellLine(p, column + 1, row * lines + c.first), solid(0));
    }
}

TEST(RendererTest, DisabledVideoIsBlackBorderAndAll) {
    VideoState s = textScreen();
    // Fills characters and attributes alike, so the screen would be full of yellow letters on red
    // if video were on.
    s.memory.fill(0x4E);
    s.colourSelect = 0x0E;
    s.modeControl &= ~mode_control::kVideoEnable;
    for (const Picture& p : {renderPicture(s, 0), renderFramedPicture(s, 0)}) {
        ASSERT_FALSE(p.dots.empty());
        EXPECT_EQ(std::set<std::uint32_t>(p.dots.begin(), p.dots.end()),
                  std::set<std::uint32_t>{0});
    }
}

TEST(RendererTest, FramedPictureHasABorderOfTheColourSelectColour) {
    VideoState s = lowResScreen();
    s.memory.fill(0x4E);
    // 0x31 & 0x0F is 1, blue.
    s.colourSelect = 0x31;  // only the low nibble is the border
    const Picture inner = renderPicture(s, 0);
    const Picture framed = renderFramedPicture(s, 0);
    ASSERT_EQ(framed.width, 640 + 2 * kBorderDots);
    ASSERT_EQ(framed.height, 200 + 2 * kBorderLines);
    for (int y = 0; y < framed.height; ++y) {
        for (int x = 0; x < framed.width; ++x) {
            // Position within the inner picture; negative or too large a value means the dot
            // belongs to the border.
            const int ix = x - kBorderDots;
            const int iy = y - kBorderLines;
            const bool inside = ix >= 0 && ix < inner.width && iy >= 0 && iy < inner.height;
            ASSERT_EQ(framed.at(x, y), inside ? inner.at(ix, iy) : kBlue) << x << "," << y;
        }
    }
}

TEST(RendererTest, AnyRegisterValuesRenderWithinBounds) {
    VideoState s;
    std::mt19937 random(3);
    for (std::uint8_t& b : s.memory) b = static_cast<std::uint8_t>(random());
    s.modeControl = 0xFF;

    // Registers at 0xFF must be held to 128 columns, 127 rows and 32 lines per row.
    s.crtc.fill(0xFF);
    Picture p = renderPicture(s, 0);
    EXPECT_EQ(p.width, 128 * 8);
    EXPECT_EQ(p.height, 127 * 32);
    EXPECT_EQ(p.dots.size(), std::size_t{128 * 8} * 127 * 32);

    // No columns and no rows leave an empty picture, so only the border on both sides remains.
    s.crtc.fill(0);
    p = renderFramedPicture(s, 0);
    EXPECT_EQ(p.width, 2 * kBorderDots);
    EXPECT_EQ(p.height, 2 * kBorderLines);

    for (int i = 0; i < 10; ++i) {
        for (std::uint8_t& r : s.crtc) r = static_cast<std::uint8_t>(random());
        p = renderFramedPicture(s, random());
        // Random registers give no fixed size to expect, only that the dots match the dimensions
        // reported.
        EXPECT_EQ(p.dots.size(), static_cast<std::size_t>(p.width) * p.height);
    }
}

}  // namespace
}  // namespace pc
