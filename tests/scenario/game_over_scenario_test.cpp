// A whole game to its end, from headless runs: self-destruct ship by ship until the game is
// lost, then the attract screen with that game's score, round and statistics; and a faller
// destroyed by bullets alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "banner_window.h"
#include "graphics/font_banners.h"
#include "headless_outputs.h"
#include "headless_session.h"
#include "ship_shown.h"
#include "state/context.h"
#include "status_line_shown.h"

namespace {

using headless_outputs::LowResDump;
using ship_shown::shipAt;
using status_line_shown::reserveShipsShown;
using status_line_shown::roundShown;
using status_line_shown::scoreShown;

// The bullets fired: each bullet's first step up sounds 1608 Hz, then 2696 Hz.
int bulletsFired(const std::vector<headless_outputs::TraceEvent>& trace) {
    const std::vector<headless_outputs::Tone> tones = headless_outputs::speakerTones(trace);
    int fired = 0;
    for (std::size_t i = 0; i + 1 < tones.size(); ++i)
        if (tones[i].divisor == headless_outputs::divisorOf(1608) &&
            tones[i + 1].divisor == headless_outputs::divisorOf(2696))
            ++fired;
    return fired;
}

// The scroll position of the statistics banner that a dump shows, for a game of `shots` and
// `hits`; none when the band shows another banner or other numbers.
std::optional<std::uint16_t> statsPosition(const LowResDump& dump, int shots, int hits) {
    char numbers[64];
    const int percent = (200 * hits + shots) / (2 * shots);  // rounded, halves up
    std::snprintf(numbers, sizeof numbers, "Shots: %05d Hits: %05d Percent: %03d", shots, hits,
                  percent);
    const std::string margin(20, ' ');
    auto ctx = std::make_unique<vortane::Context>();
    vortane::expandRomFont(*ctx);
    vortane::renderBanner(*ctx, margin + numbers + margin, 14, 1, 2);
    constexpr std::uint16_t kStatsBanner = 45315;
    constexpr std::uint16_t kStatsPeriod = 227;
    const auto strip = banner_window::shownStrip(
        [&](std::uint16_t x, std::uint16_t y) { return dump.colour(x, y); });
    return banner_window::positionShown(strip, ctx->image, kStatsBanner, kStatsPeriod);
}

struct GameOverScenario : ::testing::Test {
    HeadlessSession session;
};

TEST_F(GameOverScenario, SelfDestructShipByShipLosesTheGameAndTheAttractScreenShowsItsResults) {
    // D in the menu chooses Original: three ships, two of them in reserve during play. Round 1
    // (bouncers, 200 points each), then 2 and 3 (steppers). The first ship fires for a while;
    // then Backspace once per ship, six seconds apart, so that no press falls into an explosion,
    // an arrival or a round banner.
    constexpr double kFireMs = 5600;
    const double backspaceMs[] = {7500, 13500, 19500};
    constexpr double kGameOverMs = 21000;
    constexpr double kAttractMs = 25000;
    constexpr double kLeaveMs = 30000;
    std::vector<KeyPress> presses{{700, "d", 100}, {kFireMs, "f1", 1700}};
    std::vector<double> dumpTimes;
    for (double t : backspaceMs) {
        presses.push_back({t, "backspace"});
        dumpTimes.push_back(t - 100);
    }
    presses.push_back({kLeaveMs, "esc"});
    dumpTimes.push_back(kGameOverMs);
    constexpr std::size_t kAttractDumps = 5;
    for (std::size_t i = 0; i < kAttractDumps; ++i)
        dumpTimes.push_back(kAttractMs + 400 * static_cast<double>(i));
    const HeadlessSession::Run r = session.run(gameScript(presses), dumpTimes, {}, 32);
    EXPECT_EQ(r.standardError, "");
    // Esc on the attract screen ends the program normally.
    ASSERT_EQ(r.exitStatus, 0);

    // Before each press the ship is in play, with one reserve ship fewer each time.
    for (std::size_t i = 0; i < 3; ++i) {
        const LowResDump& before = r.dumps[i];
        EXPECT_TRUE(shipAt(before, 38, 92)) << i;
        EXPECT_EQ(reserveShipsShown(before), 2 - static_cast<int>(i)) << i;
        // Each self-destruct destroys the formation, which ends the round.
        EXPECT_EQ(roundShown(before), std::string("0") + static_cast<char>('1' + i)) << i;
    }
    // The bullets of round 1 scored before the first self-destruct: two points a hit in
    // hundreds, so the hits are known from the score.
    const std::string firstScore = scoreShown(r.dumps[0]);
    ASSERT_EQ(firstScore.find('?'), std::string::npos) << firstScore;
    const int hits = std::stoi(firstScore) / 200;
    EXPECT_GT(hits, 0);
    const int shots = bulletsFired(r.trace);
    EXPECT_GE(shots, hits);

    // After the last ship no ship arrives: the game is lost.
    const LowResDump& lost = r.dumps[3];
    EXPECT_FALSE(shipAt(lost, 38, 92));
    EXPECT_EQ(reserveShipsShown(lost), 0);
    const std::string finalScore = scoreShown(lost);
    ASSERT_EQ(finalScore.find('?'), std::string::npos) << finalScore;

    // The attract screen: the top band shows the game's final score and its round, and nothing
    // else; the statistics banner scrolls with the game's shots and hits.
    std::vector<std::uint16_t> positions;
    for (std::size_t i = 4; i < 4 + kAttractDumps; ++i) {
        const LowResDump& attract = r.dumps[i];
        EXPECT_EQ(scoreShown(attract), finalScore);
        EXPECT_EQ(roundShown(attract), "03");
        for (std::uint16_t x = 20; x < 73; ++x)
            for (std::uint16_t y = 0; y < 6; ++y) EXPECT_EQ(attract.colour(x, y), 0x44) << x;
        EXPECT_EQ(attract.colour(40, 15), 0x11);  // the title's blue band
        // A dump may fall in the middle of a scroll step; the others show whole positions.
        if (const auto pos = statsPosition(attract, shots, hits)) positions.push_back(*pos);
    }
    ASSERT_GE(positions.size(), 2u) << shots << " shots, " << hits << " hits";
    EXPECT_NE(positions.front(), positions.back());  // it scrolls
}

TEST_F(GameOverScenario, BulletsAloneDestroyFallersFourHitsEach) {
    // Round 7's fallers take four hits; the fourth destroys one for 300 points. The ship stays at
    // its arrival column and fires with a press of F1 every 300 ms, losing ships to the fallers
    // now and then; Esc ends the game with no phasor fired and no self-destruct.
    std::vector<KeyPress> presses;
    for (double t = 5600; t < 22000; t += 300) presses.push_back({t, "f1", 100});
    presses.push_back({22500, "esc"});
    const HeadlessSession::Run r =
        session.run(gameScript(presses), {22400, 26000}, {"--round", "7"}, 27);
    EXPECT_EQ(r.standardError, "");
    const std::string score = scoreShown(r.dumps[0]);
    ASSERT_EQ(score.find('?'), std::string::npos) << score;
    const int destroyed = std::stoi(score) / 300;
    EXPECT_GT(destroyed, 0);
    EXPECT_EQ(std::stoi(score) % 300, 0);
    // Every hit counts, so the statistics hold at least four hits for each faller destroyed.
    const int shots = bulletsFired(r.trace);
    bool shown = false;
    for (int hits = 4 * destroyed; hits <= shots && !shown; ++hits)
        shown = statsPosition(r.dumps[1], shots, hits).has_value();
    EXPECT_TRUE(shown) << shots << " shots, " << destroyed << " destroyed";
}

}  // namespace
