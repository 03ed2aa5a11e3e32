/*
 * Checks that the score, its awards and the ship and charge counters change together, in the
 * game's variables and on the screen. Status draws a starting line and stores matching variables;
 * a test then calls the game functions on it, and the picture is compared with a second screen
 * that drawStatusLine builds from the expected values. Icons are xored on, so drawing one again
 * takes it off, and a start whose picture and variables disagree would leave remnants. Scores are
 * held in hundreds of points: 76 stands for 7,600.
 */
#include "game/scoring.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/pc.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "status_icon_fixture.h"

namespace vortane {
namespace {

using status_icon_test::StatusScreen;
using status_icon_test::xorStatusItem;

// What the status line shows: reserve ships, phasor charges and the 5-character score text.
struct StatusLine {
    int ships;
    int charges;
    // Needs at least five characters: drawStatusLine skips index 0, though the stored text keeps
    // it.
    std::string score;
};

// The status line drawn item by item at the places the player sees them: ship n at 70 - 4n,
// charge n at 2n + 20, the score's last four characters at 2, 5, 8 and 11 (a blank as 0).
void drawStatusLine(Context& ctx, const StatusLine& line) {
    for (int n = 1; n <= line.ships; ++n) {
        // A ship is two icons side by side: ship 1 at 66 and 68, ship 8 at 38 and 40. Ships grow
        // leftwards and charges rightwards, with the eighth charge at 36, so eight of each just
        // fit.
        xorStatusItem(ctx, static_cast<std::uint16_t>(70 - 4 * n), status_icon::kShipLeft);
        xorStatusItem(ctx, static_cast<std::uint16_t>(72 - 4 * n), status_icon::kShipRight);
    }
    for (int n = 1; n <= line.charges; ++n)
        xorStatusItem(ctx, static_cast<std::uint16_t>(2 * n + 20), status_icon::kPhasorCharge);
    for (std::size_t i = 1; i <= 4; ++i) {
        const char c = line.score[i];
        xorStatusItem(ctx, static_cast<std::uint16_t>(3 * i - 1),
                      static_cast<std::uint16_t>(c == ' ' ? 0 : c - '0'));
    }
}

auto screenShowing(const StatusLine& line) {
    StatusScreen expected;
    drawStatusLine(expected.ctx, line);
    // The return type is deduced by value, so the caller gets a copy that outlives the local
    // screen.
    return expected.ctx.pc.cga().state().memory;
}

void setShownScore(Context& ctx, const std::string& text) {
    // The text is stored with its length in front: "   74" becomes the byte 5, three blanks, '7'
    // and '4'.
    ctx.image.setImageByte(var::shownScore.offset, static_cast<std::uint8_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
        ctx.image.setImageByte(static_cast<std::uint16_t>(var::shownScore.offset + 1 + i),
                               static_cast<std::uint8_t>(text[i]));
}

// A status line showing `line`, with the variables to match.
struct Status : StatusScreen {
    explicit Status(const StatusLine& line, std::int16_t threshold = 75) {
        drawStatusLine(ctx, line);
        ctx.image.set(var::reserveShips, static_cast<std::int16_t>(line.ships));
        ctx.image.set(var::phasorCharges, static_cast<std::uint8_t>(line.charges));
        ctx.image.set(var::awardThreshold, threshold);
        // Has to name the digits just drawn, since an old digit goes away only when its own icon
        // is xored over it.
        setShownScore(ctx, line.score);
    }
    void score(std::int16_t value) {
        ctx.image.set(var::score, value);
        showScore(ctx);
    }
};

TEST(ShowScore, AnAwardGivesAShipAndAChargeEachUpToEight) {
    // With the threshold at 75, a score of 75 already earns the award and 74 does not. An award
    // moves the threshold on by 75 even when one counter is full, and a full counter does not keep
    // the other from growing.
    const struct {
        StatusLine before;
        std::int16_t score;
        StatusLine after;
        std::int16_t threshold;
    } cases[] = {
        {{3, 1, "   74"}, 76, {4, 2, "   76"}, 150},
        {{8, 1, "   74"}, 76, {8, 2, "   76"}, 150},
        {{3, 8, "   74"}, 76, {4, 8, "   76"}, 150},
        {{3, 1, "   73"}, 75, {4, 2, "   75"}, 150},
        {{3, 1, "   72"}, 74, {3, 1, "   74"}, 75},
        // Compared as signed words: a score the self-destruct penalty took below zero is no award.
        {{3, 1, "    1"}, -2, {3, 1, "   -2"}, 75},
    };
    for (const auto& c : cases) {
        Status status(c.before);
        status.score(c.score);
        const LegacyImage& image = status.ctx.image;
        EXPECT_EQ(image.get(var::reserveShips), c.after.ships) << c.after.score;
        EXPECT_EQ(image.get(var::phasorCharges), c.after.charges) << c.after.score;
        EXPECT_EQ(image.get(var::awardThreshold), c.threshold) << c.after.score;
        EXPECT_EQ(image.get(var::shownScore), c.after.score);
        // Comparing the whole memory also catches an old digit left behind or a ninth icon drawn.
        EXPECT_EQ(status.ctx.pc.cga().state().memory, screenShowing(c.after)) << c.after.score;
    }
}

TEST(ShowScore, TheNextAwardComesAt15000Points) {
    Status status({3, 1, "   74"});
    // 76 passes 75 and moves the threshold to 150, so 149 gives nothing and 150 gives the second
    // ship and charge.
    status.score(76);
    status.score(149);
    EXPECT_EQ(status.ctx.image.get(var::reserveShips), 4);
    status.score(150);
    EXPECT_EQ(status.ctx.image.get(var::reserveShips), 5);
    EXPECT_EQ(status.ctx.image.get(var::phasorCharges), 3);
    EXPECT_EQ(status.ctx.image.get(var::awardThreshold), 225);
}

TEST(ShowScore, ShowsTheLastFourDigitsBeforeTheTwoFixedZeros) {
    // The largest signed word as threshold keeps 12345 from earning an award, which would add
    // icons to the line.
    Status status({0, 0, "00000"}, 32767);
    showScoreZeros(status.ctx);
    status.score(12345);
    EXPECT_EQ(status.ctx.image.get(var::shownScore), "12345");

    StatusScreen expected;
    drawStatusLine(expected.ctx, {0, 0, "12345"});
    // The fixed zeros continue the digits' spacing of three columns: 11, 14, 17.
    xorStatusItem(expected.ctx, 14, status_icon::kDigitZero);
    xorStatusItem(expected.ctx, 17, status_icon::kDigitZero);
    EXPECT_EQ(status.ctx.pc.cga().state().memory, expected.ctx.pc.cga().state().memory);

    // A smaller score replaces every digit; its leading blanks show as zeros.
    status.score(7);
    EXPECT_EQ(status.ctx.image.get(var::shownScore), "    7");
    // screenShowing draws no fixed zeros, so they are xored off here before the comparison.
    xorStatusItem(status.ctx, 14, status_icon::kDigitZero);
    xorStatusItem(status.ctx, 17, status_icon::kDigitZero);
    EXPECT_EQ(status.ctx.pc.cga().state().memory, screenShowing({0, 0, "00007"}));
}

TEST(StatusCounters, ShipsAndChargesComeAndGoAtTheirEnds) {
    Status status({2, 1, "00000"});
    useReserveShip(status.ctx);
    removePhasorCharge(status.ctx);
    removePhasorCharge(status.ctx);  // none left: nothing
    EXPECT_EQ(status.ctx.image.get(var::reserveShips), 1);
    EXPECT_EQ(status.ctx.image.get(var::phasorCharges), 0);
    EXPECT_EQ(status.ctx.pc.cga().state().memory, screenShowing({1, 0, "00000"}));

    // Starting from none, the ninth call finds eight charges and must change neither the count nor
    // the picture.
    for (int n = 0; n < 9; ++n) addPhasorCharge(status.ctx);
    EXPECT_EQ(status.ctx.image.get(var::phasorCharges), 8);
    EXPECT_EQ(status.ctx.pc.cga().state().memory, screenShowing({1, 8, "00000"}));
}

}  // namespace
}  // namespace vortane
