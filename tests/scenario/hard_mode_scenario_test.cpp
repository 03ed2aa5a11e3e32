// A practice start past the difficulty's hard round plays in hard mode, as a game that reaches
// that round does: from headless runs started at formation C, round 3 (before any hard round)
// and round 25 (past Medium's 24 and Original's 12; Easy has none).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "headless_session.h"
#include "key_scripts.h"

namespace {

using headless_outputs::LowResDump;

// The steppers' body colour in formation C.
constexpr std::uint8_t kStepperColour = 0xDD;

// The rows of the steppers' cells: the top one and the bottom one (none: {100, -1}).
std::pair<int, int> stepperRows(const LowResDump& shown) {
    std::pair<int, int> rows{100, -1};
    for (std::uint16_t y = 7; y <= 98; ++y)
        for (std::uint16_t x = 1; x <= 78; ++x)
            if (shown.colour(x, y) == kStepperColour) {
                rows.first = std::min(rows.first, int{y});
                rows.second = std::max(rows.second, int{y});
            }
    return rows;
}

// What hard mode changes in formation C, at both moments it is read. The round's set-up reads it
// before the round loop's own update for the round, so only a game already in hard mode gives
// the steppers row limit 86 (they sink to row 88 before wrapping to the top) instead of 62 (row
// 64 at most). Placement and moves read it after: in hard mode the steppers at odd places move
// their rows mirrored, and the formation's one band of a few rows splits far apart.
TEST(HardModeScenario, ARoundPastTheHardRoundPlaysAsInAGameInHardMode) {
    const struct {
        std::string round;
        std::string difficulty;
        bool hard;
    } cases[] = {
        {"3", "1", false}, {"25", "1", false},  // Easy: never
        {"3", "2", false}, {"25", "2", true},   // Medium: past 24
        {"3", "3", false}, {"25", "3", true},   // Original: past 12
    };
    HeadlessSession session;
    // From the formation's start until it has sunk to row 88 in hard mode.
    std::vector<double> times;
    for (double t = 6000; t <= 20000; t += 500) times.push_back(t);
    for (const auto& c : cases) {
        SCOPED_TRACE("--round " + c.round + " " + c.difficulty);
        const HeadlessSession::Run r =
            session.run(gameScript({}), times, {"--round", c.round, c.difficulty}, 20.5);
        EXPECT_EQ(r.standardError, "");
        ASSERT_EQ(r.dumps.size(), times.size());
        int lowest = -1;
        for (const LowResDump& shown : r.dumps)
            lowest = std::max(lowest, stepperRows(shown).second);
        if (c.hard) {
            EXPECT_EQ(lowest, 88);
        } else {
            EXPECT_LE(lowest, 64);
        }
        // Four seconds in, the formation is in play on every difficulty.
        const auto [top, bottom] = stepperRows(r.dumps[8]);
        ASSERT_LE(top, bottom);
        if (c.hard) {
            EXPECT_GT(bottom - top, 10) << top << ".." << bottom;
        } else {
            EXPECT_LE(bottom - top, 3) << top << ".." << bottom;
        }
    }
}

}  // namespace
