#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The rounds a session may start at (--round).
inline constexpr int kFirstRound = 1;
inline constexpr int kLastRound = 42;

// What a recording says of the run besides its keys: the host option that changes the game and
// the game's own arguments, so that the recording alone reproduces the run.
struct RecordedGame {
    std::uint8_t startRound = kFirstRound;  // --round
    std::vector<std::string> gameArgs;

    bool operator==(const RecordedGame&) const = default;
};

}  // namespace host
