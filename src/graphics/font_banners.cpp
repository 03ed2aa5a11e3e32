/*
 * Turns the ROM font into cell masks held in the image, then draws banner texts into image buffers
 * by mixing two colours through those masks. expandRomFont has to run before renderBanner, because
 * renderBannerChar reads the masks and not the ROM. The screen is not touched here; a finished
 * buffer waits for copyStrip.
 */
#include "graphics/font_banners.h"

#include <algorithm>

#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

// Only codes 0..127 get masks, so banner texts have to keep to them.
constexpr std::uint16_t kRomGlyphs = 128;
constexpr std::uint8_t kGlyphRows = 8;
constexpr std::uint8_t kCellsPerGlyphRow = 4;
constexpr std::uint16_t kMaskBytesPerGlyph = kGlyphRows * kCellsPerGlyphRow;
constexpr std::uint8_t kBlank = ' ';

// A pair of font pixels (left pixel in the high bit) as a cell mask: a 0xF nibble per lit pixel.
constexpr std::uint8_t kPairMask[4] = {0x00, 0x0F, 0xF0, 0xFF};

// Glyph 65, row 2, cell 1 lies 32 * 65 + 4 * 2 + 1 = 2089 bytes into the masks.
std::uint16_t maskOffset(std::uint8_t glyph, std::uint8_t row, std::uint8_t cell) {
    return static_cast<std::uint16_t>(var::fontMasks.offset + kMaskBytesPerGlyph * glyph +
                                      kCellsPerGlyphRow * row + cell);
}

std::uint8_t bothNibbles(std::uint8_t colour) {
    return static_cast<std::uint8_t>((colour << 4) | colour);
}

}  // namespace

void expandRomFont(Context& ctx) {
    for (std::uint16_t g = 0; g < kRomGlyphs; ++g) {
        for (std::uint8_t r = 0; r < kGlyphRows; ++r) {
            const auto romOffset = static_cast<std::uint16_t>(pc::kRomFontOffset + 8 * g + r);
            expandFontRow(ctx, static_cast<std::uint8_t>(g), r,
                          ctx.pc.memory().readByte({pc::segment::kRom, romOffset}));
        }
    }
}

void expandFontRow(Context& ctx, std::uint8_t glyph, std::uint8_t row, std::uint8_t fontByte) {
    for (std::uint8_t k = 0; k < kCellsPerGlyphRow; ++k) {
        // The AND drops the bits shifted out of the byte: 0x18 gives the pairs 0, 1, 2, 0 and so
        // the masks 00, 0F, F0, 00.
        const auto pair = static_cast<std::uint8_t>(((fontByte << (2 * k)) & 0xC0) >> 6);
        ctx.image.setImageByte(maskOffset(glyph, row, k), kPairMask[pair]);
    }
}

void renderBanner(Context& ctx, std::string_view text, std::uint8_t foreground,
                  std::uint8_t background, std::uint8_t number) {
    BannerText work;
    work.length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), kBannerTextLength));
    std::copy_n(text.begin(), work.length, work.characters.begin());
    extendBannerText(work, kBannerTextLength);
    for (std::uint8_t i = 1; i <= kBannerTextLength; ++i) {
        renderBannerChar(ctx, work.characters[i - 1], static_cast<std::uint16_t>(4 * (i - 1)),
                         foreground, background, number);
    }
}

void extendBannerText(BannerText& text, std::uint8_t n) {
    n = std::min(n, kBannerTextLength);
    const std::uint8_t length = text.length;
    if (n < length) {
        text.length = n;
        return;
    }
    // Character i takes character i - (n - L): for a text of at least n/2 characters that puts a
    // copy of its last n - L characters after it. A shorter text would reach before its own
    // start; those positions are left blank.
    const int shift = n - length;
    // With 50 characters and n = 80 the shift is 30, and 51..80 repeat 21..50. With 30 characters
    // the shift is 50: 31..50 become blank and 51..80 repeat 1..30. The source never passes the
    // old length, so a character written here is not read again.
    for (int i = length + 1; i <= n; ++i) {
        const int source = i - shift;
        text.characters[i - 1] = source >= 1 ? text.characters[source - 1] : kBlank;
    }
}

void renderBannerChar(Context& ctx, std::uint8_t ch, std::uint16_t column, std::uint8_t foreground,
                      std::uint8_t background, std::uint8_t number) {
    const std::uint8_t f = bothNibbles(foreground);
    const std::uint8_t b = bothNibbles(background);
    const std::uint16_t buffer = bannerBuffer(number);
    for (std::uint8_t r = 0; r < kGlyphRows; ++r) {
        for (std::uint8_t k = 0; k < kCellsPerGlyphRow; ++k) {
            const std::uint8_t m = ctx.image.imageByte(maskOffset(ch, r, k));
            // Each mask nibble is 0 or F, so a pixel takes one colour whole: foreground 15 on
            // background 1 through mask 0F gives 1F.
            const auto value = static_cast<std::uint8_t>((b & ~m) | (f & m));
            const auto at =
                static_cast<std::uint16_t>(buffer + kBannerColumnBytes * (column + k) + 2 * r);
            ctx.image.setImageWord(at, value);
        }
    }
}

std::uint16_t bannerBuffer(std::uint8_t number) {
    switch (number) {
        case 1:
            return var::creditBanner.offset;
        case 2:
            return var::statsBanner.offset;
        default:
            return var::productBanner.offset;
    }
}

}  // namespace vortane
