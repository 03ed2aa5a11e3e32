/*
 * Reads and waits on a monotonic clock, in microseconds.
 */
#include "host/window/system_wall_clock.h"

#include <chrono>
#include <thread>

#include "host/native/monotonic_clock.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::int64_t SystemWallClock::now_us() {
    return monotonicNow_us();
}

void SystemWallClock::sleepUntil(std::int64_t wall_us) {
    // wall_us counts from steady_clock's epoch; a moment already past does not wait.
    std::this_thread::sleep_until(Clock::time_point(std::chrono::microseconds(wall_us)));
}

}  // namespace host
