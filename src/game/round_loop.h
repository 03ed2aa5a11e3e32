#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The round loop of one game and what each round shows and sets before its frame loop.

// Rounds until gameOver: number, banner, set-up, frame loop, clean-up.
void runRounds(Context& ctx);
// Replaces the round digits of the status line with those of round.
void showRoundNumber(Context& ctx);
// Flashes the round banner in mid-screen (two XOR passes).
void roundBanner(Context& ctx);
// The enemy-shot pace for the Difficulty (its shotPace in state/difficulty.h).
void setEnemyShotPeriod(Context& ctx);
// The number of the round after `round`: after the last round, 42, comes round 1.
std::uint8_t roundAfter(std::uint8_t round);
// The round from which hardMode is set, the Difficulty's hardRound.
std::uint16_t hardRound(Context& ctx);

}  // namespace vortane
