#include "frontend/score_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/status_icons.h"
#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

// Status icons whose only coloured cell is the top left one, holding the icon's number + 1, so
// that the digit an icon shows can be read back from the red band.
void buildNumberedIcons(Context& ctx) {
    for (std::uint16_t k = 0; k < 18; ++k)
        ctx.block.writeBlockWord(static_cast<std::uint16_t>(14311 + 20 * k), k + 1);
    buildStatusIcons(ctx);
}

// The digits shown at the given columns of row 0.
std::string digitsAt(Context& ctx, std::initializer_list<std::uint16_t> columns) {
    std::string digits;
    for (std::uint16_t x : columns)
        digits += static_cast<char>('0' + (colourAt(ctx, x, 0) ^ 0x44) - 1);
    return digits;
}

TEST(DrawScoreLine, ShowsSixScoreDigitsAndTwoRoundDigitsOnARedBand) {
    const struct {
        std::int16_t score;
        std::uint8_t round;
        const char* scoreShown;
        const char* roundShown;
        const char* newDigits;
    } cases[] = {
        {75, 5, "007500", "05", "   75"},
        {12345, 42, "234500", "42", "12345"},  // the highest digit is not shown
        {0, 1, "000000", "01", "    0"},
    };
    for (const auto& c : cases) {
        Context ctx;
        enterLowRes(ctx);
        buildNumberedIcons(ctx);
        ctx.image.set(var::score, c.score);
        ctx.image.set(var::round, c.round);
        drawScoreLine(ctx);
        EXPECT_EQ(digitsAt(ctx, {2, 5, 8, 11, 14, 17}), c.scoreShown) << c.score;
        EXPECT_EQ(digitsAt(ctx, {73, 76}), c.roundShown) << int{c.round};
        EXPECT_EQ(ctx.image.get(var::newDigits), c.newDigits);
        // Everything else of rows 0 to 5 is red; row 6 is untouched.
        const std::set<std::uint16_t> digitColumns{2, 5, 8, 11, 14, 17, 73, 76};
        for (std::uint16_t y = 0; y < 6; ++y)
            for (std::uint16_t x = 0; x < 80; ++x)
                if (y > 0 || !digitColumns.contains(x)) {
                    ASSERT_EQ(colourAt(ctx, x, y), 0x44) << x << "," << y;
                }
        EXPECT_EQ(colourAt(ctx, 0, 6), 0);
    }
}

TEST(DigitIcon, ABlankShowsAsZero) {
    EXPECT_EQ(digitIcon(' '), 0);
    EXPECT_EQ(digitIcon('0'), 0);
    EXPECT_EQ(digitIcon('7'), 7);
    EXPECT_EQ(digitIcon('-'), 0xFFFD);  // outside the digits, wrapping like the old index
}

}  // namespace
}  // namespace vortane
