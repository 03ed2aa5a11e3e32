/*
 * Checks how icons stored in the game's image are drawn on the low-resolution screen. An icon is a
 * chain of entries, each a cell value and the byte distance to the next cell, and a distance of 0
 * ends it after its own cell is drawn. placeIcon writes such a chain, and the watched screen
 * reports the resulting cell changes in order, so the tests see the drawing sequence as well as
 * the picture. The last test covers the tables through which icons are found.
 */
#include "graphics/icons.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "graphics/low_res_screen.h"
#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "state/context.h"

namespace vortane {
namespace {

using low_res_test::retraceWaitsBetween;
using low_res_test::WatchedScreen;
using Change = low_res_test::ScreenWatcher::Change;

constexpr std::uint16_t kIconAt = 2600;

// Writes (value word, advance word) entries at kIconAt.
IconRef placeIcon(LegacyImage& image,
                  const std::vector<std::pair<std::uint16_t, std::uint16_t>>& entries) {
    std::uint16_t at = kIconAt;
    for (const auto& [value, advance] : entries) {
        image.setImageWord(at, value);
        image.setImageWord(static_cast<std::uint16_t>(at + 2), advance);
        at = static_cast<std::uint16_t>(at + kIconEntryBytes);
    }
    return {0x1000, kIconAt};
}

// A row is 160 bytes and a cell 2, so an advance of 2 goes one cell right and 158 goes down a row
// and one cell back.
const std::vector<std::pair<std::uint16_t, std::uint16_t>> kSquare = {
    {0x11, 2}, {0x22, 158}, {0x33, 2}, {0x44, 0}};

TEST(XorIcon, DrawsEntriesInOrderFollowingTheAdvances) {
    const struct {
        const char* what;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
        std::vector<Change> changes;
    } cases[] = {
        {"two by two",
         kSquare,
         {{cellOffset(10, 20), 0x11},
          {cellOffset(11, 20), 0x22},
          {cellOffset(10, 21), 0x33},
          {cellOffset(11, 21), 0x44}}},
        {"first entry last", {{0x55, 0}, {0x66, 2}}, {{cellOffset(10, 20), 0x55}}},
        {"high bytes ignored",
         {{0x1234, 0x0302}, {0x0F56, 0x0100}},
         {{cellOffset(10, 20), 0x34}, {cellOffset(11, 20), 0x56}}},
        {"down and right",
         {{0x01, 162}, {0x02, 0}},
         {{cellOffset(10, 20), 0x01}, {cellOffset(11, 21), 0x02}}},
    };
    for (const auto& c : cases) {
        WatchedScreen screen;
        const IconRef icon = placeIcon(screen.ctx.image, c.entries);
        EXPECT_EQ(screen.changesOf([&](Context& ctx) { xorIcon(ctx, 10, 20, icon); }), c.changes)
            << c.what;
    }
}

TEST(XorIconMasked, AndsEveryValueWithTheMask) {
    const struct {
        std::uint8_t mask;
        std::vector<std::uint8_t> values;  // of the four cells, in drawing order
    } cases[] = {
        {0xFF, {0x11, 0x22, 0x33, 0x44}},
        {0x0F, {0x01, 0x02, 0x03, 0x04}},  // right pixels only
        {0x00, {}},
    };
    // With mask 0 every value becomes 0, and xoring 0 changes no cell, so nothing is reported.
    for (const auto& c : cases) {
        WatchedScreen screen;
        const IconRef icon = placeIcon(screen.ctx.image, kSquare);
        std::vector<std::uint8_t> values;
        for (const Change& ch :
             screen.changesOf([&](Context& ctx) { xorIconMasked(ctx, c.mask, 10, 20, icon); }))
            values.push_back(ch.value);
        EXPECT_EQ(values, c.values) << int{c.mask};
    }
}

TEST(XorIcon, DrawingTwiceRestoresTheScreenAtTwoWaitsAnEntry) {
    Context ctx;
    enterLowRes(ctx);
    // Filled cells tell xoring from plain writing: column 8 holds 0x28, becomes 0x39 with 0x11,
    // and returns to 0x28 the second time.
    for (std::uint16_t x = 8; x < 14; ++x) setCell(ctx, x, 20, static_cast<std::uint8_t>(x * 37));
    const std::uint8_t column = 8;
    const IconRef icon = placeIcon(ctx.image, kSquare);
    const auto before = ctx.pc.cga().state().memory;
    const pc::Ticks start = ctx.pc.now();
    xorIcon(ctx, column, 20, icon);
    // Four entries at two waits each; measured before the second drawing moves the clock on.
    EXPECT_EQ(retraceWaitsBetween(start, ctx.pc.now()), 8);
    EXPECT_NE(ctx.pc.cga().state().memory, before);
    // A mask of 0xFF keeps all bits, so this call must undo what xorIcon drew.
    xorIconMasked(ctx, 0xFF, column, 20, icon);
    EXPECT_EQ(ctx.pc.cga().state().memory, before);
}

TEST(IconRef, TablesHoldAllSegmentWordsThenAllOffsetWords) {
    LegacyImage image;
    // The 18 icons lie 40 bytes apart from 3188, so the last one's 40 bytes end just where the
    // table begins.
    constexpr std::uint16_t kTable = 3908;
    for (std::uint16_t k = 0; k < 18; ++k)
        setIconRefAt(image, kTable, 18, k, {0x1000, static_cast<std::uint16_t>(3188 + 40 * k)});
    EXPECT_EQ(image.imageWord(kTable + 2 * 5), 0x1000);
    // The offsets start after 18 segment words, 36 bytes in, so reading and writing must be given
    // the same count.
    EXPECT_EQ(image.imageWord(kTable + 36 + 2 * 5), 3188 + 200);
    EXPECT_EQ(iconRefAt(image, kTable, 18, 17), (IconRef{0x1000, 3188 + 680}));
}

}  // namespace
}  // namespace vortane
