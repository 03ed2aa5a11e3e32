#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vortane {

enum class Difficulty : std::uint8_t { Easy = 1, Medium = 2, Original = 3 };

// The pace of the enemy shots: with b = enemyShotBase, the shot period is n / d rounded up for
// d = b / divisor + 1 and n = factor × (b + 1).
struct EnemyShotPace {
    std::uint8_t divisor;
    std::uint8_t factor;
};

// The menu's line for a difficulty, and the legacy PC of the call that writes it.
struct DifficultyLine {
    std::uint16_t legacyPc;
    std::string_view text;
};

// Everything a difficulty changes, in one row per difficulty. An absent value leaves the game's
// start value (or the round's) as it is.
struct DifficultySettings {
    // A game's start values, set by applyDifficulty over those of every game.
    std::optional<std::uint8_t> enemyPeriod;
    std::optional<std::int16_t> reserveShips;
    // The shot period each round sets; absent, the start period holds for the whole game.
    std::optional<EnemyShotPace> shotPace;
    // enemyShotLimit is enemyShotBase / shotLimitDivisor.
    std::uint8_t shotLimitDivisor;
    // A permitted shot is fired when randomBelow(shotChanceOneIn) is 0; absent, every permitted
    // shot is fired and no random number is drawn.
    std::optional<std::uint16_t> shotChanceOneIn;
    // The round from which hardMode is set; past the last round it never is.
    std::uint16_t hardRound;
    DifficultyLine menuLine;
};

// The row of `difficulty`; a value outside Easy..Original has Original's.
const DifficultySettings& difficultySettings(Difficulty difficulty);

}  // namespace vortane
