/*
 * Draws the icons of a data block onto one picture, the status icons on top and a band for each
 * formation below. drawIconSheet goes over the formations twice, first to add up the size and then
 * to draw, so the measuring and drawing sums have to agree. Positions are in dots; cells and
 * pixels become dots through the constants below. The drawing all ends in Canvas::fill, which
 * clips at the edges, so an icon that reaches outside the picture is cut off.
 */
#include "vortane-data/icon_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "pc/font.h"
#include "vortane-data/block_decoder.h"
#include "vortane-data/block_layout.h"

namespace vortane::data_tool {

namespace {

constexpr int kPixelWidth = 6;   // dots per pixel: the low-resolution screen's pixels are a little
constexpr int kPixelHeight = 7;  // taller than wide on a 4:3 display
constexpr int kCellWidth = 2 * kPixelWidth;
constexpr int kMargin = 16;
constexpr int kGap = 14;
constexpr int kVariantGap = 28;
constexpr int kLabelColumn = 132;
constexpr int kTextHeight = 10;
constexpr std::uint32_t kTextColour = 0xAAAAAA;
constexpr std::uint32_t kOutlineColour = 0x404040;

// Holds the picture as rows of 0xRRGGBB dots, black at first. Later drawing replaces what is there
// and does not XOR with it.
class Canvas {
  public:
    Canvas(int width, int height) {
        picture_.width = width;
        picture_.height = height;
        // The cast comes first so that the product is worked out in size_t.
        picture_.dots.assign(static_cast<std::size_t>(width) * height, 0);
    }

    void fill(int x, int y, int w, int h, std::uint32_t colour) {
        // Clipping both ends lets callers pass negative or oversized rectangles: x = -3 with w = 5
        // fills columns 0 and 1.
        for (int j = std::max(0, y); j < std::min(picture_.height, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(picture_.width, x + w); ++i)
                picture_.dots[static_cast<std::size_t>(j) * picture_.width + i] = colour;
    }

    void outline(int x, int y, int w, int h, std::uint32_t colour) {
        // The lines lie just outside the w x h area, leaving every dot inside free for the icon.
        fill(x - 1, y - 1, w + 2, 1, colour);
        fill(x - 1, y + h, w + 2, 1, colour);
        fill(x - 1, y - 1, 1, h + 2, colour);
        fill(x + w, y - 1, 1, h + 2, colour);
    }

    void text(int x, int y, std::string_view text, int scale = 1,
              std::uint32_t colour = kTextColour) {
        const pc::Font8x8& font = pc::cp437Font();
        for (const char c : text) {
            // The cast keeps characters above 127 from becoming negative indexes where char is
            // signed.
            const pc::Glyph& glyph = font[static_cast<std::uint8_t>(c)];
            for (int row = 0; row < 8; ++row)
                for (int dot = 0; dot < 8; ++dot)
                    if (glyph[static_cast<std::size_t>(row)] & (0x80 >> dot))
                        fill(x + dot * scale, y + row * scale, scale, scale, colour);
            x += 8 * scale;
        }
    }

    // One cell of the low-resolution screen: its colour byte's two pixels.
    void cell(int x, int y, std::uint8_t colourByte) {
        fill(x, y, kPixelWidth, kPixelHeight, pc::kCgaPalette[colourByte >> 4]);
        fill(x + kPixelWidth, y, kPixelWidth, kPixelHeight, pc::kCgaPalette[colourByte & 0x0F]);
    }

    // Moves the dots out, so it has to be the last call on a canvas.
    pc::Picture take() { return std::move(picture_); }

  private:
    pc::Picture picture_;
};

// Draws an icon's entries as xorIcon would onto a black area whose top-left cell is (x, y),
// each entry's value ANDed with the mask.
void drawIcon(Canvas& canvas, int x, int y, const std::vector<IconEntry>& entries,
              std::uint8_t mask) {
    int offset = 0;
    for (const IconEntry& e : entries) {
        // An odd offset is a character byte and shows no colour cell, but its advance still counts
        // towards the next entry.
        if (offset % kBytesPerCell == 0) {
            // Adding half a row rounds to the nearest one, so offset 156 is row 1, column -2, to
            // the left of x.
            const int row = (offset + kScreenBytesPerRow / 2) / kScreenBytesPerRow;
            const int column = (offset - row * kScreenBytesPerRow) / kBytesPerCell;
            const std::uint8_t value = static_cast<std::uint8_t>(e.value) & mask;
            // On black the value is itself the colour byte seen. A value the mask clears to 0
            // draws nothing.
            if (value != 0) canvas.cell(x + column * kCellWidth, y + row * kPixelHeight, value);
        }
        if ((e.advance & 0xFF) == 0) break;
        offset += e.advance & 0xFF;
    }
}

std::string hexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// The hit box includes both end columns, so a width of 3 covers 4 cells, or 48 dots.
int boxWidth(const FormationLayout& f) {
    return (f.hitBoxWidth + 1) * kCellWidth;
}
int boxHeight(const FormationLayout& f) {
    return (f.hitBoxHeight + 1) * kPixelHeight;
}

int formationWidth(const FormationLayout& f) {
    const int slots = static_cast<int>(f.filledSlots().size());
    // The gap after the last slot is taken off again. Two slots 48 dots wide give 2 * 62 - 14 =
    // 110, and two masks of those give 2 * 138 - 28 = 248.
    const int variant = slots * (boxWidth(f) + kGap) - kGap;
    return static_cast<int>(f.masks.size()) * (variant + kVariantGap) - kVariantGap;
}

constexpr int kStatusBox = 4 * kCellWidth;  // two cells of margin around the icon's two
constexpr int kStatusRowHeight = 2 * (7 * kPixelHeight) + 3 * kTextHeight;

void drawStatusIcons(Canvas& canvas, const BlockReader& in, int top) {
    canvas.text(kMargin, top + kTextHeight, "status");
    canvas.text(kMargin, top + 2 * kTextHeight, "icons");
    const int boxHeightDots = 7 * kPixelHeight;
    for (int k = 0; k < address::kStatusIconCount; ++k) {
        const int x = kMargin + kLabelColumn + k * (kStatusBox + 6);
        canvas.text(x, top, std::to_string(k));
        // Each icon is shown twice, over the red band and below that over black, where its stored
        // values appear unchanged.
        for (int over = 0; over < 2; ++over) {
            const int y = top + kTextHeight + over * (boxHeightDots + 4);
            const std::uint8_t band = over == 0 ? kStatusBand : 0x00;
            // The background goes down first, since cell() overwrites; the icon then sits one cell
            // in from each edge.
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 4; ++c)
                    canvas.cell(x + c * kCellWidth, y + r * kPixelHeight, band);
            for (int r = 0; r < address::kStatusIconRows; ++r) {
                for (int c = 0; c < address::kStatusIconCells; ++c) {
                    // Reads the first byte of each two-byte value. Icon 2, row 3, cell 1 is at
                    // 14311 + 40 + 12 + 2 = 14365.
                    const int value = in.byte(address::kStatusIcons + 20 * k + 4 * r + 2 * c);
                    // cell() does not XOR, so the sum is done here: 0xBB over the band 0x44 shows
                    // as 0xFF.
                    canvas.cell(x + (c + 1) * kCellWidth, y + (r + 1) * kPixelHeight,
                                static_cast<std::uint8_t>(value ^ band));
                }
            }
        }
    }
}

int rowOffset(const BlockReader& in, const FormationLayout& f, int slot) {
    if (f.behaviour != Behaviour::Bouncers) return 0;
    // The word is signed, so an offset can also move the icon up. Slot 3 is read from 11692 + 6 =
    // 11698.
    return slot == 1 ? f.slot1RowOffset : in.signedWord(address::kIconRowOffsets + 2 * slot);
}

void drawFormation(Canvas& canvas, const BlockReader& in, const FormationLayout& f, int top) {
    canvas.text(kMargin, top, std::string(1, f.letter), 3, 0xFFFFFF);
    canvas.text(kMargin + 30, top + 8, behaviourName(f.behaviour));
    int x = kMargin + kLabelColumn;
    for (const std::uint8_t mask : f.masks) {
        if (f.masks.size() > 1) canvas.text(x, top, "mask " + hexByte(mask));
        for (const int slot : f.filledSlots()) {
            const IconTable* table = f.tableShownIn(slot);
            // Leaves room for two lines of text, the mask and the slot number.
            const int y = top + 2 * kTextHeight;
            canvas.text(x, top + kTextHeight, std::to_string(slot));
            canvas.outline(x, y, boxWidth(f), boxHeight(f), kOutlineColour);
            // The outline stays where it is and only the icon moves: an offset of 2 rows starts it
            // 14 dots lower. Drawn after the outline, it covers the line wherever it sticks out.
            drawIcon(canvas, x, y + rowOffset(in, f, slot) * kPixelHeight,
                     in.icon(table->address, table->words), mask);
            x += boxWidth(f) + kGap;
        }
        // The last slot has already added kGap, so this widens the space between masks to
        // kVariantGap, as formationWidth counts it.
        x += kVariantGap - kGap;
    }
}

}  // namespace

pc::Picture drawIconSheet(const BlockBytes& bytes) {
    const BlockReader in(bytes);
    // The status row is the least width: 132 + 18 * 54 = 1104 dots before margins.
    int width = kLabelColumn + address::kStatusIconCount * (kStatusBox + 6);
    int height = kStatusRowHeight + kGap;
    for (const FormationLayout& f : formationLayouts()) {
        width = std::max(width, kLabelColumn + formationWidth(f));
        // Must equal the step added to top in the drawing loop, or the last formations would run
        // off the picture.
        height += 2 * kTextHeight + boxHeight(f) + 2 * kGap;
    }
    Canvas canvas(width + 2 * kMargin, height + 2 * kMargin);
    int top = kMargin;
    drawStatusIcons(canvas, in, top);
    top += kStatusRowHeight + kGap;
    for (const FormationLayout& f : formationLayouts()) {
        drawFormation(canvas, in, f, top);
        top += 2 * kTextHeight + boxHeight(f) + 2 * kGap;
    }
    return canvas.take();
}

}  // namespace vortane::data_tool
