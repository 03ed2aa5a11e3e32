#pragma once

#include "host/run/pacing.h"

namespace host {

// The host machine's monotonic clock (monotonicNow_us), for pacing the window.
class SystemWallClock : public WallClock {
  public:
    std::int64_t now_us() override;
    void sleepUntil(std::int64_t wall_us) override;
};

}  // namespace host
