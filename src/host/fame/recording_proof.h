#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/recording/game_summary.h"
#include "host/run/run_host.h"

namespace host {

// Runs the program on a back end to its end: the program's exit status.
using ProgramRunner = std::function<int(RunHost&)>;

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

// Re-runs the recording at `path` headless through `run`, quietly: what the replay says of itself
// is in the proof's notes.
RecordingProof proveRecording(const std::filesystem::path& path, const ProgramRunner& run);

// One line for a game proven: difficulty, start round, score, round reached, length, whether it
// was played straight and the data block's checksum it was played with.
std::string proofLine(const GameSummary& game, std::uint32_t dataChecksum);

// --verify FILE: prints a line a game, and says where the recording's program differs from
// `here`. The exit status: 0 when it replayed as recorded, 3 where it differs, 2 when FILE is
// no recording.
int verifyRecording(const std::filesystem::path& path, const RecordingOrigin& here,
                    const ProgramRunner& run);

}  // namespace host
