/*
 * Keeps the hall of fame's table as text, lists it and picks games from it. readTableFile loads
 * the entries through parseTable, and formatTable writes the same form back. A kept game gets its
 * entry from entryOfProof, which compares the replay's last game with the claims in the file name.
 * listedEntries sets the order and numbering that both formatScores and watchedEntry use, so a
 * number shown in the list picks the same game while the table is unchanged.
 */
#include "host/scores/score_list.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "host/files/regular_file.h"
#include "host/recording/xxh64.h"
#include "host/text/decimal_text.h"

namespace host {

namespace {

constexpr std::string_view kTableHeading = "vortane hall of fame 1";
constexpr std::int64_t kLargestTable_bytes = std::int64_t{1} << 20;

// The whole text has to be one number: "12x" stops at the x and gives nothing, as do an empty
// text, a sign and a value beyond 64 bits. In base 16 a "0x" prefix is refused too, because
// reading stops at the x.
std::optional<std::uint64_t> parseNumber(std::string_view text, int base = 10) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A line has two forms: "refused", file name and hash, which is 3 words, or "proven" with the same
// two and seven numbers, which is 10. Other counts or first words give nothing.
std::optional<TableEntry> parseEntry(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string word; in >> word;) f.push_back(word);
    if (f.size() < 3 || !parseKeptGameName(f[1])) return std::nullopt;
    TableEntry entry{f[1], 0, f[0] == "proven", {}};
    const std::optional<std::uint64_t> hash = parseNumber(f[2], 16);
    if (!hash) return std::nullopt;
    entry.contentHash = *hash;
    if (f[0] == "refused" && f.size() == 3) return entry;
    if (f[0] != "proven" || f.size() != 10) return std::nullopt;
    std::uint64_t values[7];
    for (int i = 0; i < 7; ++i) {
        // The numbers come in the order formatTable writes them: difficulty, start round, score,
        // round, start, end, straight. A change to one side has to be made to the other.
        const std::optional<std::uint64_t> value = parseNumber(f[3 + i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    // Checked while still unsigned 64-bit, so the casts below cannot turn a huge value into a
    // plausible small one. A game may end at the tick it started, but not before.
    if (values[0] > 3 || values[1] > 42 || values[2] > 100000000 || values[3] > 255 ||
        values[4] > values[5] || values[6] > 1)
        return std::nullopt;
    entry.game = {static_cast<int>(values[0]),
                  static_cast<int>(values[1]),
                  static_cast<std::int64_t>(values[2]),
                  static_cast<int>(values[3]),
                  values[4],
                  values[5],
                  values[6] == 1};
    return entry;
}

// Whether the proof is of the game the file's name claims: it replays to where the game was kept,
// and the last game it plays has that score, difficulty and play.
bool provesItsName(const RecordingProof& proof, const KeptGameName& name) {
    // The empty test has to come before back(), which needs at least one game.
    if (!proof.proven() || proof.games.empty()) return false;
    const GameSummary& game = proof.games.back();
    return game.score == name.score && game.difficulty == name.difficulty &&
           game.straight == name.straight;
}

// Cuts the stamp by position and drops the seconds: "12340506-070809" becomes "1234-05-06 07:08".
// Position 8 is the dash. A name that does not parse gives an empty date; a stamp shorter than 11
// characters would make substr throw.
std::string shownDate(const std::string& file) {
    const std::optional<KeptGameName> name = parseKeptGameName(file);
    if (!name) return "";
    const std::string& s = name->stamp;  // YYYYMMDD-HHMMSS
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) +
           ":" + s.substr(11, 2);
}

}  // namespace

std::string formatTable(const std::vector<TableEntry>& entries) {
    std::string text = std::string(kTableHeading) + '\n';
    for (const TableEntry& e : entries) {
        char hash[24];
        // Padded to 16 digits, which with the closing zero fit the 24 bytes; parseEntry reads them
        // back in base 16.
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(e.contentHash));
        text += (e.proven ? "proven " : "refused ") + e.file + " " + hash;
        if (e.proven) {
            const GameSummary& g = e.game;
            for (const std::uint64_t value :
                 {std::uint64_t(g.difficulty), std::uint64_t(g.startRound), std::uint64_t(g.score),
                  std::uint64_t(g.round), g.startedAt, g.endedAt, std::uint64_t(g.straight)})
                text += " " + std::to_string(value);
        }
        text += '\n';
    }
    return text;
}

// All or nothing: a different heading or a single bad line discards the whole table, so no partly
// read table reaches a caller. Blank lines are skipped, and a heading alone is a valid empty
// table.
std::optional<std::vector<TableEntry>> parseTable(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kTableHeading) return std::nullopt;
    std::vector<TableEntry> entries;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::optional<TableEntry> entry = parseEntry(line);
        if (!entry) return std::nullopt;
        entries.push_back(*entry);
    }
    return entries;
}

// The pointers lead into `entries`, so that vector has to outlive the list and stay unchanged
// while it is used.
std::vector<const TableEntry*> listedEntries(const std::vector<TableEntry>& entries) {
    std::vector<const TableEntry*> listed;
    // Six groups, straight ones first, each with difficulties 1 to 3. Refused entries and any
    // other difficulty fall into no group and are not listed.
    for (const bool straight : {true, false}) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            std::vector<const TableEntry*> group;
            for (const TableEntry& e : entries)
                if (e.proven && e.game.straight == straight && e.game.difficulty == difficulty)
                    group.push_back(&e);
            // Highest score first, and equal scores by file name: 500, 700 and 700 become the 700
            // with the smaller name, the other 700, then 500.
            std::ranges::stable_sort(group, [](const TableEntry* a, const TableEntry* b) {
                if (a->game.score != b->game.score) return a->game.score > b->game.score;
                return a->file < b->file;  // the earlier game first
            });
            // Cut only after sorting, so that the lowest scores are the ones dropped.
            if (group.size() > kBestKept) group.resize(kBestKept);
            listed.insert(listed.end(), group.begin(), group.end());
        }
    }
    return listed;
}

std::string formatScores(const std::vector<TableEntry>& entries) {
    const std::vector<const TableEntry*> listed = listedEntries(entries);
    if (listed.empty()) return "No games in the hall of fame yet.\n";
    std::string text;
    char line[160];
    bool apart = false;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const GameSummary& g = listed[i]->game;
        // A heading comes before the first row and again at the first game not played straight.
        // With no straight games the first row sets `apart` at once, so just the second heading
        // appears. This relies on listedEntries putting straight games first.
        if (i == 0 || (!g.straight && !apart)) {
            apart = !g.straight;
            text += apart ? "Apart: played with save, load, rewind or another speed\n"
                          : "Played straight\n";
            text += "  #  difficulty    score  round  start  date              length  play\n";
        }
        // The number runs on through both sections, since watchedEntry counts the same way.
        std::snprintf(line, sizeof line, "%3zu  %-10s %8lld     %02d     %02d  %-16s  %6s  %s\n",
                      i + 1, std::string(difficultyName(g.difficulty)).c_str(),
                      static_cast<long long>(g.score), g.round, g.startRound,
                      shownDate(listed[i]->file).c_str(), formatPlayLength(g.length()).c_str(),
                      g.straight ? "straight" : "not straight");
        text += line;
    }
    return text;
}

// Read with the C library's directory calls, which the browser build's library has where it has
// no directory iterator.
std::vector<std::string> keptGameFiles(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    // A folder that cannot be opened gives an empty list, just as one without kept games does.
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return files;
    while (const dirent* entry = ::readdir(directory))
        if (parseKeptGameName(entry->d_name)) files.emplace_back(entry->d_name);
    ::closedir(directory);
    // readdir promises no order, so sorting by name makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

std::optional<std::uint64_t> keptGameHash(const std::filesystem::path& path) {
    const RegularFileText file = readRegularFile(path.string(), kLargestKept_bytes, "a kept game");
    // Without a hash the caller cannot match the file to an entry.
    if (file.openError || file.problem) return std::nullopt;
    Xxh64 hash;
    hash.add({reinterpret_cast<const std::uint8_t*>(file.text.data()), file.text.size()});
    return hash.value();
}

std::vector<TableEntry> readTableFile(const std::filesystem::path& path) {
    const RegularFileText file = readRegularFile(path.string(), kLargestTable_bytes, "a table");
    // No table yet is an ordinary state and passes silently. Other open errors, such as a denied
    // permission, go on to the message below.
    if (file.openError == ENOENT) return {};
    std::optional<std::vector<TableEntry>> entries;
    if (!file.openError && !file.problem) entries = parseTable(file.text);
    if (!entries) {
        std::cerr << "vortane: the table " << path.string()
                  << " is damaged: it is built again from the kept games\n";
        return {};
    }
    return *entries;
}

// The game is copied only when proven, and provesItsName has then made sure that `games` is not
// empty. A file name that does not parse gives a refused entry with a default game.
TableEntry entryOfProof(const std::string& file, std::uint64_t hash, const RecordingProof& proof) {
    const std::optional<KeptGameName> name = parseKeptGameName(file);
    TableEntry entry{file, hash, name && provesItsName(proof, *name), {}};
    if (entry.proven) entry.game = proof.games.back();
    return entry;
}

// For a proof that entryOfProof refused. The order matters: a file that is no recording has no
// replay to speak of, and back() needs the test for no games before it. Of several notes the last
// is given.
std::string whyNotProven(const std::string& file, const RecordingProof& proof) {
    const std::int64_t claimed = parseKeptGameName(file).value_or(KeptGameName{}).score;
    if (!proof.problem.empty()) return proof.problem;
    if (!proof.proven())
        return proof.notes.empty() ? "its replay differs from it" : proof.notes.back();
    if (proof.games.empty()) return "no game ends in it";
    return "its game scored " + std::to_string(proof.games.back().score) + ", not " +
           std::to_string(claimed);
}

// "best" and "12" name entries; "12.txt" and an empty value do not.
bool namesTableEntry(std::string_view which) {
    return which == "best" || isDigits(which);
}

WatchedGame watchedEntry(std::string_view which, const std::vector<TableEntry>& table,
                         const std::filesystem::path& folder) {
    const std::vector<const TableEntry*> listed = listedEntries(table);
    const TableEntry* chosen = nullptr;
    if (which == "best") {
        // The list is sorted within each group only, so its first entry need not be the best and
        // all are compared. A straight 300 beats a 900 played otherwise; at equal play and score
        // the entry listed earlier stays.
        for (const TableEntry* e : listed)
            if (!chosen || (e->game.straight && !chosen->game.straight) ||
                (e->game.straight == chosen->game.straight && e->game.score > chosen->game.score))
                chosen = e;
        if (!chosen)
            return {std::nullopt, "no game in the hall of fame yet (see vortane --scores)"};
    } else {
        // With an empty list the range is still 1 to 1, so "1" parses and the size test below
        // turns it down.
        const std::optional<int> number =
            parseWholeNumber(which, 1, static_cast<int>(std::max<std::size_t>(listed.size(), 1)));
        if (!number || static_cast<std::size_t>(*number) > listed.size())
            return {std::nullopt, "no entry " + std::string(which) +
                                      " in the hall of fame (see vortane --scores)"};
        chosen = listed[static_cast<std::size_t>(*number) - 1];
    }
    // `startedAt` goes along because the game may begin partway through the recorded session.
    return {folder / chosen->file, {}, chosen->game.startedAt};
}

}  // namespace host
