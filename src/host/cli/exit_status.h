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

// The run's exit status for the program's exit `code`: an output that could not be written in
// full turns a run that would otherwise have succeeded (a normal end, the time limit) into
// kExitOutputFailed; any other status says more and stands.
constexpr int runExitStatus(int code, bool outputFailed) {
    const bool otherwiseGood = code == kExitNormal || code == kExitTimeLimit;
    return outputFailed && otherwiseGood ? kExitOutputFailed : code;
}

}  // namespace host
