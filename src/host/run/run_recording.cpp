/*
 * Settles which game a run plays, from its options and the recording it replays.
 */
#include "host/run/run_recording.h"

namespace host {

RecordedGame recordedGame(const HostOptions& options) {
    return {options.startRound.value_or(kFirstRound), options.gameArgs};
}

void replayRecordedGame(HostOptions& options, const RecordedGame& game) {
    if (!options.startRound) options.startRound = game.startRound;
    if (options.gameArgs.empty()) options.gameArgs = game.gameArgs;
}

RecordingScript readRunRecording(HostOptions& options) {
    if (!options.keysPath) return Recording{};
    RecordingScript script = readRecordingFile(*options.keysPath);
    // This must come before recordedGame() reads the options, which puts kFirstRound where no
    // round is set and so would hide the recorded one.
    if (const auto* recording = std::get_if<Recording>(&script); recording && recording->game)
        replayRecordedGame(options, *recording->game);
    return script;
}

}  // namespace host
