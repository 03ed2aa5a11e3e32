#include "host/fame/recording_proof.h"

#include <cstdio>
#include <iostream>

#include "host/cli/exit_status.h"
#include "host/headless/headless_host.h"
#include "host/run/run_recording.h"

namespace host {

namespace {

// A headless replay that is told of each game's end and keeps nothing; the program's own words
// on standard output are not the proof's.
class ProvingRun : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void onStandardOutput(std::string_view) override {}
    void onHostNote(std::string_view note) override { notes_.emplace_back(note); }
    const std::vector<GameSummary>& games() const { return games_; }
    const std::vector<std::string>& notes() const { return notes_; }

  private:
    bool wantsGameEnds() const override { return true; }
    void gameEnded(const EndedGame& game) override { games_.push_back(game.summary); }

    std::vector<GameSummary> games_;
    std::vector<std::string> notes_;
};

}  // namespace

RecordingProof proveRecording(const std::filesystem::path& path, const ProgramRunner& run) {
    RecordingProof proof;
    RecordingScript script = readRecordingFile(path.string());
    if (const auto* error = std::get_if<KeyScriptError>(&script)) {
        proof.status = kExitUsage;
        proof.problem = error->message;
        return proof;
    }
    Recording recording = std::get<Recording>(std::move(script));
    if (!recording.game || !recording.end) {
        proof.status = kExitUsage;
        proof.problem =
            path.string() + ": not a recording (a key script without its args and end lines)";
        return proof;
    }
    proof.origin = recording.origin;
    HostOptions options;
    options.headless = true;
    options.keysPath = path.string();
    replayRecordedGame(options, *recording.game);
    ProvingRun proving(options, std::move(recording));
    if (const std::optional<std::string> error = proving.open()) {
        proof.status = kExitUsage;
        proof.problem = *error;
        return proof;
    }
    proof.status = run(proving);
    proof.games = proving.games();
    proof.notes = proving.notes();
    return proof;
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

int verifyRecording(const std::filesystem::path& path, const RecordingOrigin& here,
                    const ProgramRunner& run) {
    const RecordingProof proof = proveRecording(path, run);
    if (!proof.problem.empty()) {
        std::cerr << "vortane: " << proof.problem << '\n';
        return kExitUsage;
    }
    for (const std::string& note : proof.notes) std::cerr << "vortane: " << note << '\n';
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
    if (!std::cout) return kExitOutputFailed;
    return proof.status;
}

}  // namespace host
