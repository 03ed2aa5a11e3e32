#pragma once

#include <cstdint>

#include "host/run/pacing.h"
#include "pc/ticks.h"

namespace pc {
class Pc;
}  // namespace pc

namespace host {

// What a back end that shows the run (the window, the page) does while virtual time keeps to the
// wall clock: feed its sound output, and wait for its input or take what has come. Keys it takes
// are queued for the PC at the moment it is given.
class PacedDevice {
  public:
    virtual ~PacedDevice() = default;
    virtual bool playsSound() const = 0;
    // The speaker's sound up to virtual moment `at`, to the sound output.
    virtual void playSoundUntil(pc::Ticks at) = 0;
    // Waits at most `wait_us` for input and takes what came, queued at `at`; true when the wait
    // is to end now (keys came, or the back end must see to something first).
    virtual bool awaitInput(pc::Pc& pc, pc::Ticks at, std::int64_t wait_us) = 0;
    // Takes the input that has come, without waiting, queued at `at`.
    virtual void takeInput(pc::Pc& pc, pc::Ticks at) = 0;
};

// The pacing of a run that is shown: before each step of the machine in which nothing happens,
// ahead of the wall clock it waits on the device's input until the step is due; behind it, the
// machine runs on, seeing to the input and the sound now and then.
class PacedLoop {
  public:
    // While the machine runs without waiting (catching up), input and sound are seen to at most
    // this often, however finely its steps cut time.
    static constexpr std::int64_t kServiceInterval_us = 900;
    // With sound, a wait is cut into pieces no longer than this, and the sound output is fed
    // between them, so that what it holds never runs low.
    static constexpr std::int64_t kSoundFeedInterval_us = 4'000;

    PacedLoop(WallClock& clock, PacedDevice& device) : clock_(clock), device_(device) {}

    // Virtual time `at` is now: pacing starts (or starts again, as after a pause) from here.
    void start(pc::Ticks at);
    // The machine is about to step to `to`, a step in which nothing happens.
    void advance(pc::Pc& pc, pc::Ticks to);

    const Pacer& pacer() const { return pacer_; }

  private:
    void waitUntil(pc::Pc& pc, pc::Ticks to, std::int64_t due_us);

    WallClock& clock_;
    PacedDevice& device_;
    Pacer pacer_{clock_};
    std::int64_t lastService_us_ = 0;
};

}  // namespace host
