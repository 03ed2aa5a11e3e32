/*
 * Tests drawRealLine mostly through one table of lines, each with the cells and tones it should
 * give. One test compares the screen changes, in order, with the cells. Another compares the
 * writes to the speaker's timer port with those made by playing the listed tones directly. The
 * last draws over a striped background and checks the time taken and that a second drawing undoes
 * the first.
 */
#include "graphics/real_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graphics/low_res_screen.h"
#include "low_res_test_support.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "recording_host.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

using low_res_test::retraceWaitsBetween;
using low_res_test::WatchedScreen;

struct Cell {
    std::uint16_t x, y;
};

struct Line {
    std::uint8_t x1, y1, x2, y2;
};

// Both ends are included, so row(50, 10, 20) gives eleven cells. They come in ascending order
// because the result is compared in drawing order.
std::vector<Cell> row(std::uint16_t y, std::uint16_t xFrom, std::uint16_t xTo) {
    std::vector<Cell> cells;
    for (std::uint16_t x = xFrom; x <= xTo; ++x) cells.push_back({x, y});
    return cells;
}

std::vector<Cell> column(std::uint16_t x, std::uint16_t yFrom, std::uint16_t yTo) {
    std::vector<Cell> cells;
    for (std::uint16_t y = yFrom; y <= yTo; ++y) cells.push_back({x, y});
    return cells;
}

// Multiplies the line's fixed coordinate by its moving one: times(50, 10, 20) runs from 500 to
// 1000 in steps of 50.
std::vector<std::uint16_t> times(std::uint16_t factor, std::uint16_t from, std::uint16_t to) {
    std::vector<std::uint16_t> tones;
    for (std::uint16_t v = from; v <= to; ++v)
        tones.push_back(static_cast<std::uint16_t>(factor * v));
    return tones;
}

// The timer writes that playing `tones` one after another makes, with the given sound mask.
std::vector<RecordingHost::PortWrite> toneWrites(const std::vector<std::uint16_t>& tones,
                                                 std::uint16_t soundMask) {
    RecordingHost host;
    Context ctx(host);
    for (std::uint16_t t : tones) playTone(ctx, t | soundMask);
    // Port 0x42 is the PC timer's channel 2, which drives the speaker.
    return host.writesTo(0x42);
}

struct LineCase {
    const char* what;
    Line line;
    std::vector<Cell> cells;  // in drawing order
    // One tone for each cell: the major coordinate times the minor one already advanced for the
    // next step. On slope 3/10 at x = 5 the cell has y = 1, but the next sum, about 1.8, rounds to
    // 2, so the tone is 5 * 2 = 10.
    std::vector<std::uint16_t> tones;
};

const std::vector<LineCase>& lineCases() {
    static const std::vector<LineCase> cases = {
        {"flat, rightwards", {10, 50, 20, 50}, row(50, 10, 20), times(50, 10, 20)},
        {"flat, leftwards: drawn from its left end",
         {20, 50, 10, 50},
         row(50, 10, 20),
         times(50, 10, 20)},
        {"upwards: drawn from the top", {40, 90, 40, 10}, column(40, 10, 90), times(40, 10, 90)},
        {"diagonal: y-major, tone uses the new x",
         {0, 0, 3, 3},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
         {0, 2, 6, 12}},
        {"one point: nothing", {5, 5, 5, 5}, {}, {}},
        // 0.3 is stored a little short and every addition truncates, so the sum after five
        // steps stays just under 1.5 and rounds down, and after ten just under 3.
        {"slope 3/10",
         {0, 0, 10, 3},
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}},
         {0, 1, 2, 3, 4, 10, 12, 14, 24, 27, 30}},
        {"slope 3/10 backwards: the same cells from the left end",
         {10, 3, 0, 0},
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}},
         {0, 1, 2, 3, 4, 10, 12, 14, 24, 27, 30}},
    };
    return cases;
}

TEST(DrawRealLine, XorsOneCellPerMajorStepInOrder) {
    for (const LineCase& c : lineCases()) {
        WatchedScreen screen;
        const auto changes = screen.changesOf([&](Context& ctx) {
            drawRealLine(ctx, c.line.x1, c.line.y1, c.line.x2, c.line.y2, 0xEE);
        });
        std::vector<low_res_test::ScreenWatcher::Change> expected;
        // The watched screen starts with colour 0, and 0 XOR 0xEE is 0xEE, so the mask itself is
        // the expected new value.
        for (const Cell& cell : c.cells) expected.push_back({cellOffset(cell.x, cell.y), 0xEE});
        EXPECT_EQ(changes, expected) << c.what;
    }
}

TEST(DrawRealLine, SoundsTheProductOfTheCoordinatesAtEachStep) {
    // The mask is ORed into the tone. With 0x7FFF every tone in the table, at most 40 * 90 = 3600,
    // becomes 0x7FFF, so that pass tests the number of tones and the use of the mask, not the
    // pitches.
    for (const std::uint16_t soundMask : {std::uint16_t{0x0000}, std::uint16_t{0x7FFF}}) {
        for (const LineCase& c : lineCases()) {
            RecordingHost host;
            Context ctx(host);
            enterLowRes(ctx);
            ctx.image.set(var::soundMask, soundMask);
            drawRealLine(ctx, c.line.x1, c.line.y1, c.line.x2, c.line.y2, 0xEE);
            EXPECT_EQ(host.writesTo(0x42), toneWrites(c.tones, soundMask))
                << c.what << " mask " << soundMask;
        }
    }
}

TEST(DrawRealLine, TwoWaitsAStepAndDrawingTwiceRestores) {
    const Line lines[] = {
        {0, 0, 3, 3}, {70, 5, 2, 98}, {33, 60, 34, 1}, {79, 99, 0, 0}, {12, 40, 60, 47}};
    for (const Line& l : lines) {
        Context ctx;
        enterLowRes(ctx);
        // Stripes in every third row make the line cross different colours, so restoring the
        // picture means more than returning to a blank screen. The cast keeps the low byte: row 39
        // gives 273, stored as 17.
        for (std::uint16_t y = 0; y < kScreenRows; y += 3)
            fillCellRow(ctx, 0, 79, y, static_cast<std::uint8_t>(y * 7));
        const auto before = ctx.pc.cga().state().memory;
        const pc::Ticks start = ctx.pc.now();
        drawRealLine(ctx, l.x1, l.y1, l.x2, l.y2, 0xEE);
        // Counts both end points: (70, 5) to (2, 98) spans 68 by 93, so 94 steps and 188 waits, a
        // read and a write for each cell. A single point would break this formula, since it draws
        // nothing.
        const long steps = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1;
        EXPECT_EQ(retraceWaitsBetween(start, ctx.pc.now()), 2 * steps);
        drawRealLine(ctx, l.x1, l.y1, l.x2, l.y2, 0xEE);
        EXPECT_EQ(ctx.pc.cga().state().memory, before) << int{l.x1} << "," << int{l.y1};
    }
}

}  // namespace
}  // namespace vortane
