#pragma once

#include <cstdint>
#include <optional>

#include "host/run/pacing.h"
#include "pc/cga.h"
#include "pc/ticks.h"

namespace pc {
class Pc;
}  // namespace pc

namespace host {

// What a back end that shows the run (the window, the page) does while virtual time keeps to the
// wall clock: feed its sound output, wait for its input or take what has come, and present
// frames. Keys it takes are queued for the PC at the moment it is given.
class PacedDevice {
  public:
    virtual ~PacedDevice() = default;
    virtual bool playsSound() const = 0;
    // Gives the sound output the speaker's sound up to virtual moment `at`, of which what lies
    // after `dueNow` (the moment the wall clock is at) is ahead of its time. Returns how long
    // what the output then holds lasts before it runs low, in microseconds.
    virtual std::int64_t playSoundUntil(pc::Ticks at, pc::Ticks dueNow) = 0;
    // Waits at most `wait_us` for input and takes what came, queued at `at`; true when the wait
    // is to end now (keys came, or the back end must see to something first).
    virtual bool awaitInput(pc::Pc& pc, pc::Ticks at, std::int64_t wait_us) = 0;
    // Takes the input that has come, without waiting, queued at `at`; as cheap as can be when
    // none has.
    virtual void takeInput(pc::Pc& pc, pc::Ticks at) = 0;
    // Shows the frame of virtual moment `at`.
    virtual void presentFrame(pc::Ticks at, const pc::VideoState& state) = 0;
};

// The pacing of a run that is shown. The machine runs ahead of the wall clock from one frame to
// the next and waits on the device's input before the step that ends at a frame, until that
// frame is due, so that it wakes once a frame: to present it. The sound output is given what the
// speaker does up to the frame as the wait begins, so it needs no waking of its own. A key ends
// the wait at once; the frame it cuts short is held and presented at its moment, before the
// machine runs on. Behind the wall clock, the machine runs on, seeing to the input and the sound
// now and then, until it has caught up; ahead of it, to the input alone.
class PacedLoop {
  public:
    // While the machine runs without waiting (on its way to the next frame, or catching up),
    // input is seen to at most this often, however finely its steps cut time, and, behind the
    // wall clock, the sound output fed.
    static constexpr std::int64_t kServiceInterval_us = 250;
    // The wall clock is looked at once in this many steps between frames: the game's retrace
    // waits step a scan line at a time.
    static constexpr int kStepsPerLook = 16;
    // A frame this near to its moment is presented at once: a shorter wait is not to be had
    // (the window waits in whole milliseconds, to the nearest).
    static constexpr std::int64_t kPunctual_us = 500;
    // The sound output is given the speaker's sound at most this far ahead of the wall clock; a
    // frame further off (the adapter set to a long one, or a slow speed) is waited for in pieces
    // that give it more before it runs low. Like every limit here it is wall time, whatever the
    // speed.
    static constexpr std::int64_t kSoundLead_us = 50'000;

    PacedLoop(WallClock& clock, PacedDevice& device) : clock_(clock), device_(device) {}

    // Virtual time `at` is now: pacing starts (or starts again, as after a pause) from here.
    void start(pc::Ticks at);
    // Virtual time runs `speed` times as fast as the wall clock from now on (see Pacer): at any
    // moment, as for a held fast-forward key. A frame held for its moment is shown at the moment
    // the new speed gives it.
    void setSpeed(double speed) { pacer_.setSpeed(speed); }
    // The machine is about to step to `to`, a step in which nothing happens.
    void advance(pc::Pc& pc, pc::Ticks to);
    // The frame of virtual moment `at`, now that the machine has reached it: presented, or held
    // for its moment when it came early.
    void frame(pc::Ticks at, const pc::VideoState& state);

    const Pacer& pacer() const { return pacer_; }

  private:
    bool waitUntil(pc::Pc& pc, pc::Ticks to, pc::Ticks dueAt);
    void presentHeld();

    WallClock& clock_;
    PacedDevice& device_;
    Pacer pacer_{clock_};
    std::int64_t lastService_us_ = 0;
    int stepsUnseen_ = 0;
    // The next frame's moment, as the adapter's timing gives it after the last one.
    std::optional<pc::Ticks> nextFrame_;
    // A frame that came before its moment (a key cut its wait short).
    std::optional<pc::Ticks> heldAt_;
    pc::VideoState held_;
};

}  // namespace host
