#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/recording/game_summary.h"
#include "host/recording/kept_game_name.h"

namespace host {

// The games the host keeps for the hall of fame: each game, at its end, as a recording in the
// games folder (vortane/games in the data folder), private to the user, named by its date, its
// difficulty and its score (kept_game_name.h), written whole or not at all; the rest are removed.
// Nothing when there is no data folder.
std::optional<std::filesystem::path> gamesFolder();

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
