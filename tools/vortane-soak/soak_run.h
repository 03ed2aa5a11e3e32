#pragma once

#include <array>
#include <cstdint>

#include "invariants.h"
#include "state/data_block.h"
#include "state/program_data.h"

namespace soak {

using Block = std::array<std::uint8_t, vortane::DataBlock::kSize>;

// One run: the program from start-up on `block`, played by a Monkey of `seed` for `seconds` of
// virtual time, every game starting at `startRound`. A session that ends before the time is up
// (Esc reached the attract screen, or the program stopped) is followed by a new one on a fresh
// machine, until the time is spent.
struct RunPlan {
    const Block* block = nullptr;
    vortane::Difficulty difficulty = vortane::Difficulty::Medium;
    std::uint8_t startRound = 1;
    double seconds = 60;
    std::uint32_t seed = 1;
    // Forged data promises nothing of the game's invariants: only that the run is safe.
    bool checkInvariants = true;
};

struct RunTotals {
    double virtualSeconds = 0;
    int sessions = 0;
    int games = 0;
    int runTimeErrors = 0;
};

// How often the invariants are looked at, in virtual seconds.
inline constexpr double kCheckInterval_s = 0.05;

RunTotals runSoak(const RunPlan& plan, InvariantChecker& checker);

}  // namespace soak
