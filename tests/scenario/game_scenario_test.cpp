// Games as the player meets them from the attract screen, from headless runs: the first screen
// of a game, Esc in play, a second game, and practice starts.
#include <gtest/gtest.h>

#include "frontend/status_icons.h"
#include "headless_outputs.h"
#include "headless_session.h"
#include "ship_shown.h"
#include "status_band.h"
#include "status_line_shown.h"

namespace {

using headless_outputs::LowResDump;
using headless_outputs::TraceEvent;
using status_line_shown::roundShown;

// Space at the notice, Enter in the menu: the attract screen is painted by about 1.9 s.
constexpr double kAttractMs = 1950;
// F1 on the attract screen starts a game when it is released; the ship has arrived well
// within two seconds.
constexpr double kGameKeyMs = 2000;
constexpr double kArrivedMs = 4500;

struct GameScenario : ::testing::Test {
    HeadlessSession session;

    using Run = HeadlessSession::Run;
    Run run(const std::string& script, const std::vector<double>& dumpTimesMs,
            const std::vector<std::string>& options = {}) {
        Run r = session.run(script, dumpTimesMs, options, 40);
        EXPECT_EQ(r.standardError, "");
        return r;
    }
};

// The status line a game starts with on Medium: score 000000, one phasor charge, three reserve
// ships (of four, one being the ship in play), round 01; drawn from the data file's own status
// icons onto the red band.
std::vector<std::string> expectedStatusRows() {
    std::vector<status_band::Item> items;
    for (int x : {2, 5, 8, 11, 14, 17}) items.push_back({static_cast<std::uint16_t>(x), 0});
    items.push_back({22, vortane::status_icon::kPhasorCharge});
    for (std::uint16_t n = 1; n <= 3; ++n) {
        items.push_back({static_cast<std::uint16_t>(70 - 4 * n), vortane::status_icon::kShipLeft});
        items.push_back({static_cast<std::uint16_t>(72 - 4 * n), vortane::status_icon::kShipRight});
    }
    items.push_back({73, 0});
    items.push_back({76, 1});
    return status_band::rowsWith(items);
}

void expectGameStartScreen(const LowResDump& shown) {
    // The ship, assembled from its six pieces at (38, 92), and nothing else near it.
    EXPECT_TRUE(ship_shown::shipAt(shown, 38, 92));
    for (auto [x, y] : {std::pair{37, 92}, {39, 92}, {38, 94}, {38, 91}, {38, 95}})
        EXPECT_EQ(shown.colour(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)), 0)
            << x << ',' << y;
    // The status line, and the walls around the playfield.
    const std::vector<std::string> status = expectedStatusRows();
    for (std::uint16_t y = 0; y < 6; ++y) EXPECT_EQ(shown.attrs.at(y), status[y]) << "row " << y;
    EXPECT_EQ(shown.attrs.at(6), std::string(160, '1'));
    EXPECT_EQ(shown.attrs.at(99), std::string(160, '1'));
    for (std::uint16_t y = 7; y < 99; ++y) {
        EXPECT_EQ(shown.colour(0, y), 0x10) << y;
        EXPECT_EQ(shown.colour(79, y), 0x01) << y;
    }
}

TEST_F(GameScenario, AGameStartsWithTheShipAssembledAndTheStatusLineAtZeroAndRoundOne) {
    const Run r = run(attractScript({{kGameKeyMs, "f1"}}), {kArrivedMs});
    ASSERT_EQ(r.exitStatus, 124);
    const LowResDump& shown = r.dumps[0];
    ASSERT_EQ(
        shown.state.rfind("crtc rows 100 cols 80 scanlines 2\ndisplay on blink off border 4", 0),
        0u)
        << shown.state;
    expectGameStartScreen(shown);
}

// The first `out` events from the moment `fromUs`, as (port, value), with their times.
std::vector<TraceEvent> outsFrom(const std::vector<TraceEvent>& trace, long fromUs,
                                 std::size_t count) {
    std::vector<TraceEvent> outs;
    for (const TraceEvent& e : trace)
        if (e.what == "out" && e.us >= fromUs && outs.size() < count &&
            (e.port == 0x3D8 || e.port == 0x3D9))
            outs.push_back(e);
    return outs;
}

TEST_F(GameScenario, EscInPlayEndsTheGameAndASecondGameRestoresThePlayfieldInOneCopy) {
    constexpr double kEscMs = 6000;
    constexpr double kSecondGameMs = 8000;
    constexpr double kSecondArrivedMs = kSecondGameMs + kArrivedMs - kGameKeyMs;
    constexpr double kLeaveMs = 12000;
    const Run r = run(attractScript({{kGameKeyMs, "f1"},
                                     {kEscMs, "esc"},
                                     {kSecondGameMs, "f1"},
                                     {kSecondGameMs + 2500, "esc"},
                                     {kLeaveMs, "esc"}}),
                      {kAttractMs, kEscMs + 1000, kSecondArrivedMs});
    // Esc on the attract screen after the second game leaves the program.
    ASSERT_EQ(r.exitStatus, 0);

    // After Esc in play the attract picture is back (the band of the scrolling banner, rows 85 on,
    // is left out), with the finished game's score band on top.
    const LowResDump& before = r.dumps[0];
    const LowResDump& after = r.dumps[1];
    for (std::uint16_t y = 6; y < 85; ++y) EXPECT_EQ(after.attrs.at(y), before.attrs.at(y)) << y;
    EXPECT_EQ(after.colour(30, 3), 0x44);

    // The first game builds the playfield on a cleared screen, then saves it; the second game
    // only switches the display off, copies the saved playfield in and switches it on again, all
    // at one moment.
    auto gameStart = [&](double keyMs) {
        for (const TraceEvent& e : r.trace)
            if (e.what == "key" && e.value == 59 + 128 && static_cast<double>(e.us) >= keyMs * 1000)
                return e.us;
        return -1L;
    };
    const auto borderAt = [&](long fromUs) {
        for (const TraceEvent& e : r.trace)
            if (e.what == "out" && e.us >= fromUs && e.port == 0x3D9 && e.value == 4) return e.us;
        return -1L;
    };
    const long first = borderAt(gameStart(kGameKeyMs));
    const long second = borderAt(gameStart(kSecondGameMs));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const std::vector<TraceEvent> firstOuts = outsFrom(r.trace, first, 5);
    ASSERT_EQ(firstOuts.size(), 5u);
    EXPECT_GT(firstOuts[3].us, firstOuts[2].us);  // the cells are drawn between clear and copy
    const std::vector<TraceEvent> secondOuts = outsFrom(r.trace, second, 3);
    ASSERT_EQ(secondOuts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::pair<int, int> expected[] = {{0x3D9, 4}, {0x3D8, 1}, {0x3D8, 9}};
        EXPECT_EQ(std::pair(secondOuts[i].port, secondOuts[i].value), expected[i]) << i;
        EXPECT_EQ(secondOuts[i].us, second) << i;
    }
    expectGameStartScreen(r.dumps[2]);
}

// The rows of the formation's area (7..84) that hold an enemy: two lit cells side by side, which
// a shot or a piece of debris, one cell each, does not make.
std::vector<std::uint16_t> formationRows(const LowResDump& dump) {
    std::vector<std::uint16_t> rows;
    for (std::uint16_t y = 7; y < 85; ++y)
        for (std::uint16_t x = 1; x < 78; ++x)
            if (dump.colour(x, y) != 0 && dump.colour(static_cast<std::uint16_t>(x + 1), y) != 0) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// The first of the dumps that shows the round's formation: the status line shows `round` and
// the banner (its stripes at column 10) is gone.
const LowResDump* firstFormationOf(const std::vector<LowResDump>& dumps, const std::string& round) {
    for (const LowResDump& d : dumps)
        if (roundShown(d) == round && d.colour(10, 32) == 0 && !formationRows(d).empty()) return &d;
    return nullptr;
}

std::vector<double> everyHalfSecond(double fromMs, double toMs) {
    std::vector<double> times;
    for (double t = fromMs; t <= toMs; t += 500) times.push_back(t);
    return times;
}

TEST_F(GameScenario, APracticeStartAtRoundFortyTwoGoesOnAtRoundOneInHardMode) {
    // Round 2's steppers (formation B) start in one row at row 25, all on the same path step;
    // in hard mode each starts at a place and step of its own. Medium's hard round is 24, so a
    // game that has passed round 42 plays round 2 in hard mode.
    const Run plain =
        run(attractScript({{kGameKeyMs, "f1"}}), everyHalfSecond(3000, 8000), {"--round", "2"});
    const LowResDump* inARow = firstFormationOf(plain.dumps, "02");
    ASSERT_NE(inARow, nullptr);
    const std::vector<std::uint16_t> rowOfSteppers = formationRows(*inARow);
    EXPECT_LE(rowOfSteppers.back() - rowOfSteppers.front(), 8);

    // Backspace destroys the formation with the ship: once in round 42, once in round 1.
    const Run hard =
        run(attractScript({{kGameKeyMs, "f1"}, {5000, "backspace"}, {12000, "backspace"}}),
            everyHalfSecond(3000, 20000), {"--round", "42"});
    EXPECT_EQ(roundShown(hard.dumps.front()), "42");
    EXPECT_NE(firstFormationOf(hard.dumps, "01"), nullptr);
    const LowResDump* scattered = firstFormationOf(hard.dumps, "02");
    ASSERT_NE(scattered, nullptr);
    const std::vector<std::uint16_t> rows = formationRows(*scattered);
    EXPECT_GT(rows.back() - rows.front(), 20);
}

}  // namespace
