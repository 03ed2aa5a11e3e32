#pragma once

#include <chrono>
#include <cstdint>

namespace host {

// The host machine's monotonic clock, in microseconds: the one reading of the wall clock that the
// window's pacing, its frame timings and --stats share.
inline std::int64_t monotonicNow_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace host
