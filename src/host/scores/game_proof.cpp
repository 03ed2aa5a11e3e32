/*
 * Turns a recording file into a headless replay and the replay's outcome into a report with an
 * exit status. startProof either fills the recording and its options or sets `refused`, which has
 * to be looked at first. The replay runs between the two calls, and its RecordingProof goes to
 * reportProof. Games and the verdict go to standard output, while problems, notes and differences
 * of origin go to standard error.
 */
#include "host/scores/game_proof.h"

#include <cstdio>
#include <iostream>

#include "host/cli/exit_status.h"
#include "host/run/run_recording.h"

namespace host {

ProofStart startProof(const std::filesystem::path& path) {
    ProofStart start;
    // Moves `start` out, so each use has to return at once.
    const auto refuse = [&start](std::string problem) {
        start.refused = RecordingProof{kExitUsage, std::move(problem), {}, {}, {}};
        return std::move(start);
    };
    RecordingScript script = readRecordingFile(path.string());
    if (const auto* error = std::get_if<KeyScriptError>(&script)) return refuse(error->message);
    start.recording = std::get<Recording>(std::move(script));
    // The replay options below dereference `game`, so a script without one has to be refused
    // before that.
    if (!start.recording.game || !start.recording.end)
        return refuse(path.string() +
                      ": not a recording (a key script without its args and end lines)");
    start.options.headless = true;
    start.options.keysPath = path.string();
    replayRecordedGame(start.options, *start.recording.game);
    return start;
}

std::string proofLine(const GameSummary& game, std::uint32_t dataChecksum) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%-8s start round %2d  score %7lld  reached round %2d  length %8s  %-12s  data "
                  "%08x",
                  std::string(difficultyName(game.difficulty)).c_str(), game.startRound,
                  static_cast<long long>(game.score), game.round,
                  formatPlayLength(game.length()).c_str(),
                  game.straight ? "straight" : "not straight", static_cast<unsigned>(dataChecksum));
    return line;
}

int reportProof(const RecordingProof& proof, const RecordingOrigin& here) {
    // A problem ends the report here with kExitUsage, whatever `status` holds, and prints no
    // verdict.
    if (!proof.problem.empty()) {
        std::cerr << "vortane: " << proof.problem << '\n';
        return kExitUsage;
    }
    for (const std::string& note : proof.notes) std::cerr << "vortane: " << note << '\n';
    // A different version or data checksum is told but leaves the exit status alone: the replay
    // itself decides that.
    if (proof.origin && proof.origin->version != here.version)
        std::cerr << "vortane: recorded with version " << proof.origin->version
                  << ", replayed with version " << here.version << '\n';
    if (proof.origin && proof.origin->dataChecksum != here.dataChecksum) {
        char text[96];
        std::snprintf(text, sizeof text, "recorded with data %08x, replayed with data %08x",
                      static_cast<unsigned>(proof.origin->dataChecksum),
                      static_cast<unsigned>(here.dataChecksum));
        std::cerr << "vortane: " << text << '\n';
    }
    for (const GameSummary& game : proof.games)
        std::cout << proofLine(game, here.dataChecksum) << '\n';
    if (proof.games.empty()) std::cout << "no game ended in the recording\n";
    std::cout << (proof.proven() ? "proven: it replays as recorded\n"
                                 : "not proven: the replay differs from the recording\n")
              << std::flush;
    // Tested after the flush, since buffered output may fail only then; a lost report outranks
    // even a proven recording.
    if (!std::cout) return kExitOutputFailed;
    return proof.status;
}

}  // namespace host
