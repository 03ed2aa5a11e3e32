#include "state/difficulty.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vortane {
namespace {

// What each difficulty has always changed: Easy and Medium their own start values, shot pace,
// limit and chance; Original none of these, with its shots all fired and no number drawn.
struct SettingsCase {
    Difficulty difficulty;
    std::optional<int> enemyPeriod, reserveShips;
    std::optional<std::pair<int, int>> shotPace;  // divisor, factor
    int shotLimitDivisor;
    std::optional<int> shotChanceOneIn;
    int hardRound;
    int menuLinePc;
    std::string shown;  // the name on the menu's line
};

const SettingsCase kCases[] = {
    {Difficulty::Easy, 3, 5, std::pair{4, 3}, 4, 3, 256, 60310, "Easy    "},
    {Difficulty::Medium, std::nullopt, 4, std::pair{2, 2}, 2, 2, 24, 60340, "Medium  "},
    {Difficulty::Original, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt, 12, 60370,
     "Original"},
};

std::optional<std::pair<int, int>> paceOf(const DifficultySettings& s) {
    if (!s.shotPace) return std::nullopt;
    return std::pair{int{s.shotPace->divisor}, int{s.shotPace->factor}};
}

TEST(DifficultySettings, EachDifficultyKeepsTheValuesTheGamePlaysWith) {
    for (const SettingsCase& c : kCases) {
        SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(c.difficulty)));
        const DifficultySettings& s = difficultySettings(c.difficulty);
        EXPECT_EQ(s.enemyPeriod, c.enemyPeriod);
        EXPECT_EQ(s.reserveShips, c.reserveShips);
        EXPECT_EQ(paceOf(s), c.shotPace);
        EXPECT_EQ(s.shotLimitDivisor, c.shotLimitDivisor);
        EXPECT_EQ(s.shotChanceOneIn, c.shotChanceOneIn);
        EXPECT_EQ(s.hardRound, c.hardRound);
        EXPECT_EQ(s.menuLine.legacyPc, c.menuLinePc);
        EXPECT_EQ(s.menuLine.text,
                  "            \xB3      D \xB3  Difficulty: " + c.shown + "  \xB3             ");
    }
}

TEST(DifficultySettings, AValueOutsideTheThreeHasOriginals) {
    const DifficultySettings& original = difficultySettings(Difficulty::Original);
    for (const int value : {0, 4, 255})
        EXPECT_EQ(&difficultySettings(static_cast<Difficulty>(value)), &original) << value;
}

}  // namespace
}  // namespace vortane
