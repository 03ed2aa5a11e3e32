#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/recording/game_summary.h"
#include "host/recording/kept_game_name.h"
#include "host/scores/game_proof.h"

namespace host {

// The hall of fame's table: the kept games whose recordings, re-run headless, gave the score
// their names claim. It is kept in the games folder as `table.txt`, a line a kept file with what
// its re-run proved (or that it proved nothing), so that a file is re-run once; the recordings
// are what counts, and a table file that is damaged is built again from them.
struct TableEntry {
    std::string file;               // the kept game's file name in the games folder
    std::uint64_t contentHash = 0;  // XXH64 of the file, to know it is the one proven
    bool proven = false;
    GameSummary game;  // when proven

    bool operator==(const TableEntry&) const = default;
};

inline constexpr std::string_view kTableFileName = "table.txt";
// A kept game is a recording of at most the size a key script may have.
inline constexpr std::int64_t kLargestKept_bytes = std::int64_t{16} << 20;
// What a kept game that proves nothing is set aside as, after its name, so that it holds no place
// among the best kept games, which are kept by the scores their names claim.
inline constexpr std::string_view kRefusedSuffix = ".refused";

// The table file's text, and its entries back; nothing when it is damaged.
std::string formatTable(const std::vector<TableEntry>& entries);
std::optional<std::vector<TableEntry>> parseTable(std::string_view text);

// The entries as --scores lists them, a number each from 1: the best kBestKept straight games of
// each difficulty, Easy to Original, then apart, as many of those played with save, load,
// rewind or another speed.
std::vector<const TableEntry*> listedEntries(const std::vector<TableEntry>& entries);
// --scores' text: a line per listed entry in columns, under a heading line.
std::string formatScores(const std::vector<TableEntry>& entries);

// The kept games' file names in `folder`, in their order.
std::vector<std::string> keptGameFiles(const std::filesystem::path& folder);
// The hash a table entry has of the kept game at `path`; nothing when it cannot be read.
std::optional<std::uint64_t> keptGameHash(const std::filesystem::path& path);
// The table file at `path`'s entries: none when there is none, and when it is damaged (which is
// told on standard error), so that it is built again.
std::vector<TableEntry> readTableFile(const std::filesystem::path& path);

// The entry the re-run of the kept game `file` (of content `hash`) gives it: proven when the
// re-run ends where it was kept, as recorded, with the score, difficulty and play its name claims.
TableEntry entryOfProof(const std::string& file, std::uint64_t hash, const RecordingProof& proof);
// Why a kept game the proof does not prove is not in the table.
std::string whyNotProven(const std::string& file, const RecordingProof& proof);

// The kept game `--watch best` or `--watch N` names in `table`, of the games in `folder`: the best
// straight game (else the best of any), or the entry numbered N in --scores; what is wrong when
// there is none.
struct WatchedGame {
    std::optional<std::filesystem::path> path;
    std::string problem;
    pc::Ticks startedAt = 0;  // where in the kept session the game began
};
WatchedGame watchedEntry(std::string_view which, const std::vector<TableEntry>& table,
                         const std::filesystem::path& folder);
// Whether a --watch value names a table entry rather than a file.
bool namesTableEntry(std::string_view which);

}  // namespace host
