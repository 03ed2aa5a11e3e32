#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/options.h"
#include "host/recording/game_summary.h"
#include "host/recording/key_script.h"

namespace host {

// What a recording proves when it is re-run headless: the games it plays, as the game's state
// showed them at their ends, and whether it replayed as recorded.
struct RecordingProof {
    int status =
        0;  // 0 replayed as recorded, kExitReplayDiffers where not, kExitUsage: no recording
    std::string problem;                    // why it is no recording
    std::optional<RecordingOrigin> origin;  // the program it was recorded with
    std::vector<GameSummary> games;
    // What the replay said of itself (where it differs, where it ended), a line each.
    std::vector<std::string> notes;

    bool proven() const { return status == 0; }
};

// A headless replay made for a proof, on the back end `Headless` of the build: it is told of each
// game's end and keeps nothing; the program's own words on standard output are not the proof's.
template <class Headless>
class ProvingRun : public Headless {
  public:
    using Headless::Headless;
    void onStandardOutput(std::string_view) override {}
    void onHostNote(std::string_view note) override { notes_.emplace_back(note); }

    // The proof, once the replay has ended with exit status `status`.
    RecordingProof proof(int status, std::optional<RecordingOrigin> origin) const {
        return {status, {}, std::move(origin), games_, notes_};
    }

  private:
    bool wantsGameEnds() const override { return true; }
    void gameEnded(const EndedGame& game) override { games_.push_back(game.summary); }

    std::vector<GameSummary> games_;
    std::vector<std::string> notes_;
};

// The recording at `path` read for a proof, with the options of its headless replay; or the
// proof that it is no recording.
struct ProofStart {
    std::optional<RecordingProof> refused;
    Recording recording;
    HostOptions options;
};
ProofStart startProof(const std::filesystem::path& path);

// One line for a game proven: difficulty, start round, score, round reached, length, whether it
// was played straight and the data block's checksum it was played with.
std::string proofLine(const GameSummary& game, std::uint32_t dataChecksum);

// --verify's report of `proof`: a line a game on standard output, what the replay said of itself
// and where the recording's program differs from `here` on standard error. The exit status: 0
// when it replayed as recorded, 3 where it differs, 2 when it is no recording.
int reportProof(const RecordingProof& proof, const RecordingOrigin& here);

}  // namespace host
