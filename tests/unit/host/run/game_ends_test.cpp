#include "host/run/game_ends.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace host {
namespace {

// The keyboard vector's changes over a session, with whether the game was over at each, and
// the game found to end at each (the moment it started).
TEST(GameEnds, AGameEndsWhenItsHandlerGoesOutWithTheGameOver) {
    const struct {
        pc::Ticks at;
        bool gameOver;
        std::optional<pc::Ticks> ends;
    } session[] = {
        {10, false, std::nullopt},  // the menu's handler in
        {20, false, std::nullopt},  // and out
        {30, false, std::nullopt},  // the first attract screen, no game yet
        {40, false, std::nullopt},
        {50, false, std::nullopt},  // the game's handler in
        {90, true, 50},             // out, the game over: it ran from 50
        {100, true, std::nullopt},  // the attract screen after it, the game still over
        {110, true, std::nullopt},
        {120, false, std::nullopt},  // the next game
        {130, false, std::nullopt},  // a run-time error takes the handler out mid-game
        {140, true, 130},
    };
    GameEnds ends;
    for (const auto& change : session)
        EXPECT_EQ(ends.keyboardVectorChanged(change.at, change.gameOver), change.ends) << change.at;
}

}  // namespace
}  // namespace host
