#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

inline constexpr int kDefaultVolume = 70;
// The rounds a session may start at (--round).
inline constexpr int kFirstRound = 1;
inline constexpr int kLastRound = 42;
// Without --until, a headless run ends this long after its last scripted key event.
inline constexpr double kHeadlessRunOn_s = 60;

// A file written at a moment of virtual time, or when the program ends.
struct TimedFile {
    std::optional<double> atSeconds;  // nullopt: at exit
    std::string path;

    bool operator==(const TimedFile&) const = default;
};

struct HostOptions {
    bool headless = false;
    std::optional<std::string> keysPath;
    std::optional<std::string> recordPath;
    std::optional<double> untilSeconds;
    std::vector<TimedFile> dumps;
    std::vector<TimedFile> screenshots;
    std::optional<std::string> tracePath;
    std::optional<std::string> wavPath;

    std::optional<int> scale;  // 1..16; nullopt: the window back end chooses
    bool fullscreen = false;
    bool integerScale = false;
    int volume = kDefaultVolume;  // 0..100
    bool noSound = false;

    // The round every game of the session starts at, kFirstRound..kLastRound; nullopt when the
    // command line does not say (then a replayed recording's round, or kFirstRound).
    std::optional<std::uint8_t> startRound;
    // At exit, a few lines on standard error on how the run kept time and what it cost.
    bool stats = false;

    // The arguments that are not host options, in their order, for the game's command line.
    std::vector<std::string> gameArgs;

    bool operator==(const HostOptions&) const = default;
};

struct UsageError {
    std::string message;  // one line, without a line break
    int exitStatus = kExitUsage;
};

struct ParseResult {
    HostOptions options;
    std::optional<UsageError> error;
    bool helpRequested = false;
    bool versionRequested = false;
};

// Takes the host's options (the arguments that begin with `--`) out of the command line and
// leaves the rest to the game. `args` excludes the program name.
ParseResult parseHostOptions(const std::vector<std::string>& args);
ParseResult parseHostOptions(int argc, char** argv);

std::string helpText();
std::string versionText();  // one line, without a line break

}  // namespace host
