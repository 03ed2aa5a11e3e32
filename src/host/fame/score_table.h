#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/kept_games.h"
#include "host/fame/recording_proof.h"
#include "host/scores/score_list.h"

namespace host {

// The table of the games in `folder`, brought up to date: each kept game not yet in it is re-run
// through `run`, and goes in only when the re-run ends where it was kept, as recorded, with the
// score, difficulty and play its name claims. A file that proves nothing is listed as such, told
// in one line and kept aside, as NAME.refused. The table file is written again when anything
// changed.
std::vector<TableEntry> updatedTable(const std::filesystem::path& folder, const ProgramRunner& run);

// The kept game `--watch best` or `--watch N` names (see watchedEntry), of the table brought up
// to date.
WatchedGame watchedTableGame(std::string_view which, const ProgramRunner& run);

// --scores: the table, up to date, on standard output; the exit status.
int printScores(const ProgramRunner& run);

}  // namespace host
