/*
 * Takes a run's round and arguments from its options, and fills them into a replay's options where
 * those are unset.
 */
#include "host/recorded_game.h"

namespace host {

RecordedGame recordedGame(const HostOptions& options) {
    return {options.startRound.value_or(kFirstRound), options.gameArgs};
}

void replayRecordedGame(HostOptions& options, const RecordedGame& game) {
    if (!options.startRound) options.startRound = game.startRound;
    if (options.gameArgs.empty()) options.gameArgs = game.gameArgs;
}

}  // namespace host
