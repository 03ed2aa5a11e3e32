#pragma once

namespace host {

// The program's exit statuses.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFailure = 1;  // the loader failed, or a run-time error
inline constexpr int kExitUsage = 2;
// A replay of a recording whose state checks differ at some second.
inline constexpr int kExitReplayDiffers = 3;
inline constexpr int kExitOutputFailed = 4;  // an output could not be written in full
inline constexpr int kExitTimeLimit = 124;
// A run ended by a signal (SIGTERM, SIGHUP, a repeated SIGINT) exits with this + its number.
inline constexpr int kExitSignalBase = 128;

}  // namespace host
