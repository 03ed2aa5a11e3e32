#include "host/web/page_fame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "host/cli/exit_status.h"
#include "host/files/regular_file.h"
#include "host/files/whole_file.h"
#include "host/recording/kept_game_name.h"
#include "host/run/scheduled_run.h"
#include "host/scores/game_proof.h"
#include "host/scores/score_list.h"
#include "host/web/page_imports.h"

namespace host {

namespace {

constexpr const char* kFolder = "/";
constexpr const char* kTablePath = "/table.txt";
constexpr const char* kListedPath = "/listed.txt";

// A headless run of the page's build for a proof: no devices, as fast as the machine goes.
class PageReplay : public ScheduledRun {
  public:
    using ScheduledRun::ScheduledRun;
    bool skipsSteps() const override { return true; }

  private:
    void writeOutput(pc::Pc&, const TimedOutput&, pc::Ticks) override {}
};

// What this instance proves, and what it does with the proof at its end.
struct ProofUnderWay {
    RecordingOrigin here;
    bool scores = false;
    std::optional<RecordingOrigin> origin;  // of the recording re-run
    ProvingRun<PageReplay>* run = nullptr;
    // --scores: the kept game re-run, and the table of those proven before it.
    std::string file;
    std::uint64_t hash = 0;
    std::vector<TableEntry> table;
};
// Never freed: the instance ends with it.
ProofUnderWay* underWay = nullptr;

[[noreturn]] void endInstance(int status) {
    std::cout << std::flush;
    std::cerr << std::flush;
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// Writes the file whole and asks the page to keep it; throws std::runtime_error where it cannot.
void writeAndKeep(const std::string& path, const std::string& text, const char* what) {
    writeWholeFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, what);
    page_keep_file(path.c_str(), static_cast<std::int32_t>(path.size()));
}

void keepTable(const std::vector<TableEntry>& table) {
    try {
        writeAndKeep(kTablePath, formatTable(table), "table");
    } catch (const std::runtime_error& error) {
        std::cerr << "vortane: " << error.what() << " (the kept games are as they were)\n";
    }
}

bool fileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

// Keeps the kept game `file` under its name set aside instead, as the window's folder renames it:
// the name it is kept under, or nothing when it could not be.
std::optional<std::string> setAside(const std::string& file) {
    const std::string path = kFolder + file;
    const std::string aside = file + std::string(kRefusedSuffix);
    const RegularFileText kept = readRegularFile(path, kLargestKept_bytes, "a kept game");
    if (kept.openError || kept.problem) return std::nullopt;
    try {
        writeAndKeep(kFolder + aside, kept.text, "kept game");
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    std::remove(path.c_str());
    page_forget_file(path.c_str(), static_cast<std::int32_t>(path.size()));
    return aside;
}

// The page's local date and time, as a kept game's name has it.
std::string pageStamp() {
    const auto seconds = static_cast<std::time_t>(page_local_time_s());
    std::tm local{};
    gmtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// --verify reports the proof; --scores puts the game in the table (told when it proves nothing,
// and then kept in it as refused, so that it is re-run once) and hands on to a fresh instance,
// which takes up the next kept game.
[[noreturn]] void finishWith(const RecordingProof& proof) {
    ProofUnderWay& way = *underWay;
    if (!way.scores) endInstance(reportProof(proof, way.here));
    const TableEntry entry = entryOfProof(way.file, way.hash, proof);
    if (entry.proven) {
        way.table.push_back(entry);
    } else {
        std::cerr << "vortane: " << way.file
                  << " is not in the table: " << whyNotProven(way.file, proof);
        if (const std::optional<std::string> aside = setAside(way.file)) {
            std::cerr << "; kept as " << *aside << '\n';
        } else {
            way.table.push_back(entry);  // so that it is told once
            std::cerr << '\n';
        }
    }
    keepTable(way.table);
    const std::string handedOn = "scores\n";
    page_travel(handedOn.data(), static_cast<std::int32_t>(handedOn.size()));
    endInstance(kExitNormal);
}

PageProofStart startRun(const std::string& path) {
    ProofStart start = startProof(path);
    if (start.refused) finishWith(*start.refused);
    underWay->origin = start.recording.origin;
    auto run = std::make_unique<ProvingRun<PageReplay>>(start.options, std::move(start.recording));
    run->describeProgram(underWay->here);
    if (const std::optional<std::string> error = run->open())
        finishWith({kExitUsage, *error, {}, {}, {}});
    underWay->run = run.get();
    return {std::move(run), kExitNormal};
}

}  // namespace

std::string keepPageGame(const EndedGame& game) {
    KeptGameName name{pageStamp(), 1, game.summary.difficulty, game.summary.score,
                      game.summary.straight};
    while (fileExists(kFolder + keptGameFileName(name))) ++name.sameSecond;
    const std::string file = keptGameFileName(name);
    try {
        writeAndKeep(kFolder + file, formatRecording(game.recording), "kept game");
    } catch (const std::runtime_error& error) {
        return std::string("the game is not kept: ") + error.what();
    }
    for (const std::string& removed : keptGamesToRemove(keptGameFiles(kFolder))) {
        const std::string path = kFolder + removed;
        std::remove(path.c_str());
        page_forget_file(path.c_str(), static_cast<std::int32_t>(path.size()));
    }
    return "game kept for the hall of fame";
}

PageProofStart startPageVerify(const std::string& path, const RecordingOrigin& here) {
    underWay = new ProofUnderWay{here, false, {}, nullptr, {}, 0, {}};
    return startRun(path);
}

PageProofStart startPageScores(const RecordingOrigin& here) {
    const std::vector<TableEntry> before = readTableFile(kTablePath);
    std::vector<TableEntry> table;
    std::optional<std::string> next;
    std::uint64_t nextHash = 0;
    for (const std::string& file : keptGameFiles(kFolder)) {
        const std::optional<std::uint64_t> hash = keptGameHash(kFolder + file);
        if (!hash) continue;
        const auto known = std::ranges::find_if(
            before, [&](const TableEntry& e) { return e.file == file && e.contentHash == *hash; });
        if (known != before.end()) {
            table.push_back(*known);
        } else if (!next) {
            next = file;
            nextHash = *hash;
        }
    }
    if (!next) {
        if (table != before) keepTable(table);
        std::string listed;
        for (const TableEntry* entry : listedEntries(table)) listed += entry->file + '\n';
        try {
            writeWholeFile(kListedPath,
                           {reinterpret_cast<const std::uint8_t*>(listed.data()), listed.size()},
                           "list of games");
        } catch (const std::runtime_error& error) {
            std::cerr << "vortane: " << error.what() << '\n';
        }
        std::cout << formatScores(table) << std::flush;
        return {nullptr, std::cout ? kExitNormal : kExitOutputFailed};
    }
    underWay = new ProofUnderWay{here, true, {}, nullptr, *next, nextHash, std::move(table)};
    return startRun(kFolder + *next);
}

WatchedGame pageWatchedGame(std::string_view which) {
    return watchedEntry(which, readTableFile(kTablePath), kFolder);
}

void finishPageProof(int status) {
    finishWith(underWay->run->proof(status, underWay->origin));
}

}  // namespace host
