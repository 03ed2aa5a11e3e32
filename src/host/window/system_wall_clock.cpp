#include "host/window/system_wall_clock.h"

#include <chrono>
#include <thread>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::int64_t SystemWallClock::now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

void SystemWallClock::sleepUntil(std::int64_t wall_us) {
    std::this_thread::sleep_until(Clock::time_point(std::chrono::microseconds(wall_us)));
}

}  // namespace host
