#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/ticks.h"

namespace host {

// What one frame of the window cost: building it (finding what changed and drawing that) and
// presenting it (sending it to the display). A frame in which nothing changed is built (the
// finding costs a little) but not presented.
struct FrameCost {
    std::int64_t build_us = 0;
    std::int64_t present_us = 0;
    bool presented = false;
};

// The figures --stats prints at the end of a run, for a player who reports stutter and for the
// window benchmark: how virtual time kept with the wall clock, how long keys took from the host's
// event to port 60h, what frames cost and which took longest, and the process's CPU time and
// peak memory.
class RunStats {
  public:
    // Virtual moment `at` is now: wall and CPU time count from here.
    void start(pc::Ticks at);

    void addKeyLatency_us(std::int64_t latency_us) { keys_us_.push_back(latency_us); }
    // A frame and what it cost; `late` when it came over a frame behind.
    void addFrame(const FrameCost& cost, bool late);
    void setLargestLag_us(std::int64_t lag_us) { largestLag_us_ = lag_us; }
    void countWait() { ++waits_; }
    // Wall time in which the run stood still on purpose (paused while the window was away): no
    // part of the figures.
    void addTimeAway_us(std::int64_t away_us) { away_us_ += away_us; }

    // The report at virtual moment `end`: a few lines, each starting "vortane: stats: ".
    // Figures a back end did not gather (frames, keys, lag) are left out.
    std::string report(pc::Ticks end) const;

  private:
    pc::Ticks startTicks_ = 0;
    std::int64_t startWall_us_ = 0;
    std::int64_t startCpu_us_ = 0;
    std::vector<std::int64_t> keys_us_;
    std::vector<std::int64_t> builds_us_;
    std::vector<std::int64_t> presents_us_;  // of the frames presented
    std::vector<std::int64_t> frames_us_;    // each frame's build and present together
    int skippedFrames_ = 0;
    int lateFrames_ = 0;
    std::int64_t largestLag_us_ = -1;  // -1: not followed
    std::int64_t away_us_ = 0;
    std::int64_t waits_ = 0;
};

}  // namespace host
