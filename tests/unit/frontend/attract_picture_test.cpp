/*
 * Checks the two drawing steps of the attract picture, the backdrop alone and then the frame over
 * it, on a fresh 80 by 100 cell low-resolution screen. Each test compares elapsed retrace waits
 * with the number of cells painted, then every cell with a colour computed here.
 */
#include "frontend/attract_picture.h"

#include <gtest/gtest.h>

#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "state/context.h"

namespace vortane {
namespace {

using low_res_test::colourAt;
using low_res_test::retraceWaitsBetween;

// Pixel p of row y has colour (p × (y + 1)) mod 16; a cell holds pixels 2x (high nibble) and
// 2x + 1.
std::uint8_t backdrop(std::uint16_t x, std::uint16_t y) {
    const auto pixel = [y](int p) { return (p * (y + 1)) % 16; };
    // Cell (5, 2) holds pixels 10 and 11: 30 mod 16 = 14 and 33 mod 16 = 1, giving 0xE1.
    return static_cast<std::uint8_t>(pixel(2 * x) << 4 | pixel(2 * x + 1));
}

TEST(DrawBackdrop, PaintsTheMultiplicationPatternOneWaitPerCell) {
    Context ctx;
    enterLowRes(ctx);
    const pc::Ticks start = ctx.pc.now();
    drawBackdrop(ctx);
    EXPECT_EQ(retraceWaitsBetween(start, ctx.pc.now()), 8000);

    // Literal colours, so a mistake in backdrop() cannot hide the same mistake in the drawing.
    const struct {
        std::uint16_t x, y;
        std::uint8_t colour;
    } cells[] = {{0, 0, 0x01}, {1, 0, 0x23}, {7, 0, 0xEF},  {8, 0, 0x01},
                 {1, 1, 0x46}, {5, 2, 0xE1}, {79, 99, 0x8C}};
    for (const auto& c : cells) EXPECT_EQ(colourAt(ctx, c.x, c.y), c.colour) << c.x << "," << c.y;
    for (std::uint16_t y = 0; y < 100; ++y)
        for (std::uint16_t x = 0; x < 80; ++x)
            ASSERT_EQ(colourAt(ctx, x, y), backdrop(x, y)) << x << "," << y;
}

TEST(DrawAttractFrame, PaintsTheBandsAndTheFourProductFields) {
    Context ctx;
    enterLowRes(ctx);
    // Rows outside the bands must still show this, and it comes before `start` so its waits are
    // not counted.
    drawBackdrop(ctx);
    // The product banner referred to at 8189: a buffer whose word k is k + 1.
    constexpr std::uint16_t kBuffer = 50435;
    ctx.image.setImageWord(8189, 0x1000);
    ctx.image.setImageWord(8191, kBuffer);
    for (std::uint16_t k = 0; k < 2560; ++k)
        ctx.image.setImageWord(static_cast<std::uint16_t>(kBuffer + 2 * k), k + 1);

    const pc::Ticks start = ctx.pc.now();
    drawAttractFrame(ctx);
    // 22 full-width fill rows, plus four fields of 80 × 8 cells.
    EXPECT_EQ(retraceWaitsBetween(start, ctx.pc.now()), 22 * 80 + 4 * 640);

    // Per row: a fill colour, a field (its first row) or 0 for the backdrop.
    struct Band {
        std::uint16_t first, last;
        std::uint8_t fill;
        int field;
    };
    const Band bands[] = {
        {14, 14, 0x44, 0}, {15, 15, 0x11, 0}, {16, 23, 0, 1},    {24, 24, 0x11, 0},
        {25, 25, 0x44, 0}, {38, 38, 0x44, 0}, {39, 39, 0x11, 0}, {40, 47, 0, 2},
        {48, 48, 0x11, 0}, {49, 56, 0, 3},    {57, 57, 0x11, 0}, {58, 65, 0, 4},
        {66, 66, 0x11, 0}, {67, 67, 0x44, 0}, {85, 85, 0x44, 0}, {86, 95, 0x11, 0},
        {96, 96, 0x44, 0},
    };
    auto expected = [&](std::uint16_t x, std::uint16_t y) {
        for (const Band& b : bands) {
            if (y < b.first || y > b.last) continue;
            if (b.field == 0) return b.fill;
            // Fields follow one another in the buffer, each stored column by column, eight words
            // to a column. Cell (3, 42) in field 2 is word 640 + 24 + 2 = 666, which holds 667;
            // its low byte 0x9B is the colour.
            const int word = 640 * (b.field - 1) + 8 * x + (y - b.first);
            return static_cast<std::uint8_t>(word + 1);
        }
        return backdrop(x, y);
    };
    for (std::uint16_t y = 0; y < 100; ++y)
        for (std::uint16_t x = 0; x < 80; ++x)
            ASSERT_EQ(colourAt(ctx, x, y), expected(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace vortane
