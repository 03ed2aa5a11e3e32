#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/options.h"
#include "host/recording/key_script.h"
#include "host/recording/record_writer.h"
#include "host/run/game_ends.h"
#include "host/run/key_delivery.h"
#include "host/run/replay_checks.h"
#include "host/run/run_host.h"

namespace host {

// Thrown by a run to start again from another moment of its play (a load, a rewind, a seek): the
// program unwinds to main, which starts it again on a fresh machine; the run then re-runs what
// it was given up to that moment without showing it, and is shown from there.
struct TimeTravel {};

// A dump, screenshot or save (--dump, --screenshot, --save) due at a moment of virtual time, or
// at the end.
struct TimedOutput {
    enum class Kind { Dump, Screenshot, Save };
    pc::Ticks at;  // pc::kNever: when the program ends
    TimedFile file;
    Kind kind;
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
    // The program's first start takes up `timeline` instead, re-run unseen up to `to`, as a
    // travel's next start does: for a back end whose program starts again in a fresh instance of
    // its own (the page's), which is handed on where the last one travelled to, with how many of
    // the timed outputs it had written (outputsWritten()), which are not written again. Before
    // open().
    void goOnFrom(Recording timeline, pc::Ticks to, std::size_t outputsWritten);

    void describeProgram(const RecordingOrigin& origin) final { origin_ = origin; }
    void probeGameWith(GameFactsProbe probe) final { probe_ = std::move(probe); }
    std::optional<std::string> open() final;
    RecordedGame game() const final;
    void start(pc::Pc& pc) final;
    void finish(pc::Pc& pc, int code) final;
    int exitStatus(int code) const final;

    pc::Ticks nextDeadline() const final;
    void onDeadline(pc::Pc& pc) final;
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override;
    void onVectorChange(pc::Ticks at, std::uint8_t vector, pc::FarAddress handler) override;
    // Re-running its play, a back end that travels in time is handed only the frames a rewind
    // from the moment it is shown from may go back to.
    pc::Ticks framesWantedFrom() const override;
    // A run follows no clock headless or re-running its play, and a shown one waits only at
    // frames and takes keys only at its waits and at the steps between, each of which ends where
    // something is due: the steps in which nothing is are passed unseen. A film shown is told of
    // every step, so that a pause or its end stands still where the film was.
    bool skipsSteps() const override {
        return options_.headless || catchingUp() || !options_.watching;
    }

  protected:
    // The run goes on from `to` with what `timeline` holds before it, as its record, and the
    // reason it left straight play: the program starts again (TimeTravel) and re-runs it.
    [[noreturn]] void travel(Recording timeline, pc::Ticks to, TravelMark::Kind why);
    // A rewind let go at `to`: the run goes on from there with its record up to it.
    [[noreturn]] void rewindTo(pc::Ticks to) {
        travel(recordingBefore(record_.kept(), to), to, TravelMark::Kind::Rewind);
    }
    // A seek of a replay: the program starts again and re-runs the recording replayed up to `to`.
    [[noreturn]] void seek(pc::Ticks to);
    // Whether the run is re-running what it was given, on its way to the moment it is shown from.
    bool catchingUp() const { return resumeAt_ > 0; }
    pc::Ticks resumesAt() const { return resumeAt_; }
    // The record's lines say the run left straight play here.
    void markTravel(pc::Ticks at, TravelMark::Kind why) { record_.write(TravelMark{at, why}); }
    // Play that follows the wall clock at `speed` from `at`: at any speed but 1 it is not straight.
    void markSpeed(pc::Ticks at, double speed) {
        if (speed != 1.0 && !options_.watching) markTravel(at, TravelMark::Kind::Speed);
    }
    // Saves the run as it is at `at` (not before now): saved() is given it then.
    void saveAt(pc::Ticks at) {
        saveAt_ = at;
        findDeadline();
    }
    // The run as it was at the moment saveAt asked for: its record up to there, with the state.
    virtual void saved(const Recording&) {}
    // The run as it is now, as a save: its record up to here, marked, with the state; nothing
    // when the run keeps no record.
    std::optional<Recording> saveNow(pc::Pc& pc);
    // The moment the run is shown from, after re-running what it was given (or at its start):
    // the back end takes up its pacing, its sound and its keys from here.
    virtual void resumeBackEnd(pc::Pc&) {}
    // Whether the back end keeps its play in memory for saves and rewinds (the window does).
    virtual bool travelsInTime() const { return false; }
    // Whether the back end is told of each game's end (gameEnded); the run then keeps its record.
    virtual bool wantsGameEnds() const { return keepsGames(options_); }
    // A game of the run has ended (not one re-run on the way to a travel's moment): what it was,
    // and the recording of the run up to its end, which ends with the state it ended in.
    virtual void gameEnded(const EndedGame&) {}
    // A travel is under way to `to` with `timeline` (its mark included), just before the program
    // is ended for it. A back end whose program cannot unwind to main (the page's) hands them
    // on here to the program's next start, and ends the program itself.
    virtual void travelling(const Recording& /*timeline*/, pc::Ticks /*to*/) {}
    // How many of the timed outputs (--dump, --save, ...) have been written, in their order.
    std::size_t outputsWritten() const { return nextOutput_; }
    // The recording the run replays, as it was given.
    const Recording& replayed() const { return replayed_; }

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
    // Takes up the next timeline, to be re-run unseen up to `resumeAt` and shown from there.
    void takeUp(pc::Ticks resumeAt);
    void openRecord();
    void compareSavedState(pc::Pc& pc);
    void save(pc::Pc& pc);
    void findDeadline();
    [[noreturn]] void endRun(pc::Pc& pc, int code, RunEnd end);
    bool replaysToItsEnd() const;
    void endGame(pc::Pc& pc);
    void compareEnds(const RunEnd& end);

    const HostOptions options_;
    Recording replayed_;
    RecordedGame game_;  // the session's: the command line's, or a loaded save's
    // Where the run is to take up from when it starts again (a travel), if it is to.
    std::optional<Recording> nextTimeline_;
    pc::Ticks nextResumeAt_ = 0;
    std::vector<KeyEvent> script_;
    std::vector<TravelMark> travels_;  // of what is re-run, written to the record as they come
    std::size_t nextTravel_ = 0;
    pc::Ticks resumeAt_ = 0;  // while catching up: the moment the run is shown from; else 0
    std::optional<RunEnd> savedState_;  // the end of a save re-run, compared when it comes
    pc::Ticks saveAt_ = pc::kNever;
    std::optional<RunEnd> recordedEnd_;  // of the recording replayed, when the run ends there
    std::optional<RunEnd> endedBy_;      // the host's end of the run, at a deadline
    bool endDiffers_ = false;
    std::size_t nextScripted_ = 0;
    std::vector<TimedOutput> outputs_;  // sorted by time, those at the end last
    std::size_t nextOutput_ = 0;
    pc::Ticks endAt_ = pc::kNever;
    pc::Ticks deadline_ = pc::kNever;  // of the keys, outputs, checks and the end, as last found
    bool started_ = false;
    bool finished_ = false;
    std::optional<RecordingOrigin> origin_;
    GameFactsProbe probe_;
    GameEnds gameEnds_;
    pc::Ticks gameStartedAt_ = 0;
    pc::Ticks gameEndAt_ = pc::kNever;  // the moment a game that has ended is taken
    RecordWriter record_;
    KeyDelivery delivery_{record_};
    ReplayChecks checks_;
};

}  // namespace host
