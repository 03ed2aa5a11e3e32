#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The session: attract screen and games in turn, until Esc on the attract screen; a game's start.

// The attract-screen / game loop.
void runGameSession(Context& ctx);
// Every GameState variable with a start value gets it, then applyDifficulty.
void resetGameState(Context& ctx);
// The difficulty's enemyPeriod and reserve ships, where it has its own (state/difficulty.h).
void applyDifficulty(Context& ctx);
// score 0 and its six digits on the status line.
void showZeroScore(Context& ctx);
// The round digits "01" on the status line.
void showFirstRound(Context& ctx);

}  // namespace vortane
