/*
 * Keeps the table of kept games in step with the files in their folder, and serves it to the score
 * list and to the choice of a game to watch. Both go through updatedTable, which reuses the
 * entries it can and re-runs the other games, so a call may take as long as those replays.
 */
#include "host/fame/score_table.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "host/cli/exit_status.h"
#include "host/files/whole_file.h"
#include "host/text/decimal_text.h"

namespace host {

std::vector<TableEntry> updatedTable(const std::filesystem::path& folder,
                                     const ProgramRunner& run) {
    const std::filesystem::path tablePath = folder / kTableFileName;
    const std::vector<TableEntry> before = readTableFile(tablePath);
    // Built afresh from the files now in the folder, so an entry whose file is gone drops out.
    std::vector<TableEntry> table;
    std::error_code ec;
    for (const std::string& file : keptGameFiles(folder)) {
        const std::optional<std::uint64_t> hash = keptGameHash(folder / file);
        if (!hash) continue;
        // Name and content must both match: a file changed under the same name is proven again.
        const auto known = std::ranges::find_if(
            before, [&](const TableEntry& e) { return e.file == file && e.contentHash == *hash; });
        if (known != before.end()) {
            table.push_back(*known);
            continue;
        }
        const RecordingProof proof = proveRecording(folder / file, run);
        const TableEntry entry = entryOfProof(file, *hash, proof);
        if (entry.proven) {
            table.push_back(entry);
            continue;
        }
        std::cerr << "vortane: " << file << " is not in the table: " << whyNotProven(file, proof);
        // Set aside under another name, it no longer holds a place among the best kept games,
        // which the folder keeps by the scores their names claim.
        const std::string aside = file + std::string(kRefusedSuffix);
        std::filesystem::rename(folder / file, folder / aside, ec);
        if (ec) {
            // The file keeps its name here, so the next call finds it again; its entry, with the
            // same hash, then matches as known and spares another re-run.
            table.push_back(entry);  // so that it is told once
            std::cerr << '\n';
        } else {
            std::cerr << "; kept as " << aside << '\n';
        }
    }
    if (table != before) {
        try {
            // A failed write is only told: the caller still gets the full table, and games missing
            // from the old file are re-run next time.
            replaceWholeFile(tablePath, formatTable(table), "table", 0600);
        } catch (const std::runtime_error& error) {
            std::cerr << "vortane: " << error.what() << " (the kept games are as they were)\n";
        }
    }
    return table;
}

WatchedGame watchedTableGame(std::string_view which, const ProgramRunner& run) {
    const std::optional<std::filesystem::path> folder = gamesFolder();
    if (!folder)
        return {std::nullopt, "there is no games folder: neither XDG_DATA_HOME nor HOME is set"};
    return watchedEntry(which, updatedTable(*folder, run), *folder);
}

int printScores(const ProgramRunner& run) {
    const std::optional<std::filesystem::path> folder = gamesFolder();
    std::vector<TableEntry> table;
    std::error_code ec;
    // Without a games folder the table stays empty and is still printed; passing `ec` keeps the
    // check from throwing.
    if (folder && std::filesystem::is_directory(*folder, ec)) table = updatedTable(*folder, run);
    // Flushed before the stream is tested, since a full disk or a closed pipe may show only when
    // the buffer is written out.
    std::cout << formatScores(table) << std::flush;
    if (std::cout) return kExitNormal;
    std::cerr << "vortane: standard output: cannot write\n";
    return kExitOutputFailed;
}

}  // namespace host
