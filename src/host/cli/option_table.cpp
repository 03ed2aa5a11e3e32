/*
 * Holds the table of host options and the lookups over it. A caller finds a row by long name or by
 * dashed letter, then calls the row's store function, which parses the text and writes into a
 * ParseResult; a false return makes the command line parser report the value together with the
 * row's expected text. Small helpers shared by the rows handle paths, flags, switches, timed files
 * and the one replayed recording. Row order carries meaning: the help groups are cut out of the
 * same array by the names of their first rows, so moving a row can move it to another group.
 */
#include "host/cli/option_table.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "host/text/decimal_text.h"

namespace host {

namespace {

// About 31 years, as for key script times: far inside the range of the clock's 64-bit ticks
// (which end near 1.29e12 seconds). A run's end and its dumps' times keep within it.
constexpr double kLatestUntil_s = 1e9;
// The limit is spelled out by hand here and in kTimedFileForm, and no assertion ties either to
// kLatestUntil_s, so change all three together.
constexpr std::string_view kUntilForm = "seconds up to 1000000000, such as 30 or 2.5";
constexpr std::string_view kSpeedForm = "a number from 0.25 to 8, such as 0.5 or 2";
// The digits in the strings cannot follow the constants by themselves; changing a bound without
// the texts stops the build here.
static_assert(kSlowestSpeed == 0.25 && kFastestSpeed == 8, "kSpeedForm and --speed's help say so");
constexpr std::string_view kTimedFileForm = "WHEN:FILE, WHEN seconds up to 1000000000 or 'exit'";

// `WHEN:FILE`, WHEN in seconds or `exit`. The first colon ends WHEN, so FILE may hold colons.
bool addTimedFile(std::vector<TimedFile>& files, std::string_view value) {
    std::size_t colon = value.find(':');
    // Both parts must be there: "30" has no colon and "30:" has nothing after it, so both are
    // refused. "2.5:a:b.txt" splits into WHEN "2.5" and FILE "a:b.txt".
    if (colon == std::string_view::npos || colon + 1 == value.size()) return false;
    std::string_view when = value.substr(0, colon);
    // atSeconds starts out empty, and for `exit` it stays so: an empty time is what marks the end
    // of the run.
    TimedFile file{std::nullopt, std::string(value.substr(colon + 1))};
    if (when != "exit") {
        file.atSeconds = parseDecimal(when);
        // The limit itself is accepted, as only times above 1000000000 fail. The check for an
        // empty result must come first, since the second test dereferences it.
        if (!file.atSeconds || *file.atSeconds > kLatestUntil_s) return false;
    }
    // Appending is what makes these options repeatable; a refused value returns earlier and leaves
    // the list as it was.
    files.push_back(std::move(file));
    return true;
}

// Accepts any text without looking at the file system, and a later value replaces an earlier one.
// The constant true gives it the result a row's store function has to return.
bool setPath(std::optional<std::string>& path, std::string_view value) {
    path = std::string(value);
    return true;
}

// Can only turn a flag on. Rows using it ignore their value argument, because applyOption refuses
// `--headless=x` before the row is called.
bool setFlag(bool& flag) {
    flag = true;
    return true;
}

// A malformed value leaves the flag untouched and returns false, so an earlier or default setting
// is not overwritten by a guess.
bool setSwitch(bool& flag, std::string_view value) {
    const std::optional<bool> on = parseSwitch(value);
    if (on) flag = *on;
    return on.has_value();
}

// --keys, --load and --watch each name the recording the run replays: one of them at most.
constexpr std::string_view kReplayForm = "FILE, and one of --keys, --load and --watch at most";

// All three options share keysPath, and `kind` points to the flag that tells a save or a film from
// plain keys; it is null for --keys.
bool setReplayed(ParseResult& r, std::string_view value, bool HostOptions::*kind) {
    // A later --keys takes the place of an earlier one, as other options do.
    const bool another = r.options.loadsSave || r.options.watching || kind;
    // `--keys a --load b` fails because kind is set, `--load b --keys a` because loadsSave already
    // is. `--load a --load b` fails too, while `--keys a --keys b` passes and keeps b.
    if (r.options.keysPath && another) return false;
    r.options.keysPath = std::string(value);
    if (kind) r.options.*kind = true;
    return true;
}

constexpr std::string_view kBindingForm =
    "KEY:PCKEY or KEY:ACTION, KEY a key name (see Key names in --help) or a pad- button (not f11 "
    "or f12, the window's own keys), PCKEY a key name and ACTION one of the host's: slot, save, "
    "load, rewind, fast-forward, film-pause, film-back, film-forward, film-start, film-end, "
    "film-slower, film-faster";

// The table below lists its options group by group, in the order of --help: each group runs from
// its first option to the next group's first.
struct GroupStart {
    // optionGroups copies the heading as it stands; firstOption has to equal the name of a row in
    // kOptions.
    std::string_view heading;
    std::string_view firstOption;
};

// These must stand in the same order as their rows in kOptions, because each group ends where the
// next begins. A new row put just before "scale" joins the headless group; to open the window
// group with it, change firstOption as well.
constexpr GroupStart kGroupStarts[] = {
    {"Headless runs and output files", "headless"},
    {"Window", "scale"},
    {"Time travel", "load"},
    {"Hall of fame", "keep-games"},
    {"Other", "round"},
};

// Each name must be unique, since a lookup stops at the first match. The lambdas capture nothing,
// which lets them convert to the plain function pointer StoreOption. The trailing `true` marks a
// setting; with an empty valueName it also makes the row a switch, whose store function gets a yes
// or no word.
const HostOption kOptions[] = {
    {"headless", "", "",
     "no window and no sound device; virtual time runs as fast as the machine allows",
     [](ParseResult& r, std::string_view) { return setFlag(r.options.headless); }},
    {"keys", "FILE", kReplayForm,
     "press and release keys at the times FILE gives (see Key scripts)",
     [](ParseResult& r, std::string_view v) { return setReplayed(r, v, nullptr); }},
    {"record", "FILE", "",
     "write every key event as it was delivered to FILE, in the key script format, with the run's "
     "--round and game arguments and a check of its state each virtual second, so that --keys "
     "FILE replays the run exactly and says where a replay differs (see Recordings)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.recordPath, v); }},
    {"until", "SECONDS", kUntilForm, "end the run at this virtual time, with exit status 124",
     [](ParseResult& r, std::string_view v) {
         // A malformed number gives an empty optional, which compares as less than any number, so
         // it passes the limit test and is refused by has_value below. A value of 2000000000
         // parses, is reset, and is refused the same way.
         r.options.untilSeconds = parseDecimal(v);
         // Beyond the latest time the clock's ticks can count, the run could not end there.
         if (r.options.untilSeconds > kLatestUntil_s) r.options.untilSeconds.reset();
         return r.options.untilSeconds.has_value();
     }},
    {"dump", "WHEN:FILE", kTimedFileForm,
     "write the text screen to FILE at WHEN virtual seconds, or at the end of the run when WHEN is "
     "'exit' (see Dumps); repeatable",
     [](ParseResult& r, std::string_view v) { return addTimedFile(r.options.dumps, v); }},
    {"screenshot", "WHEN:FILE", kTimedFileForm,
     "write the picture to FILE as a PNG at WHEN, as for --dump; repeatable",
     [](ParseResult& r, std::string_view v) { return addTimedFile(r.options.screenshots, v); }},
    {"save", "WHEN:FILE", kTimedFileForm,
     "write a save of the run to FILE at WHEN, as for --dump, for --load to play on from (see Time "
     "travel); repeatable",
     [](ParseResult& r, std::string_view v) { return addTimedFile(r.options.saves, v); }},
    {"trace", "FILE", "",
     "write port writes, keys, vector changes and the exit to FILE (see Traces)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.tracePath, v); }},
    {"wav", "FILE", "", "write the speaker's sound to FILE as a WAV file (see Sound)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.wavPath, v); }},
    {"scale", "N", "a whole number from 1 to 16", "window size: N times the picture (1 to 16)",
     [](ParseResult& r, std::string_view v) {
         // The result is stored even when it is empty, so a refused value clears scale; the false
         // return then reports it.
         r.options.scale = parseWholeNumber(v, 1, 16);
         return r.options.scale.has_value();
     },
     true},
    {"fullscreen", "", kSwitchForm, "fill the screen",
     [](ParseResult& r, std::string_view v) { return setSwitch(r.options.fullscreen, v); }, true},
    {"integer-scale", "", kSwitchForm, "scale the picture by whole numbers only",
     [](ParseResult& r, std::string_view v) { return setSwitch(r.options.integerScale, v); }, true},
    {"look", "NAME", "plain or scanlines",
     "how the window shows the picture's lines: plain (the default), or scanlines, a dark row "
     "between one line and the next as a CRT showed them",
     [](ParseResult& r, std::string_view v) {
         const std::optional<PictureLook> look = parsePictureLook(v);
         // Assigned only on success, so an unknown name leaves the current look in place.
         if (look) r.options.look = *look;
         return look.has_value();
     },
     true},
    {"volume", "N", "a whole number from 0 to 100", "sound volume from 0 to 100 (default 70)",
     [](ParseResult& r, std::string_view v) {
         std::optional<int> volume = parseWholeNumber(v, 0, 100);
         // A number outside 0 to 100 leaves the volume unchanged and is reported as malformed.
         if (volume) r.options.volume = *volume;
         return volume.has_value();
     },
     true},
    {"nosound", "", kSwitchForm, "open no sound device",
     [](ParseResult& r, std::string_view v) { return setSwitch(r.options.noSound, v); }, true},
    {"pause-when-inactive", "", kSwitchForm,
     "while the window is unfocused or minimised, stop the game's clock and its sound; it goes on "
     "where it stopped when the window is back",
     [](ParseResult& r, std::string_view v) { return setSwitch(r.options.pauseWhenInactive, v); },
     true},
    {"speed", "X", kSpeedForm,
     "run the game's clock at X times the wall clock's pace, 0.25 to 8, decimals allowed "
     "(default 1). The game cannot tell, and a recording made at any speed replays exactly. "
     "Faster than 1 is silent; slower, the tones keep their pitch and last longer. Headless runs "
     "ignore it (they run as fast as they can)",
     [](ParseResult& r, std::string_view v) {
         const std::optional<double> speed = parseDecimal(v);
         // Both ends are allowed: 0.25 and 8 pass, 0.2 and 8.5 do not. The empty check has to stay
         // first, as the comparisons dereference speed.
         if (!speed || *speed < kSlowestSpeed || *speed > kFastestSpeed) return false;
         r.options.speed = *speed;
         return true;
     },
     true},
    {"screenshot-folder", "DIR", "",
     "where F12 saves its screenshots (default: XDG_PICTURES_DIR, else the current directory)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.screenshotFolder, v); },
     true},
    {"bind", "KEY:PCKEY", kBindingForm,
     "make the host's key or controller button KEY give the PC key PCKEY, or do a host action "
     "such as rewind (see Key bindings); repeatable",
     [](ParseResult& r, std::string_view v) {
         const std::optional<Binding> binding = parseBinding(v);
         // Each good value is added to the bindings already in the options instead of replacing
         // the whole set, which is how the option can be repeated.
         if (binding) r.options.bindings.bind(binding->source, binding->target);
         return binding.has_value();
     },
     true},
    {"load", "FILE", kReplayForm,
     "start from the save FILE (see Time travel): the game plays on from where it was saved",
     [](ParseResult& r, std::string_view v) { return setReplayed(r, v, &HostOptions::loadsSave); }},
    {"watch", "FILE", kReplayForm,
     "play the recording FILE in the window as a film, with pause, seeking and speed (see Time "
     "travel); no key reaches the game. 'best' or a number N plays the table's best game or its "
     "entry N (see Hall of fame); ./best names a file of that name",
     [](ParseResult& r, std::string_view v) { return setReplayed(r, v, &HostOptions::watching); }},
    {"keep-games", "", kSwitchForm,
     "keep each game at its end in ~/.local/share/vortane/games/ (under $XDG_DATA_HOME when set) "
     "for the hall of fame: the window does unless this is no; a headless run only with it",
     [](ParseResult& r, std::string_view v) {
         bool keep = false;
         // Parsing into a local first means keepGames is written only once the value is known to
         // be good, for no as well as for yes.
         if (!setSwitch(keep, v)) return false;
         r.options.keepGames = keep;
         return true;
     },
     true},
    {"scores", "", "",
     "print the hall of fame: the best 10 games per difficulty that their recordings prove, and "
     "apart those played with save, load, rewind or another speed; exit",
     [](ParseResult& r, std::string_view) { return setFlag(r.scoresRequested); }},
    {"verify", "FILE", "",
     "re-run the recording FILE headless and print what it proves, a line a game; exit status 0 "
     "when it replays as recorded, 3 when it differs (naming the second), 2 when it is no "
     "recording",
     [](ParseResult& r, std::string_view v) { return setPath(r.verifyPath, v); }},
    {"round", "N", "a whole number from 1 to 42",
     "start every game of the session at round N (1 to 42), to practise a late round; past the "
     "difficulty's hard round (12 on Original, 24 on Medium) the game starts in hard mode, so "
     "the round plays as when a game reaches it",
     [](ParseResult& r, std::string_view v) {
         // The expected text and the help spell the range as 1 to 42, so they need editing
         // whenever these constants change.
         std::optional<int> round = parseWholeNumber(v, kFirstRound, kLastRound);
         // parseWholeNumber keeps the value within 1..42, so it fits a byte
         if (round) r.options.startRound = static_cast<std::uint8_t>(*round);
         return round.has_value();
     }},
    {"stats", "", "",
     "at exit, print on standard error how the run kept time (virtual/wall, lag, key latency, "
     "frame times, frames presented and skipped) and what it cost (CPU, peak memory)",
     [](ParseResult& r, std::string_view) { return setFlag(r.options.stats); }},
    {kSaveSettings, "", "",
     "write the settings given with it into the settings file and exit (see Settings)",
     [](ParseResult& r, std::string_view) { return setFlag(r.saveSettings); }},
    {"help", "", "", "print this help and exit",
     [](ParseResult& r, std::string_view) { return setFlag(r.helpRequested); }, false, "-h"},
    {"version", "", "", "print the version and exit",
     [](ParseResult& r, std::string_view) { return setFlag(r.versionRequested); }},
};

// Returns the end of the table, not null, when no row matches. optionGroups relies on that pointer
// form; findOption turns it into nullptr for outside callers.
const HostOption* optionAt(std::string_view name) {
    return std::ranges::find(kOptions, name, &HostOption::name);
}

}  // namespace

// The span views the static array, so it and pointers to its rows stay valid for the whole run.
std::span<const HostOption> hostOptions() {
    return kOptions;
}

std::vector<OptionGroup> optionGroups() {
    std::vector<OptionGroup> groups;
    for (std::size_t i = 0; i < std::size(kGroupStarts); ++i) {
        const HostOption* begin = optionAt(kGroupStarts[i].firstOption);
        // A group stops just before the next group's first row, and the last one runs to the end
        // of the table. With i = 0 the range goes from "headless" up to, but not including,
        // "scale": nine rows, ending with "wav".
        const HostOption* end = i + 1 < std::size(kGroupStarts)
                                    ? optionAt(kGroupStarts[i + 1].firstOption)
                                    : std::end(kOptions);
        // The group refers to the table's rows and copies none of them.
        groups.push_back({kGroupStarts[i].heading, {begin, end}});
    }
    return groups;
}

const HostOption* findOption(std::string_view name) {
    const HostOption* found = optionAt(name);
    return found == std::end(kOptions) ? nullptr : found;
}

const HostOption* findShortOption(std::string_view arg) {
    // Rows without a short spelling hold an empty shortName, so an empty argument would otherwise
    // match the first of them, "headless". The command line parser does pass empty arguments here,
    // and this null result lets them go on to the game.
    if (arg.empty()) return nullptr;
    const HostOption* found = std::ranges::find(kOptions, arg, &HostOption::shortName);
    return found == std::end(kOptions) ? nullptr : found;
}

std::optional<bool> parseSwitch(std::string_view value) {
    // The match is exact and case-sensitive: "Yes" and an empty value both fall through to
    // nullopt, so `--nosound=` is refused. Whichever word was given, applyOption records the
    // setting as yes or no by calling this again after the store succeeded.
    for (std::string_view on : {"yes", "true", "on", "1"})
        if (value == on) return true;
    for (std::string_view off : {"no", "false", "off", "0"})
        if (value == off) return false;
    return std::nullopt;
}

}  // namespace host
