#pragma once

#include <cstdint>
#include <string>

#include "host/run/frame_history.h"
#include "host/run/pacing.h"

namespace host {

// What a rewind needs of the back end that shows it.
class RewindScreen {
  public:
    virtual ~RewindScreen() = default;
    virtual void showRewound(const pc::VideoState& state, pc::Ticks at) = 0;
    // Waits at most `wait_us` for input, the run standing at `at`, and takes it (which may let go
    // of the rewind key).
    virtual void awaitRewindInput(pc::Ticks at, std::int64_t wait_us) = 0;
    // While the rewind key is held and nothing asks the run to stop.
    virtual bool stillRewinding() const = 0;
    // The sound is silent from `at` on, while the pictures go backwards.
    virtual void silenceFrom(pc::Ticks at) = 0;
    // One line of the host's own, for the player.
    virtual void note(const std::string& text) = 0;
    // The game goes on from `to`, its play after it undone.
    [[noreturn]] virtual void rewoundTo(pc::Ticks to) = 0;
};

// A picture of the rewind a frame of a 60 Hz display; the history keeps about every other
// frame of the adapter's, so the play runs backwards at about twice its speed.
inline constexpr std::int64_t kRewindFrame_us = 16'683;

// Shows the pictures of `history` going backwards from its latest, one every kRewindFrame_us of
// `clock`, while the screen says it is still rewinding, and stops at the oldest. Returns the
// moment of the one shown last, where the game goes on from. `history` must not be empty.
pc::Ticks rewindThrough(const FrameHistory& history, WallClock& clock, RewindScreen& screen,
                        pc::Ticks at);

}  // namespace host
