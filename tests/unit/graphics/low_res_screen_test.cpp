/*
 * Tests drawing and reading cells on the 80 by 100 screen, both for what changes and for how long
 * it takes. The timing tests note the machine's clock, run an operation and count the retraces
 * between the two moments. The content tests run it on a WatchedScreen, which lists the changes to
 * screen memory in order, or read a cell back. A new machine is built for each case, so no picture
 * or clock reading carries over.
 */
#include "graphics/low_res_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "state/context.h"

namespace vortane {
namespace {

using low_res_test::colourAt;
using low_res_test::retraceWaitsBetween;
using low_res_test::WatchedScreen;
using Change = low_res_test::ScreenWatcher::Change;

TEST(WaitRetrace, ReturnsJustAsARetraceBegins) {
    Context ctx;
    enterLowRes(ctx);
    // More waits than a frame has lines, so the vertical blank is crossed too.
    for (int i = 0; i < 600; ++i) {
        const pc::Ticks before = ctx.pc.now();
        waitRetrace(ctx);
        ASSERT_GT(ctx.pc.now(), before);
        // The inactive bit is set now and was clear one tick earlier, so the wait ends on the edge
        // itself. A call made while the bit is already set must therefore run on to the next edge.
        EXPECT_TRUE(ctx.pc.cga().status(ctx.pc.now()) & pc::status::kDisplayInactive) << i;
        EXPECT_FALSE(ctx.pc.cga().status(ctx.pc.now() - 1) & pc::status::kDisplayInactive) << i;
    }
}

TEST(LowResScreen, EachCellAccessWaitsForItsOwnRetrace) {
    const struct {
        const char* what;
        std::function<void(Context&)> draw;
        // xorCell needs two waits because it reads the old colour and then writes the new one. The
        // whole screen takes 80 * 100 = 8000.
        long waits;
    } cases[] = {
        {"setCell", [](Context& c) { setCell(c, 3, 4, 0x11); }, 1},
        {"xorCell", [](Context& c) { xorCell(c, 3, 4, 0x11); }, 2},
        {"readCell", [](Context& c) { readCell(c, 3, 4); }, 1},
        {"fillCellRow one cell", [](Context& c) { fillCellRow(c, 5, 5, 9, 0x44); }, 1},
        {"fillCellRow a row", [](Context& c) { fillCellRow(c, 0, 79, 9, 0x44); }, 80},
        {"the whole screen",
         [](Context& c) {
             for (std::uint16_t y = 0; y < kScreenRows; ++y) fillCellRow(c, 0, 79, y, 0x44);
         },
         8000},
    };
    for (const auto& c : cases) {
        Context ctx;
        enterLowRes(ctx);
        const pc::Ticks start = ctx.pc.now();
        c.draw(ctx);
        EXPECT_EQ(retraceWaitsBetween(start, ctx.pc.now()), c.waits) << c.what;
    }
}

TEST(LowResScreen, WritersChangeExactlyTheirCells) {
    const struct {
        const char* what;
        std::function<void(Context&)> draw;
        // A colour byte follows its cell's character byte, so its offset is y * 160 + x * 2 + 1:
        // cell (79, 99) gives 15840 + 158 + 1 = 15999. fillCells takes such an offset and a count
        // of cells instead, and steps by two.
        std::vector<Change> changes;
    } cases[] = {
        {"setCell", [](Context& c) { setCell(c, 79, 99, 0x4E); }, {{15999, 0x4E}}},
        {"xorCell", [](Context& c) { xorCell(c, 10, 1, 0x0F); }, {{181, 0x0F}}},
        {"fillCellRow one cell", [](Context& c) { fillCellRow(c, 5, 5, 2, 0x11); }, {{331, 0x11}}},
        {"fillCells",
         [](Context& c) { fillCells(c, 1, 3, 0x22); },
         {{1, 0x22}, {3, 0x22}, {5, 0x22}}},
    };
    for (const auto& c : cases) {
        WatchedScreen screen;
        EXPECT_EQ(screen.changesOf(c.draw), c.changes) << c.what;
    }
}

TEST(LowResScreen, FillCellRowColoursTheWholeRowInOrder) {
    WatchedScreen screen;
    std::vector<Change> expected;
    for (std::uint16_t x = 0; x < kScreenColumns; ++x)
        expected.push_back({cellOffset(x, 42), 0xEE});
    EXPECT_EQ(screen.changesOf([](Context& c) { fillCellRow(c, 0, 79, 42, 0xEE); }), expected);
}

TEST(LowResScreen, XorCellTwiceRestoresTheCell) {
    Context ctx;
    enterLowRes(ctx);
    setCell(ctx, 7, 8, 0x5A);
    xorCell(ctx, 7, 8, 0xFF);
    EXPECT_EQ(colourAt(ctx, 7, 8), 0xA5);
    xorCell(ctx, 7, 8, 0xFF);
    EXPECT_EQ(colourAt(ctx, 7, 8), 0x5A);
}

TEST(ReadCell, ReadsTheMonochromeBufferOnlyInModeSeven) {
    const struct {
        std::uint8_t biosMode;
        std::uint8_t read;
    } cases[] = {{3, 0x4E}, {2, 0x4E}, {7, 0xFF}};
    for (const auto& c : cases) {
        Context ctx;
        enterLowRes(ctx);
        setCell(ctx, 20, 30, 0x4E);
        // Only the BIOS data area's record of the mode changes, after the cell is drawn, so 0x4E
        // stays in colour memory while mode 7 turns the read elsewhere.
        ctx.pc.memory().writeByte({pc::segment::kBiosData, 0x49}, c.biosMode);
        EXPECT_EQ(readCell(ctx, 20, 30), c.read) << int{c.biosMode};
    }
}

}  // namespace
}  // namespace vortane
