/*
 * Keeps one constant row of settings per difficulty and finds a row by the enum's number. The
 * lookup subtracts one from that number, so reordering the rows would give a difficulty the wrong
 * settings.
 */
#include "state/difficulty.h"

#include <array>

namespace vortane {

namespace {

// Easy, Medium and Original, in the order of their numbers.
constexpr std::array<DifficultySettings, 3> kSettings{{
    {.enemyPeriod = 3,
     .reserveShips = 5,
     .shotPace = EnemyShotPace{.divisor = 4, .factor = 3},
     .shotLimitDivisor = 4,
     .shotChanceOneIn = 3,
     .hardRound = 256,  // past the last round: never hard
     .menuLine = {60310, "            \xB3      D \xB3  Difficulty: Easy      \xB3             "}},
    {.enemyPeriod = std::nullopt,
     .reserveShips = 4,
     .shotPace = EnemyShotPace{.divisor = 2, .factor = 2},
     .shotLimitDivisor = 2,
     .shotChanceOneIn = 2,
     .hardRound = 24,
     .menuLine = {60340, "            \xB3      D \xB3  Difficulty: Medium    \xB3             "}},
    {.enemyPeriod = std::nullopt,
     .reserveShips = std::nullopt,
     .shotPace = std::nullopt,
     .shotLimitDivisor = 1,
     .shotChanceOneIn = std::nullopt,
     .hardRound = 12,
     .menuLine = {60370, "            \xB3      D \xB3  Difficulty: Original  \xB3             "}},
}};

// Each \xB3 counts as one character. A hex escape also takes in any hex digits right after it, so
// the space that follows must stay.
constexpr bool menuLinesAreSixtyCharacters() {
    for (const DifficultySettings& s : kSettings)
        if (s.menuLine.text.size() != 60) return false;
    return true;
}
static_assert(menuLinesAreSixtyCharacters());

}  // namespace

const DifficultySettings& difficultySettings(Difficulty difficulty) {
    const auto number = static_cast<std::size_t>(difficulty);
    // Easy, 1, takes index 0; the lower bound stops 0 from wrapping to a huge index, and 0 or 4
    // gets the last row.
    return number >= 1 && number <= kSettings.size() ? kSettings[number - 1] : kSettings.back();
}

}  // namespace vortane
