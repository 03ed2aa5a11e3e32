#pragma once

#include "host/cli/options.h"
#include "host/recording/key_script.h"
#include "host/recording/recorded_game.h"

namespace host {

// The game of a run with these options.
RecordedGame recordedGame(const HostOptions& options);

// A replay of a recording plays its game, except where the command line says otherwise: its own
// --round replaces the recorded round, and any game argument of its own replaces all the recorded
// ones.
void replayRecordedGame(HostOptions& options, const RecordedGame& game);

// The run's --keys file, if it has one (else a recording of nothing): read, and its game taken
// into the options where their command line leaves it open (replayRecordedGame).
RecordingScript readRunRecording(HostOptions& options);

}  // namespace host
