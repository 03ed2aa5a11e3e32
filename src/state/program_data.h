#pragma once

#include <cstdint>

#include "state/difficulty.h"

namespace vortane {

struct Context;

// The few words of program data that live outside the legacy image.
struct ProgramData {
    Difficulty difficulty = Difficulty::Medium;
    // The round every game of the session starts at (the host's --round; 1 when not given).
    std::uint8_t startRound = 1;
    std::uint16_t realPc = 0;
    // Called with 0x200 | n by the real-number operations; null until set-up.
    void (*faultCallback)(Context&, std::uint16_t code) = nullptr;
    // The run-time error report: shows `code` with the legacy PC of var::legacyPc and ends the
    // program. Set at start-up; null until then (see runtime/fault.h).
    void (*reportError)(Context&, std::uint16_t code) = nullptr;
};

}  // namespace vortane
