// The warp round, from headless runs started at round 4: the path, the ship's climb, a crash and
// the next ship's walk to the path's entry column, and a warp steered to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "headless_outputs.h"
#include "headless_session.h"
#include "ship_shown.h"
#include "status_line_shown.h"

namespace {

using headless_outputs::LowResDump;
using ship_shown::shipAt;

constexpr int kFirstWallRow = 8;
constexpr int kLastWallRow = 79;
constexpr int kStartRow = 95;
constexpr int kTopRow = 9;

// Where the intact ship is on the playfield.
std::optional<std::pair<int, int>> shipOn(const LowResDump& shown) {
    for (int y = 7; y <= 96; ++y)
        for (int x = 2; x <= 77; ++x)
            if (shipAt(shown, x, y)) return std::pair{x, y};
    return std::nullopt;
}

// The path as drawn: for each wall row, the first corridor column (the left wall's last column
// plus one); the walls' one colour.
struct Path {
    std::vector<int> corridor;  // index row - kFirstWallRow
    std::uint8_t colour = 0;
};
Path pathOn(const LowResDump& shown) {
    Path path;
    path.colour = shown.colour(1, kFirstWallRow);
    for (int y = kFirstWallRow; y <= kLastWallRow; ++y) {
        int first = 0;
        while (first < 80 &&
               shown.colour(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(y)) != 0)
            ++first;
        path.corridor.push_back(first);
    }
    return path;
}
// The first corridor column of row y; rows outside the walls are open from column 1 to 78.
bool shipFits(const Path& path, int x, int y) {
    for (int row = y; row <= y + 2; ++row) {
        if (row < kFirstWallRow || row > kLastWallRow) continue;
        const int first = path.corridor[static_cast<std::size_t>(row - kFirstWallRow)];
        if (x - 1 < first || x + 1 > first + 7) return false;
    }
    return true;
}

// The moments of the warp steps, from the climb's tone: a step from row y sounds
// 1000 - 8y Hz first. Index k is the step that leaves row kStartRow - k.
std::vector<long> warpSteps(const std::vector<headless_outputs::TraceEvent>& trace) {
    std::vector<long> steps;
    for (const headless_outputs::Tone& t : headless_outputs::speakerTones(trace)) {
        const int y = kStartRow - static_cast<int>(steps.size());
        if (y < kTopRow) break;
        if (t.divisor == headless_outputs::divisorOf(1000 - 8 * y)) steps.push_back(t.us);
    }
    return steps;
}

struct WarpScenario : ::testing::Test {
    HeadlessSession session;
    const std::vector<std::string> warpRound{"--round", "4"};
};

TEST_F(WarpScenario, TheShipClimbsThePathCrashesAndTheNextWalksToTheEntryColumn) {
    std::vector<double> times{4500, 5250, 5500};
    for (double t = 5600; t <= 7000; t += 50) times.push_back(t);
    times.push_back(7900);
    const HeadlessSession::Run r = session.run(gameScript({}), times, warpRound, 9);
    EXPECT_EQ(r.standardError, "");
    ASSERT_EQ(status_line_shown::roundShown(r.dumps[0]), "04");

    // The walls: one colour 0x71..0x76 on rows 8..79, an eight-column corridor moving at most
    // two columns from row to row; nothing on row 80.
    const LowResDump& start = r.dumps[0];
    const Path path = pathOn(start);
    EXPECT_GE(path.colour, 0x71);
    EXPECT_LE(path.colour, 0x76);
    for (int y = kFirstWallRow; y <= kLastWallRow; ++y) {
        const int first = path.corridor[static_cast<std::size_t>(y - kFirstWallRow)];
        for (int x = 1; x <= 78; ++x)
            EXPECT_EQ(start.colour(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)),
                      x >= first && x < first + 8 ? 0 : path.colour)
                << x << ',' << y;
        if (y > kFirstWallRow) {
            const int below = path.corridor[static_cast<std::size_t>(y - kFirstWallRow - 1)];
            EXPECT_LE(std::abs(first - below), 2) << y;
        }
    }
    for (int x = 1; x <= 78; ++x)
        EXPECT_EQ(start.colour(static_cast<std::uint16_t>(x), 80), 0) << x;

    // The ship stands at row 95 below the corridor, then climbs by itself.
    const auto atStart = shipOn(start);
    ASSERT_TRUE(atStart.has_value());
    const int entryX = atStart->first;
    EXPECT_EQ(atStart->second, kStartRow);
    EXPECT_TRUE(shipFits(path, entryX, kLastWallRow));
    const auto climbing = shipOn(r.dumps[1]);
    const auto higher = shipOn(r.dumps[2]);
    ASSERT_TRUE(climbing.has_value());
    ASSERT_TRUE(higher.has_value());
    EXPECT_EQ(climbing->first, entryX);
    EXPECT_LT(climbing->second, kStartRow);
    EXPECT_EQ(higher->first, entryX);
    EXPECT_LT(higher->second, climbing->second);

    // Unsteered, it crashes into a wall: the ship is gone, and the next ship's pieces fly in
    // to column 38 (its top piece straight down that column), then the ship stands at the entry
    // column on row 92.
    std::size_t i = 3;
    while (i < times.size() - 1 && shipOn(r.dumps[i]).has_value()) ++i;
    ASSERT_LT(i, times.size() - 1) << "no crash";
    bool piecesAt38 = false;
    for (; i < times.size() - 1 && !shipOn(r.dumps[i]).has_value(); ++i)
        for (std::uint16_t y = 62; y < 92; ++y)
            piecesAt38 = piecesAt38 || r.dumps[i].colour(38, y) == 0xBB;
    EXPECT_TRUE(piecesAt38);
    ASSERT_LT(i, times.size() - 1) << "no new ship";
    EXPECT_EQ(shipOn(r.dumps[i]), (std::pair{entryX, 92}));
    EXPECT_EQ(status_line_shown::reserveShipsShown(r.dumps[i]), 2);
    // And it climbs again.
    const auto again = shipOn(r.dumps.back());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->first, entryX);
    EXPECT_LT(again->second, 92);
}

// The ship's column after each warp step k = 1.. (on row kStartRow - k, up to the top row),
// moving at most one column a step, always clear of the walls; empty when there is none.
std::vector<int> steeredColumns(const Path& path, int entryX) {
    constexpr int kSteps = kStartRow - kTopRow;
    // fits[k]: the columns from which the rest of the climb can be made.
    std::vector<std::vector<bool>> fits(kSteps + 1, std::vector<bool>(80, false));
    for (int k = kSteps; k >= 0; --k)
        for (int x = 2; x <= 77; ++x) {
            const bool clear = shipFits(path, x, kStartRow - k);
            const bool onward =
                k == kSteps ||
                fits[static_cast<std::size_t>(k + 1)][static_cast<std::size_t>(x - 1)] ||
                fits[static_cast<std::size_t>(k + 1)][static_cast<std::size_t>(x)] ||
                fits[static_cast<std::size_t>(k + 1)][static_cast<std::size_t>(x + 1)];
            fits[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] = clear && onward;
        }
    if (!fits[0][static_cast<std::size_t>(entryX)]) return {};
    std::vector<int> columns{entryX};
    for (int k = 1; k <= kSteps; ++k) {
        const int x = columns.back();
        int next = x;
        for (int candidate : {x, x - 1, x + 1})
            if (fits[static_cast<std::size_t>(k)][static_cast<std::size_t>(candidate)]) {
                next = candidate;
                break;
            }
        columns.push_back(next);
    }
    return columns;
}

// Left and right held over the steps that move the ship: each press lands halfway between the
// step before and the step that moves, each release halfway after the last step of that move.
std::vector<KeyPress> steering(const std::vector<int>& columns, const std::vector<long>& stepUs) {
    std::vector<KeyPress> presses;
    const auto between = [&](std::size_t k) {  // between step k and step k + 1, in ms
        return static_cast<double>(stepUs[k - 1] + stepUs[k]) / 2000.0;
    };
    std::size_t k = 1;
    while (k < columns.size()) {
        const int move = columns[k] - columns[k - 1];
        if (move == 0) {
            ++k;
            continue;
        }
        std::size_t last = k;
        while (last + 1 < columns.size() && columns[last + 1] - columns[last] == move) ++last;
        const double from = k == 1 ? static_cast<double>(stepUs[0]) / 1000.0 - 14 : between(k - 1);
        const double to = between(last);
        presses.push_back({from + 3, move < 0 ? "left" : "right", to - from - 6});
        k = last + 1;
    }
    return presses;
}

TEST_F(WarpScenario, AShipSteeredThroughTheCorridorCompletesTheWarpForItsBonus) {
    // A first run shows the path; its warp steps give the pace of the climb.
    const HeadlessSession::Run first = session.run(gameScript({}), {4500}, warpRound, 6);
    const Path path = pathOn(first.dumps[0]);
    const auto atStart = shipOn(first.dumps[0]);
    ASSERT_TRUE(atStart.has_value());
    const std::vector<int> columns = steeredColumns(path, atStart->first);
    ASSERT_FALSE(columns.empty()) << "no way through";
    std::vector<long> stepUs = warpSteps(first.trace);
    ASSERT_GE(stepUs.size(), 10u);

    // Steer by the step times known so far, extended at the pace seen, until a run climbs to the
    // top on the times it was steered by.
    constexpr std::size_t kSteps = kStartRow - kTopRow + 1;  // the last step, at row 9, ends it
    HeadlessSession::Run steered;
    double doneMs = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        const long pace = (stepUs.back() - stepUs.front()) / static_cast<long>(stepUs.size() - 1);
        while (stepUs.size() < kSteps + 1) stepUs.push_back(stepUs.back() + pace);
        doneMs = static_cast<double>(stepUs[kSteps - 1]) / 1000.0;
        steered = session.run(gameScript(steering(columns, stepUs)), {doneMs + 2500, doneMs + 4000},
                              warpRound, doneMs / 1000 + 5);
        const std::vector<long> seen = warpSteps(steered.trace);
        if (seen.size() >= kSteps &&
            std::equal(seen.begin(), seen.begin() + kSteps, stepUs.begin()))
            break;
        stepUs = seen;
    }
    EXPECT_EQ(steered.standardError, "");
    ASSERT_GE(warpSteps(steered.trace).size(), kSteps) << "the ship did not reach the top";

    // The bonus: 1200 to 1600 points with six-row segments; the path is cleared and round 5
    // follows.
    const LowResDump& after = steered.dumps[0];
    const std::string score = status_line_shown::scoreShown(after);
    ASSERT_EQ(score.find('?'), std::string::npos) << score;
    EXPECT_GE(std::stoi(score), 1200);
    EXPECT_LE(std::stoi(score), 1600);
    EXPECT_EQ(status_line_shown::roundShown(steered.dumps[1]), "05");
    EXPECT_EQ(status_line_shown::reserveShipsShown(after), 3);
}

}  // namespace
