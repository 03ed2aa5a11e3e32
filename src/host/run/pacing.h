#pragma once

#include <cstdint>
#include <optional>

#include "pc/ticks.h"

namespace host {

// The wall clock, as the pacer sees it: microseconds on a clock that never goes back.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::int64_t now_us() = 0;
    // Returns at `wall_us` or a little after; at once when that has passed.
    virtual void sleepUntil(std::int64_t wall_us) = 0;
};

// A wait of `wait_us` as whole milliseconds, to the nearest: what is left over is made up by the
// next wait, as the pacer reckons every due moment from its base.
int wholeMilliseconds(std::int64_t wait_us);

// Keeps the virtual clock in step with the wall clock. Virtual ticks map to wall time through a
// base (a virtual moment and the wall moment it happened at) and a speed (virtual seconds a wall
// second), so pacing never drifts:
//  - ahead of the wall clock by a few milliseconds: sleep until the wall clock gets there;
//  - behind by a little: return at once, so the machine runs flat out until it has caught up;
//  - behind by more than a stall: move the base to now and carry on from here, rather than race
//    through the lost time in one burst.
// The limits are wall time at any speed: a sleep, a stall and a burst are what the player sees.
class Pacer {
  public:
    // Ahead by less than this, follow() runs on and the sleep comes at a later call: every sleep
    // costs a wake-up, so a few long ones cost far less than many short ones.
    static constexpr std::int64_t kShortestSleep_us = 4'000;
    static constexpr std::int64_t kStall_us = 100'000;

    explicit Pacer(WallClock& clock) : clock_(clock) {}

    // Virtual time `at` is now.
    void start(pc::Ticks at);
    // Virtual time runs `speed` times as fast as the wall clock from now on (1 until told
    // otherwise; kSlowestSpeed..kFastestSpeed, a speed outside taken as the nearest; at any moment
    // of a run, before its start too). The base moves to now and the
    // virtual moment due now, so that nothing due jumps: a machine ahead or behind stays so.
    void setSpeed(double speed);
    double speed() const { return speed_; }
    // Virtual time has reached `at`: returns once the wall clock has reached it too, or at once
    // when it is behind.
    void follow(pc::Ticks at);
    // The same decision without the sleep, for a host that waits in its own way, ahead by at
    // least `shortest_us`: the wall moment to wait for, or nullopt when the machine should run on
    // (not that far ahead, on time, behind, or just rebased). A wait that ends early or late is
    // made up by the next, since every due moment is reckoned from the same base.
    std::optional<std::int64_t> waitFor(pc::Ticks at, std::int64_t shortest_us = kShortestSleep_us);

    // The wall moment at which virtual time `at` is due, and the virtual moment due at `wall_us`.
    std::int64_t wallFor(pc::Ticks at) const;
    pc::Ticks ticksAt(std::int64_t wall_us) const;

    // The furthest the virtual clock has fallen behind the wall clock, stalls included.
    std::int64_t largestLag_us() const { return largestLag_us_; }
    int rebases() const { return rebases_; }
    int sleeps() const { return sleeps_; }

  private:
    WallClock& clock_;
    pc::Ticks baseTicks_ = 0;
    std::int64_t baseWall_us_ = 0;
    double speed_ = 1.0;
    std::int64_t largestLag_us_ = 0;
    int rebases_ = 0;
    int sleeps_ = 0;
};

}  // namespace host
