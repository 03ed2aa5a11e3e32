#pragma once

#include <filesystem>
#include <functional>

#include "host/run/run_host.h"
#include "host/scores/game_proof.h"

namespace host {

// Runs the program on a back end to its end: the program's exit status.
using ProgramRunner = std::function<int(RunHost&)>;

// Re-runs the recording at `path` headless through `run`, quietly: what the replay says of itself
// is in the proof's notes.
RecordingProof proveRecording(const std::filesystem::path& path, const ProgramRunner& run);

// --verify FILE: prints a line a game, and says where the recording's program differs from
// `here`. The exit status: 0 when it replayed as recorded, 3 where it differs, 2 when FILE is
// no recording.
int verifyRecording(const std::filesystem::path& path, const RecordingOrigin& here,
                    const ProgramRunner& run);

}  // namespace host
