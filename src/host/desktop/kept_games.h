#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/recording/game_summary.h"

namespace host {

// The games the host keeps for the hall of fame: each game, at its end, as a recording in the
// games folder (vortane/games in the data folder), private to the user, named by its date, its
// difficulty and its score, written whole or not at all. The folder keeps the best kBestKept of
// each difficulty, straight and not apart, and the kLatestKept last games; the rest are removed.
inline constexpr std::size_t kBestKept = 10;
inline constexpr std::size_t kLatestKept = 20;

// Nothing when there is no data folder.
std::optional<std::filesystem::path> gamesFolder();

// What a kept game's file name says: `20261231-215106-medium-12300.rec`, with `-2` and on after
// the time for a second game of the same second, and `-travel` after the score for a game not
// played straight.
struct KeptGameName {
    std::string stamp;  // YYYYMMDD-HHMMSS
    int sameSecond = 1;
    int difficulty = 0;
    std::int64_t score = 0;
    bool straight = true;

    bool operator==(const KeptGameName&) const = default;
};
std::string keptGameFileName(const KeptGameName& name);
std::optional<KeptGameName> parseKeptGameName(std::string_view fileName);
// Whether `a` was kept before `b`.
bool keptEarlier(const KeptGameName& a, const KeptGameName& b);

// Of the kept games' file names, those to remove: every one that is neither among the best of
// its difficulty and play nor among the latest. Other names are never among them.
std::vector<std::string> keptGamesToRemove(const std::vector<std::string>& fileNames);

// The games folder, made private to the user (0700) when missing; what is wrong when it cannot
// be had.
std::optional<std::string> makeGamesFolder(const std::filesystem::path& folder);

// Keeps `game` in `folder` as a file of its own (0600) named for `stamp`, then removes what the
// folder no longer keeps. The path written, or what went wrong in one line (nothing kept before
// is lost then).
struct KeptGame {
    std::optional<std::filesystem::path> path;
    std::string problem;
};
KeptGame keepGame(const EndedGame& game, const std::filesystem::path& folder,
                  const std::string& stamp);

// The wall clock's date and time now, as a kept game's name has it.
std::string stampNow();

// What a back end calls at each game's end: keeps it in the games folder, and says in one line
// on standard error where, or why it could not.
void keepEndedGame(const EndedGame& game);

}  // namespace host
