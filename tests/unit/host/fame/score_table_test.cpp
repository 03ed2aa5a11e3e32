/*
 * Checks the hall of fame from its file's text to the printed score list. A table must parse back
 * to equal entries, while one damaged line loses all of it. From the entries, listedEntries()
 * picks and orders the games to show, and formatScores() prints them with running numbers.
 */
#include "host/fame/score_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

// The two tick values lie 65 seconds apart, which the score list prints as 1:05; the 4 and the 1
// appear there as 04 and 01.
TableEntry proven(const std::string& file, int difficulty, std::int64_t score, bool straight) {
    return {file, 0x0123456789abcdef, true,
            GameSummary{difficulty, 1, score, 4, 100, 100 + 65 * pc::kTicksPerSecond, straight}};
}

TEST(ScoreTable, TheTableFileReadsBackAndADamagedOneIsNone) {
    const std::vector<TableEntry> entries{
        proven("20261231-215106-medium-12300.rec", 2, 12300, true),
        {"20261231-215107-easy-500.rec", 42, false, {}},
        proven("20261231-215108-original-700-travel.rec", 3, 700, false),
    };
    const std::string text = formatTable(entries);
    EXPECT_EQ(parseTable(text), entries);
    const std::string damaged[] = {
        "",
        "vortane hall of fame 2\n",
        text.substr(0, text.size() - 3),                      // cut off in its last line
        text + "proven slot-1.rec 0 2 1 0 1 0 0 1\n",         // not a kept game's name
        text + "refused 20261231-215106-medium-1.rec xyz\n",  // a bad hash
    };
    for (const std::string& t : damaged) EXPECT_EQ(parseTable(t), std::nullopt) << t;
}

TEST(ScoreTable, ScoresListTheStraightBestOfEachDifficultyThenTheOthersApart) {
    std::vector<TableEntry> entries{
        proven("20260101-000000-original-900-travel.rec", 3, 900, false),
        proven("20260101-000001-medium-300.rec", 2, 300, true),
        {"20260101-000002-easy-99999.rec", 1, false, {}},  // refused: never listed
        proven("20260101-000003-easy-200.rec", 1, 200, true),
        proven("20260101-000004-medium-500.rec", 2, 500, true),
    };
    // With the game of 200 this makes thirteen straight Easy games, of which ten are listed: the
    // 200 and nine of the twelve equal ones.
    for (int i = 0; i < 12; ++i)
        entries.push_back(
            proven("20260102-0000" + std::to_string(10 + i) + "-easy-100.rec", 1, 100, true));
    // The result points into entries, so the vector must not grow or change while listed is in
    // use.
    const std::vector<const TableEntry*> listed = listedEntries(entries);
    ASSERT_EQ(listed.size(), 10u + 2u + 1u);
    EXPECT_EQ(listed[0]->game.score, 200);                       // Easy's best
    EXPECT_EQ(listed[1]->file, "20260102-000010-easy-100.rec");  // of equal scores the earlier
    EXPECT_EQ(listed[10]->game.score, 500);                      // then Medium
    EXPECT_EQ(listed[11]->game.score, 300);
    EXPECT_EQ(listed[12]->game.score, 900);  // and apart, the game not played straight

    const std::string scores = formatScores(entries);
    EXPECT_NE(scores.find("Played straight\n"), std::string::npos) << scores;
    // A missing row fails here as well: find then gives npos, the largest value of its type, which
    // is less than nothing.
    EXPECT_LT(
        scores.find(" 12  Medium          300     04     01  2026-01-01 00:00    1:05  straight\n"),
        scores.find("Apart"))
        << scores;
    // The numbers run on across the two parts: ten Easy and two Medium games come first, so the
    // game set apart is number 13.
    EXPECT_NE(
        scores.find(
            " 13  Original        900     04     01  2026-01-01 00:00    1:05  not straight\n"),
        std::string::npos)
        << scores;
    EXPECT_EQ(formatScores({}), "No games in the hall of fame yet.\n");
}

}  // namespace
}  // namespace host
