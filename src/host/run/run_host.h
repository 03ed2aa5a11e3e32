#pragma once

#include <optional>
#include <string>

#include "host/recording/game_summary.h"
#include "host/recording/recorded_game.h"
#include "pc/host.h"

namespace host {

// A back end that a run goes through: opened before the PC exists, started when the program
// starts, finished when it has ended. Every back end is one, through ScheduledRun
// (scheduled_run.h), the run they share.
class RunHost : public pc::Host {
  public:
    // What the program says of itself, before open(): the version and data its recordings
    // name.
    virtual void describeProgram(const RecordingOrigin&) {}
    // How the host reads the state of the game on the machine about to start (a fresh one each
    // time the program starts), to know each game's end and its score.
    virtual void probeGameWith(GameFactsProbe) {}
    // Opens every output and device; an error message when one cannot be had, before the
    // program starts.
    virtual std::optional<std::string> open() = 0;
    // The game the program is to play when it starts next: its round and arguments.
    virtual RecordedGame game() const = 0;
    // The program starts now: queued keys go to the keyboard from here on.
    virtual void start(pc::Pc& pc) = 0;
    // After the program has ended with `code`: writes what is due at exit and closes everything.
    virtual void finish(pc::Pc& pc, int code) = 0;
    // After finish: the run's exit status for the program's `code`, which says so when an output
    // could not be written in full.
    virtual int exitStatus(int code) const { return code; }
};

}  // namespace host
