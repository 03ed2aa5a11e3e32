/*
 * Checks the way from the ROM font to finished banner text. Each font row is first expanded into
 * four mask bytes, one for each pair of pixels; a character is then rendered from these masks into
 * a banner buffer in two colours, and a whole text is cut or extended to 80 characters and
 * rendered one after another. The masks must therefore be expanded before any character with lit
 * pixels is rendered. Whole banners are checked against single characters rendered in a second
 * Context, so those tests build on the single-character ones.
 */
#include "graphics/font_banners.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

// Reads the four masks of one glyph row. A glyph takes 32 bytes, eight rows of four, so glyph 65,
// row 3 starts at 4004 + 2080 + 12 = 6096.
std::array<std::uint8_t, 4> masksOf(const Context& ctx, std::uint8_t glyph, std::uint8_t row) {
    std::array<std::uint8_t, 4> masks{};
    for (std::uint8_t k = 0; k < 4; ++k)
        masks[k] = ctx.image.imageByte(static_cast<std::uint16_t>(4004 + 32 * glyph + 4 * row + k));
    return masks;
}

// Low bytes of the eight words of one banner column, checking that every high byte is 0.
std::array<std::uint8_t, 8> bannerColumn(const Context& ctx, std::uint16_t buffer,
                                         std::uint16_t column) {
    std::array<std::uint8_t, 8> cells{};
    for (std::uint8_t r = 0; r < 8; ++r) {
        // The buffer is stored column by column, eight words or 16 bytes each. A banner of 320
        // columns takes 5120 bytes, which is the distance between the buffers at 40195, 45315 and
        // 50435.
        const std::uint16_t word =
            ctx.image.imageWord(static_cast<std::uint16_t>(buffer + 16 * column + 2 * r));
        // An EXPECT is needed here: the ASSERT macros return without a value and do not compile in
        // a function that returns one.
        EXPECT_EQ(word >> 8, 0) << "column " << column << " row " << int{r};
        cells[r] = static_cast<std::uint8_t>(word);
    }
    return cells;
}

TEST(ExpandFontRow, EachPixelPairBecomesACellMask) {
    // The left pixel of a pair sets the high four bits, the right one the low four. 0xC6 is 11 00
    // 01 10 in binary, hence FF, 00, 0F, F0.
    const struct {
        std::uint8_t fontByte;
        std::array<std::uint8_t, 4> masks;
    } cases[] = {
        {0x81, {0xF0, 0x00, 0x00, 0x0F}}, {0x00, {0x00, 0x00, 0x00, 0x00}},
        {0xFF, {0xFF, 0xFF, 0xFF, 0xFF}}, {0x5A, {0x0F, 0x0F, 0xF0, 0xF0}},
        {0xC6, {0xFF, 0x00, 0x0F, 0xF0}},
    };
    for (const auto& c : cases) {
        Context ctx;
        expandFontRow(ctx, 65, 3, c.fontByte);
        EXPECT_EQ(masksOf(ctx, 65, 3), c.masks) << int{c.fontByte};
    }
}

TEST(ExpandRomFont, ReadsTheFirst128GlyphsOfTheRomFont) {
    Context ctx;
    pc::Store64k& rom = ctx.pc.memory().rom();
    rom.setByte(pc::kRomFontOffset + 0, 0x81);            // glyph 0, row 0
    rom.setByte(pc::kRomFontOffset + 8 * 127 + 7, 0xC0);  // glyph 127, row 7
    rom.setByte(pc::kRomFontOffset + 8 * 65 + 2, 0x3C);   // glyph 65, row 2
    rom.setByte(pc::kRomFontOffset + 8 * 128, 0xFF);      // glyph 128: not expanded
    // The first byte after the masks of 128 glyphs of 32 bytes. Expanding glyph 128 as well would
    // overwrite this marker, because its row 0 is all lit.
    ctx.image.setImageByte(4004 + 4096, 0x99);
    expandRomFont(ctx);
    EXPECT_EQ(masksOf(ctx, 0, 0), (std::array<std::uint8_t, 4>{0xF0, 0x00, 0x00, 0x0F}));
    EXPECT_EQ(masksOf(ctx, 127, 7), (std::array<std::uint8_t, 4>{0xFF, 0x00, 0x00, 0x00}));
    EXPECT_EQ(masksOf(ctx, 65, 2), (std::array<std::uint8_t, 4>{0x00, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(ctx.image.imageByte(4004 + 4096), 0x99);
}

TEST(RenderBannerChar, LitPixelsTakeTheForegroundAndDarkOnesTheBackground) {
    Context ctx;
    // Glyph 1, row 0 gets the four kinds of cell: left lit, both lit, none, right lit.
    expandFontRow(ctx, 1, 0, 0b1011'0001);
    renderBannerChar(ctx, 1, 10, 14, 1, 1);
    // Foreground 14 and background 1 fill the two halves of a cell: 10 11 00 01 gives E1, EE, 11,
    // 1E.
    const std::uint8_t expected[] = {0xE1, 0xEE, 0x11, 0x1E};
    for (std::uint16_t k = 0; k < 4; ++k)
        EXPECT_EQ(bannerColumn(ctx, 40195, 10 + k)[0], expected[k]) << k;
    EXPECT_EQ(bannerColumn(ctx, 40195, 10)[1], 0x11);  // row 1 is dark
    // The character covers columns 10 to 13, so column 14 must still be untouched.
    EXPECT_EQ(bannerColumn(ctx, 40195, 14), (std::array<std::uint8_t, 8>{}));
}

TEST(RenderBannerChar, NumbersOtherThanOneAndTwoMeanTheProductBanner) {
    const struct {
        std::uint8_t number;
        std::uint16_t buffer;
    } cases[] = {{1, 40195}, {2, 45315}, {3, 50435}, {7, 50435}, {0, 50435}};
    for (const auto& c : cases) {
        Context ctx;
        EXPECT_EQ(bannerBuffer(c.number), c.buffer);
        // No font is expanded here, so all masks are 0 and the cell is plain background. The word
        // 0x11 then shows which buffer was written.
        renderBannerChar(ctx, ' ', 0, 14, 1, c.number);
        EXPECT_EQ(ctx.image.imageWord(c.buffer), 0x11) << int{c.number};
    }
}

BannerText bannerText(const std::string& text) {
    BannerText t;
    t.length = static_cast<std::uint8_t>(text.size());
    // The copy does not check bounds: the text must fit into the characters array.
    std::copy(text.begin(), text.end(), t.characters.begin());
    return t;
}

std::string charactersOf(const BannerText& t, std::size_t count) {
    // Takes the count from the caller and not from t.length, because the repeated tail lies beyond
    // that length.
    return std::string(t.characters.begin(), t.characters.begin() + count);
}

// A text of `length` characters: "A".."Z" then "a".."z" then digits, repeating.
std::string sampleText(std::size_t length) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[i % alphabet.size()];
    return text;
}

TEST(ExtendBannerText, RepeatsTheTextsTailAfterIt) {
    const std::string t71 = sampleText(71), t77 = sampleText(77), t80 = sampleText(80);
    const struct {
        std::string text;
        std::uint8_t n;
        std::uint8_t length;
        std::string characters;  // the first n characters afterwards
    } cases[] = {
        {t71, 80, 71, t71 + t71.substr(62)},
        {t77, 80, 77, t77 + t77.substr(74)},
        {t80, 80, 80, t80},
        {t80, 60, 60, t80.substr(0, 60)},
        {t71.substr(0, 40), 80, 40, t71.substr(0, 40) + t71.substr(0, 40)},
        // Shorter than half: the positions that would reach before the text are blank.
        {"SHORT", 12, 5, "SHORT  SHORT"},
    };
    for (const auto& c : cases) {
        BannerText t = bannerText(c.text);
        extendBannerText(t, c.n);
        // Extending leaves the length as it was; cutting sets it to n.
        EXPECT_EQ(t.length, c.length) << c.text;
        EXPECT_EQ(charactersOf(t, c.n), c.characters) << c.text;
    }
}

TEST(RenderBanner, CharacterIFillsColumns4iMinus4To4iMinus1) {
    Context ctx;
    expandRomFont(ctx);
    const std::string text = sampleText(71);
    renderBanner(ctx, text, 14, 1, 2);

    // Each character's four columns are those renderBannerChar gives it; the extension repeats
    // the text's last nine characters in positions 72..80, the last ending at column 319.
    const std::string extended = text + text.substr(62);
    Context single;
    expandRomFont(single);
    for (std::uint16_t i = 1; i <= 80; ++i) {
        // Each character is rendered over the previous one in columns 0 to 3, so the comparison
        // also needs dark cells to be written.
        renderBannerChar(single, static_cast<std::uint8_t>(extended[i - 1]), 0, 14, 1, 1);
        for (std::uint16_t k = 0; k < 4; ++k)
            ASSERT_EQ(bannerColumn(ctx, 45315, static_cast<std::uint16_t>(4 * (i - 1) + k)),
                      bannerColumn(single, 40195, k))
                << "character " << i << " cell " << k;
    }
    // This address is 50435, the first word of the third banner's buffer.
    EXPECT_EQ(ctx.image.imageWord(45315 + 5120), 0);  // nothing beyond the buffer
}

TEST(RenderBanner, ABlankIsThirtyTwoBackgroundCellsAndLongTextsAreCut) {
    Context ctx;
    expandRomFont(ctx);
    // 81 characters: 'X' takes the last position, columns 316 to 319, and 'Y' is dropped.
    renderBanner(ctx, std::string(79, ' ') + "XY", 14, 1, 3);
    for (std::uint16_t column = 0; column < 4 * 79; ++column)
        ASSERT_EQ(bannerColumn(ctx, 50435, column),
                  (std::array<std::uint8_t, 8>{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}))
            << column;
    Context single;
    expandRomFont(single);
    renderBannerChar(single, 'X', 0, 14, 1, 1);
    for (std::uint16_t k = 0; k < 4; ++k)
        EXPECT_EQ(bannerColumn(ctx, 50435, 316 + k), bannerColumn(single, 40195, k));
}

}  // namespace
}  // namespace vortane
