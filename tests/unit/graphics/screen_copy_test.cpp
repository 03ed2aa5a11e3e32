/*
 * Tests the three ways of moving a picture: copyStrip, which fills an eight-row band from words in
 * the image, copyBlock, which moves bytes between far addresses, and wipeToSavedScreen, which
 * brings back a saved screen from the edges inwards. Sources are filled with patterns that reveal
 * where each value came from. The final picture is checked cell by cell, the order through a
 * WatchedScreen, and the time by counting retraces or by comparing clock readings.
 */
#include "graphics/screen_copy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/low_res_screen.h"
#include "low_res_test_support.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

using low_res_test::colourAt;
using low_res_test::retraceWaitsBetween;
using low_res_test::WatchedScreen;

constexpr std::uint16_t kSource = 40195;
// The byte offset where row 87 starts: 87 * 160 = 13920.
constexpr std::uint16_t kRow87 = 13920;

// A source whose word k is k.
void fillCountingSource(LegacyImage& image) {
    // 640 words fill 80 columns of 8 rows.
    for (std::uint16_t k = 0; k < 640; ++k)
        image.setImageWord(static_cast<std::uint16_t>(kSource + 2 * k), k);
}

TEST(CopyStrip, ReadsTheSourceColumnByColumn) {
    Context ctx;
    enterLowRes(ctx);
    fillCountingSource(ctx.image);
    const auto before = ctx.pc.cga().state().memory;
    const pc::Ticks start = ctx.pc.now();
    copyStrip(ctx, kRow87, 0x1000, kSource);
    EXPECT_EQ(retraceWaitsBetween(start, ctx.pc.now()), 640);

    // Word k belongs in column k / 8, row 87 + k % 8. Word 8 thus starts column 1, and the last,
    // 639 or 0x27F, leaves its low byte 0x7F = 127 in cell (79, 94).
    const struct {
        std::uint16_t x, y;
        std::uint8_t colour;
    } cells[] = {{0, 87, 0}, {0, 94, 7}, {1, 87, 8}, {79, 94, 127}};
    for (const auto& c : cells) EXPECT_EQ(colourAt(ctx, c.x, c.y), c.colour) << c.x << "," << c.y;

    // Every word's low byte lands in its cell; nothing else changes.
    auto expected = before;
    for (std::uint16_t k = 0; k < 640; ++k)
        expected[cellOffset(k / 8, 87 + k % 8)] = static_cast<std::uint8_t>(k);
    EXPECT_EQ(ctx.pc.cga().state().memory, expected);
}

TEST(CopyStrip, WritesOneColumnTopToBottomBeforeTheNext) {
    WatchedScreen screen;
    fillCountingSource(screen.ctx.image);
    screen.ctx.image.setImageWord(kSource, 0xFF);  // so that the first write is a change too
    const auto changes = screen.changesOf([](Context& ctx) { copyStrip(ctx, kRow87, 0, kSource); });
    // Words 256 and 512 have a low byte of 0 and leave a blank cell as it was, so the list is
    // shorter than the 640 writes. The first ten are enough to show a whole column and the start
    // of the next.
    ASSERT_GE(changes.size(), 10u);
    const std::uint16_t firstColumns[] = {cellOffset(0, 87), cellOffset(0, 88), cellOffset(0, 89),
                                          cellOffset(0, 90), cellOffset(0, 91), cellOffset(0, 92),
                                          cellOffset(0, 93), cellOffset(0, 94), cellOffset(1, 87),
                                          cellOffset(1, 88)};
    for (std::size_t i = 0; i < std::size(firstColumns); ++i)
        EXPECT_EQ(changes[i].offset, firstColumns[i]) << i;
}

TEST(CopyBlock, CopiesAscendingThroughFarAddressesWithoutWaiting) {
    Context ctx;
    enterLowRes(ctx);
    // The far pointer is stored with its offset first and its segment two bytes later, while
    // FarAddress names the segment first.
    ctx.block.writeBlockWord(14307, 0x0000);
    ctx.block.writeBlockWord(14309, pc::segment::kColourText);
    ASSERT_EQ(screenPointer(ctx), (pc::FarAddress{pc::segment::kColourText, 0}));
    setCell(ctx, 79, 99, 0x5A);
    // Taken after setCell, which waits for a retrace; from here on the clock must not move.
    const pc::Ticks start = ctx.pc.now();

    // Screen to image: character and colour bytes alike.
    copyBlock(ctx, screenPointer(ctx), imageAddress(var::savedScreen.offset), kScreenBytes);
    // Offset 0 is a character byte and 15999 the last cell's colour byte, so the two show that
    // both kinds, and both ends of the block, were copied.
    EXPECT_EQ(ctx.image.imageByte(var::savedScreen.offset), 0xDE);
    EXPECT_EQ(ctx.image.imageByte(var::savedScreen.offset + 15999), 0x5A);

    // Image to image, overlapping by one byte: ascending order spreads the first byte.
    ctx.image.setImageByte(100, 0x77);
    // Each byte written is the next one read, so 0x77 runs from 101 to 109. A copy that kept the
    // overlapped source intact would put it in 101 only.
    copyBlock(ctx, imageAddress(100), imageAddress(101), 9);
    for (std::uint16_t a = 100; a < 110; ++a) EXPECT_EQ(ctx.image.imageByte(a), 0x77) << a;
    EXPECT_EQ(ctx.image.imageByte(110), 0);

    // Offsets wrap within their segment.
    ctx.image.setImageByte(0xFFFF, 0x12);
    ctx.image.setImageByte(0x0000, 0x34);
    // The second byte comes from offset 0, not from beyond the segment; read as a little-endian
    // word, 0x12 then 0x34 is 0x3412.
    copyBlock(ctx, imageAddress(0xFFFF), imageAddress(200), 2);
    EXPECT_EQ(ctx.image.imageWord(200), 0x3412);

    EXPECT_EQ(ctx.pc.now(), start);
}

// The distance from the nearest edge, 0 for the border and 39 for the innermost ring. Offset 15999
// gives x = 159 / 2 = 79 and y = 99, hence ring 0.
std::uint16_t ringOf(std::uint16_t offset) {
    const std::uint16_t x = offset % kBytesPerScreenRow / 2;
    const std::uint16_t y = offset / kBytesPerScreenRow;
    return std::min({x, static_cast<std::uint16_t>(79 - x), y, static_cast<std::uint16_t>(99 - y)});
}

TEST(WipeToSavedScreen, ClosesInRingByRingToTheSavedPictureThenSilences) {
    WatchedScreen screen;
    Context& ctx = screen.ctx;
    // The values run from 1 to 251 and are never 0, so restoring any cell of the blank screen
    // shows up as a change.
    for (std::uint16_t i = 0; i < kScreenBytes; ++i)
        ctx.image.setImageByte(static_cast<std::uint16_t>(var::savedScreen.offset + i),
                               static_cast<std::uint8_t>(i % 251 + 1));
    // The speaker must be sounding beforehand, or the check for silence would prove nothing.
    playTone(ctx, 440);
    const pc::Ticks start = ctx.pc.now();

    const auto changes = screen.changesOf([](Context& c) { wipeToSavedScreen(c); });

    // 8000 cells plus 8 repeats in each of the 40 rings: four column ends and four corners are
    // written again, which takes time but changes nothing.
    EXPECT_EQ(retraceWaitsBetween(start, ctx.pc.now()), 8320);
    EXPECT_FALSE(ctx.pc.speaker().sounding());
    for (std::uint16_t y = 0; y < kScreenRows; ++y)
        for (std::uint16_t x = 0; x < kScreenColumns; ++x)
            ASSERT_EQ(colourAt(ctx, x, y),
                      ctx.image.imageByte(static_cast<std::uint16_t>(8194 + y * 160 + x * 2)))
                << x << "," << y;
    ASSERT_EQ(changes.size(), 8000u);  // every cell once; character bytes untouched
    // Equal rings are allowed, as neighbours in the list mostly share one; only a step back
    // outwards fails.
    for (std::size_t i = 1; i < changes.size(); ++i)
        ASSERT_LE(ringOf(changes[i - 1].offset), ringOf(changes[i].offset)) << i;

    // Within a ring: the top and bottom rows cell by cell in step, then the left and right
    // columns in step (their end cells, and the corners after them, are already restored).
    const struct {
        // Ring 0 makes 2 * 80 changes in its rows and 2 * 98 in its columns, so ring 1 starts at
        // 356. Each ring has 8 fewer than the one before, which puts the start of the last at
        // 7956, with 44 changes left.
        std::size_t change;
        std::uint16_t x, y;
    } landmarks[] = {
        {0, 0, 0},     {1, 0, 99},     {2, 1, 0},      {3, 1, 99},     {158, 79, 0},
        {159, 79, 99}, {160, 0, 1},    {161, 79, 1},   {355, 79, 98},  {356, 1, 1},
        {357, 1, 98},  {7956, 39, 39}, {7957, 39, 60}, {7999, 40, 59},
    };
    for (const auto& l : landmarks)
        EXPECT_EQ(changes[l.change].offset, cellOffset(l.x, l.y)) << l.change;
}

}  // namespace
}  // namespace vortane
