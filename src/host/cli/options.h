#pragma once

// The host's command line: what it sets, and parseHostOptions, which reads it. Each option is a
// row of the option table (option_table.h); settings.h applies the settings file's lines, and
// help_text.h is --help.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/exit_status.h"
#include "host/keys/key_bindings.h"
#include "host/present/picture_look.h"
#include "host/recording/recorded_game.h"

namespace host {

inline constexpr int kDefaultVolume = 70;
// --speed: the window's clock at this many times the wall clock's pace.
inline constexpr double kSlowestSpeed = 0.25;
inline constexpr double kFastestSpeed = 8;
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
    // The recording the run replays (--keys), as a save to play on from (--load) or a film to
    // watch (--watch).
    std::optional<std::string> keysPath;
    bool loadsSave = false;
    bool watching = false;
    // A film begins here, in virtual seconds, having re-run what comes before unseen: a kept
    // game of the hall of fame begins where its game began, later in its session.
    double watchFrom_s = 0;
    std::optional<std::string> recordPath;
    std::optional<double> untilSeconds;
    std::vector<TimedFile> dumps;
    std::vector<TimedFile> screenshots;
    std::vector<TimedFile> saves;
    std::optional<std::string> tracePath;
    std::optional<std::string> wavPath;

    std::optional<int> scale;  // 1..16; nullopt: the window back end chooses
    bool fullscreen = false;
    bool integerScale = false;
    PictureLook look = PictureLook::Plain;
    int volume = kDefaultVolume;  // 0..100
    // Virtual seconds a wall second, kSlowestSpeed..kFastestSpeed, for the window and the page;
    // a headless run goes as fast as it can whatever this says.
    double speed = 1;
    bool noSound = false;
    // Stop the virtual clock and the sound while the window is unfocused or minimised.
    bool pauseWhenInactive = false;
    // Where the window's screenshot key writes its pictures; nullopt: the pictures folder, or the
    // current one.
    std::optional<std::string> screenshotFolder;
    KeyBindings bindings;
    // Keep each game at its end in the games folder (the window does unless told not to;
    // a headless run only when told to).
    std::optional<bool> keepGames;

    // The round every game of the session starts at, kFirstRound..kLastRound; nullopt when the
    // command line does not say (then a replayed recording's round, or kFirstRound).
    std::optional<std::uint8_t> startRound;
    // At exit, a few lines on standard error on how the run kept time and what it cost.
    bool stats = false;

    // The arguments that are not host options, in their order, for the game's command line.
    std::vector<std::string> gameArgs;

    bool operator==(const HostOptions&) const = default;
};

// Whether a run with these options keeps its games: a film watched keeps none.
inline bool keepsGames(const HostOptions& options) {
    return options.keepGames.value_or(!options.headless) && !options.watching;
}

struct UsageError {
    std::string message;  // one line, without a line break
    int exitStatus = kExitUsage;
};

// A setting as the command line gave it: the option's name without "--", and its value as the
// settings file writes it (a switch's "yes" or "no").
struct GivenSetting {
    std::string name;
    std::string value;

    bool operator==(const GivenSetting&) const = default;
};

struct ParseResult {
    HostOptions options;
    std::optional<UsageError> error;
    bool helpRequested = false;
    bool versionRequested = false;
    bool saveSettings = false;
    // --scores, --verify FILE: the hall of fame's table, and a recording's proof.
    bool scoresRequested = false;
    std::optional<std::string> verifyPath;
    // The settings among the options, in their order, and the first option that is not one: what
    // --save-settings writes, and what it refuses.
    std::vector<GivenSetting> settings;
    std::optional<std::string> firstNonSetting;
};

// Takes the host's options (the arguments that begin with `--`) out of the command line and
// leaves the rest to the game. `args` excludes the program name. The options start from `base`
// (the settings file's), which the command line overrides.
ParseResult parseHostOptions(const std::vector<std::string>& args, const HostOptions& base = {});
ParseResult parseHostOptions(int argc, char** argv, const HostOptions& base = {});

}  // namespace host
