#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/options.h"

namespace host {

// What a recording says of the run besides its keys: the host option that changes the game and
// the game's own arguments, so that the recording alone reproduces the run.
struct RecordedGame {
    std::uint8_t startRound = kFirstRound;  // --round
    std::vector<std::string> gameArgs;

    bool operator==(const RecordedGame&) const = default;
};

// The game of a run with these options.
RecordedGame recordedGame(const HostOptions& options);

// A replay of a recording plays its game, except where the command line says otherwise: its own
// --round replaces the recorded round, and any game argument of its own replaces all the recorded
// ones.
void replayRecordedGame(HostOptions& options, const RecordedGame& game);

}  // namespace host
