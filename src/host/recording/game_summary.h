#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/recording/key_script.h"
#include "pc/ticks.h"

namespace host {

// What the program tells its host of the game it plays, read from the game's state: whether the
// game is over, its score and round, and the difficulty (which lives in the program's own data,
// not in the PC's memory).
struct GameFacts {
    bool over = false;
    int score_hundreds = 0;  // the score counts hundreds of points
    int round = 1;
    int difficulty = 0;  // 1 Easy, 2 Medium, 3 Original; 0 when the program does not say
};
using GameFactsProbe = std::function<GameFacts()>;

// One game of a run, from the moment its keyboard handler went in to the moment the game was over.
struct GameSummary {
    int difficulty = 0;
    int startRound = 1;
    std::int64_t score = 0;  // in points
    int round = 1;           // the round the game reached
    pc::Ticks startedAt = 0;
    pc::Ticks endedAt = 0;
    // No save, load, rewind or other speed between its start and its end.
    bool straight = true;

    pc::Ticks length() const { return endedAt - startedAt; }
    bool operator==(const GameSummary&) const = default;
};

// A game at its end: what it was, and the recording that replays the run to that end (which
// ends with the state the game ended in).
struct EndedGame {
    GameSummary summary;
    Recording recording;
};

// The summary of the game that `recording` ends with, from `facts` at its end.
GameSummary summarise(const GameFacts& facts, const Recording& recording, pc::Ticks startedAt,
                      pc::Ticks endedAt);

// "Easy", "Medium", "Original", or "unknown".
std::string_view difficultyName(int difficulty);
// A length of play as `M:SS`, or `H:MM:SS` from an hour on.
std::string formatPlayLength(pc::Ticks length);

}  // namespace host
