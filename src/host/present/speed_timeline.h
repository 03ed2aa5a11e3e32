#pragma once

#include "pc/ticks.h"

namespace host {

// The virtual clock's moments on a clock that keeps the wall clock's pace whatever the run's
// speed: from the moment a speed is set on, a virtual tick lasts 1/speed of a tick of this clock.
// What sounds at virtual moment t sounds at its moment here, so that at half speed a tone lasts
// twice as long at its own pitch. Until a speed other than 1 is set, every moment is its own.
class SpeedTimeline {
  public:
    // Virtual time runs `speed` times as fast as this clock from virtual moment `from` on (a
    // moment before the last change counts as that change's). A speed that is not a positive
    // number changes nothing.
    void setSpeed(double speed, pc::Ticks from);
    double speed() const { return speed_; }

    // The moment on this clock of virtual moment `at`. Moments before the last change map to the
    // change's own, so that the mapping never goes back; beyond what the ticks count, kNever.
    pc::Ticks at(pc::Ticks virtualAt) const;

  private:
    pc::Ticks virtualBase_ = 0;
    pc::Ticks base_ = 0;
    double speed_ = 1.0;
};

}  // namespace host
