#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/options.h"
#include "host/recording/key_script.h"
#include "host/recording/record_writer.h"
#include "host/run/key_delivery.h"
#include "host/run/replay_checks.h"
#include "host/run/run_host.h"

namespace host {

// A dump or screenshot (--dump, --screenshot) due at a moment of virtual time, or at the end.
struct TimedOutput {
    pc::Ticks at;  // pc::kNever: when the program ends
    TimedFile file;
    bool screenshot;
};

// What every back end's run is, whatever shows it: the scripted keys (--keys) and the live ones
// reach the PC through one key delivery; the record (--record) gets the delivered keys and the
// state at each whole second, which is compared with the recording replayed; dumps and
// screenshots are written at their virtual moments; the run ends at its end time or at a stop
// request with every output finished; and its exit status says when an output failed. All of
// it happens at deadlines, which cost the machine nothing (the PC stops between its own steps),
// so a run is the same whichever back end it goes through.
//
// A back end adds only what is particular to it, through the hooks below: its devices, its
// pacing, the outputs it can write.
class ScheduledRun : public RunHost {
  public:
    // `replayed`: the recording the run replays (--keys), its keys, checks and end.
    ScheduledRun(const HostOptions& options, Recording replayed);

    std::optional<std::string> open() final;
    void start(pc::Pc& pc) final;
    void finish(pc::Pc& pc, int code) final;
    int exitStatus(int code) const final;

    pc::Ticks nextDeadline() const final;
    void onDeadline(pc::Pc& pc) final;
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override;

  protected:
    // The back end's devices and files, opened before the record; an error message when one
    // cannot be had.
    virtual std::optional<std::string> openBackEnd() { return std::nullopt; }
    virtual void startBackEnd(pc::Pc&) {}
    // After the timed outputs due at the end are written, before the record is closed.
    virtual void finishBackEnd(pc::Pc&) {}
    // Writes a dump or screenshot of the screen at `at`. A failure is the back end's to tell;
    // it says so in outputFailed().
    virtual void writeOutput(pc::Pc& pc, const TimedOutput& output, pc::Ticks at) = 0;
    // Whether an output of the back end's own could not be written in full.
    virtual bool outputFailed() const { return false; }
    // The signal that asks the run to stop (SIGTERM, SIGHUP, a repeated SIGINT), or 0.
    virtual int stopRequested() const { return 0; }

    // The player closed the window at `at`: the program leaves from here, and the record says so.
    void closedAt(pc::Ticks at) { endedBy_ = RunEnd{at, RunEnd::Kind::Closed}; }
    // A live key, queued for the PC at `event.at`.
    void queueKey(pc::Pc& pc, const KeyEvent& event) { delivery_.queue(pc, event); }
    const HostOptions& options() const { return options_; }
    bool started() const { return started_; }
    const RecordWriter& record() const { return record_; }

  private:
    void findDeadline();
    [[noreturn]] void endRun(pc::Pc& pc, int code, RunEnd end);
    bool replaysToItsEnd() const;
    void compareEnds(const RunEnd& end);

    const HostOptions options_;
    std::vector<KeyEvent> script_;
    std::optional<RunEnd> recordedEnd_;  // of the recording replayed
    std::optional<RunEnd> endedBy_;      // the host's end of the run, at a deadline
    bool endDiffers_ = false;
    std::size_t nextScripted_ = 0;
    std::vector<TimedOutput> outputs_;  // sorted by time, those at the end last
    std::size_t nextOutput_ = 0;
    pc::Ticks endAt_ = pc::kNever;
    pc::Ticks deadline_ = pc::kNever;  // of the keys, outputs, checks and the end, as last found
    bool started_ = false;
    bool finished_ = false;
    RecordWriter record_;
    KeyDelivery delivery_{record_};
    ReplayChecks checks_;
};

}  // namespace host
