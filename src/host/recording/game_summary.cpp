#include "host/recording/game_summary.h"

#include <algorithm>
#include <cstdio>

namespace host {

GameSummary summarise(const GameFacts& facts, const Recording& recording, pc::Ticks startedAt,
                      pc::Ticks endedAt) {
    GameSummary summary;
    summary.difficulty = facts.difficulty;
    summary.startRound = recording.game ? recording.game->startRound : kFirstRound;
    summary.score = std::int64_t{facts.score_hundreds} * 100;
    summary.round = facts.round;
    summary.startedAt = startedAt;
    summary.endedAt = endedAt;
    // A mark at the game's very start (a load of a save made on the attract screen, say) still
    // took the game out of straight play.
    summary.straight = std::ranges::none_of(recording.travels, [&](const TravelMark& mark) {
        return mark.at >= startedAt && mark.at <= endedAt;
    });
    return summary;
}

std::string_view difficultyName(int difficulty) {
    constexpr std::string_view kNames[] = {"unknown", "Easy", "Medium", "Original"};
    return difficulty >= 1 && difficulty <= 3 ? kNames[difficulty] : kNames[0];
}

std::string formatPlayLength(pc::Ticks length) {
    const auto seconds = static_cast<long long>(pc::ticksToSeconds(length));
    char text[48];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

}  // namespace host
