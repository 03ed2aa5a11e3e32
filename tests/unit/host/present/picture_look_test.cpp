/*
 * Checks the picture looks from the small to the whole: their names, the row of one line that is
 * darkened, the darkening of a dot, and then a complete scaled picture. The last test takes its
 * expected dark dots from darkenedDot, which the test before it pins to fixed values.
 */
#include "host/present/picture_look.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(PictureLook, NamesReadBackAndNoOtherIsOne) {
    for (const PictureLook look : {PictureLook::Plain, PictureLook::Scanlines})
        EXPECT_EQ(parsePictureLook(pictureLookName(look)), look);
    // Parsing is exact about case and spaces, and a failure is nullopt, not a default look.
    for (const char* name : {"", "Scanlines", "crt", "plain "})
        EXPECT_EQ(parsePictureLook(name), std::nullopt) << name;
}

TEST(PictureLook, TheLastRowOfALineOfTwoRowsOrMoreIsTheDarkOne) {
    // bottom is one past the line's last row: 10 to 13 covers rows 10, 11 and 12, and 12 is dark.
    // A line of one row or none gets -1, as darkening it would leave no bright row.
    const struct {
        int top, bottom;
        PictureLook look;
        int dark;
    } cases[] = {
        {10, 13, PictureLook::Scanlines, 12}, {10, 12, PictureLook::Scanlines, 11},
        {10, 11, PictureLook::Scanlines, -1}, {10, 10, PictureLook::Scanlines, -1},
        {10, 13, PictureLook::Plain, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(darkRowOfLine(c.top, c.bottom, c.look), c.dark) << c.top << ".." << c.bottom;
    EXPECT_EQ(darkenedDot(0xFFFFFF), 0x7F7F7Fu);
    // Each channel is halved by itself and rounded down: AA to 55, 55 to 2A, 01 to 00.
    EXPECT_EQ(darkenedDot(0xAA5501), 0x552A00u);
    EXPECT_EQ(darkenedDot(0), 0u);
}

// A framed picture of 2 lines inside the border, each line's dots numbered, at 3 rows a line.
TEST(PictureLook, AScaledFramedPictureDarkensThePictureLinesLastRowsAndNotTheBorder) {
    const int width = 2 * pc::kBorderDots + 4;
    const int height = 2 * pc::kBorderLines + 2;
    pc::Picture framed{width, height, std::vector<std::uint32_t>(width * height, 0x0000AA)};
    // The eight dots run from 0x101010 to 0x808080, each unlike the others and the border, so a
    // misplaced dot shows.
    for (int line = 0; line < 2; ++line)
        for (int x = 0; x < 4; ++x)
            framed.dots[static_cast<std::size_t>(pc::kBorderLines + line) * width +
                        pc::kBorderDots + x] =
                0x101010u * static_cast<std::uint32_t>(x + 4 * line + 1);
    for (const PictureLook look : {PictureLook::Plain, PictureLook::Scanlines}) {
        SCOPED_TRACE(pictureLookName(look));
        const pc::Picture out = scaledFramedPicture(framed, {2 * width, 3 * height}, look);
        ASSERT_EQ(out.width, 2 * width);
        ASSERT_EQ(out.height, 3 * height);
        for (int line = 0; line < height; ++line) {
            const bool inPicture = line == pc::kBorderLines || line == pc::kBorderLines + 1;
            for (int x = 0; x < out.width; ++x) {
                // Two output columns and three output rows come from each framed dot, so column x
                // maps back to x / 2.
                const std::uint32_t dot = framed.at(x / 2, line);
                const bool inside = x >= 2 * pc::kBorderDots && x < 2 * (pc::kBorderDots + 4);
                const bool dark = look == PictureLook::Scanlines && inPicture && inside;
                EXPECT_EQ(out.at(x, 3 * line), dot);
                EXPECT_EQ(out.at(x, 3 * line + 1), dot);
                ASSERT_EQ(out.at(x, 3 * line + 2), dark ? darkenedDot(dot) : dot)
                    << "dot " << x << " of line " << line;
            }
        }
    }
    // An output without width gives a picture without dots.
    EXPECT_EQ(scaledFramedPicture(framed, {0, 10}, PictureLook::Plain).dots.size(), 0u);
}

}  // namespace
}  // namespace host
