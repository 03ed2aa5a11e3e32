/*
 * Turns the command line into a ParseResult and writes the help text, both from one table,
 * kOptions. parseHostOptions walks the arguments: those that begin with `--` go to applyOption,
 * which finds the table row, settles the value and calls the row's `apply` to store it; the rest
 * are kept in order as the game's arguments. Once the walk is done, sharedFilePath checks the
 * collected paths against each other. The first problem found becomes a one-line UsageError.
 * helpText lists the same table in sections cut by row order, so where a row stands matters as
 * well as what it holds.
 */
#include "host/options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

#include "host/decimal_text.h"
#include "host/key_names.h"
#include "host/shown_text.h"

namespace host {

namespace {

constexpr std::string_view kProgram = "vortane";

// Reads an option's value into the result; false when the value is malformed.
using ApplyOption = bool (*)(ParseResult&, std::string_view value);

// One row of the option table, read by applyOption when parsing and by appendOptions when printing
// help. A row with a value name must be given a value; one without refuses any.
struct OptionSpec {
    std::string_view name;       // without the leading "--"
    std::string_view valueName;  // empty for an option that takes no value
    // Left empty in the rows whose `apply` cannot fail (flags and plain paths); applyOption then
    // adds no "expected" part to its message.
    std::string_view expected;   // what a good value looks like, for the error message
    std::string_view help;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing;
    // whatever they change has to be reached through the ParseResult.
    ApplyOption apply;
};

constexpr std::string_view kSecondsForm = "seconds, such as 30 or 2.5";
// About 31 years, as for key script times: far inside the range of the clock's 64-bit ticks
// (which end near 1.29e12 seconds). A run's end and its dumps' times keep within it.
constexpr double kLatestUntil_s = 1e9;
// The limit is spelled out here and in kTimedFileForm, and nothing ties the texts to
// kLatestUntil_s: change all three together.
constexpr std::string_view kUntilForm = "seconds up to 1000000000, such as 30 or 2.5";
constexpr std::string_view kTimedFileForm = "WHEN:FILE, WHEN seconds up to 1000000000 or 'exit'";

// `WHEN:FILE`, WHEN in seconds or `exit`. The first colon ends WHEN, so FILE may hold colons.
bool addTimedFile(std::vector<TimedFile>& files, std::string_view value) {
    // `12.5:a:b.txt` gives 12.5 and the path `a:b.txt`. A value without a colon, or with nothing
    // after it, is refused.
    std::size_t colon = value.find(':');
    if (colon == std::string_view::npos || colon + 1 == value.size()) return false;
    std::string_view when = value.substr(0, colon);
    TimedFile file{std::nullopt, std::string(value.substr(colon + 1))};
    if (when != "exit") {
        // The test for an empty result must come first, as reading the number out of an empty
        // optional is undefined. Exactly 1000000000 is still accepted.
        file.atSeconds = parseDecimal(when);
        if (!file.atSeconds || *file.atSeconds > kLatestUntil_s) return false;
    }
    // Added only once the value has passed, so a refused one leaves the list as it was. Adding
    // rather than replacing is what makes --dump and --screenshot repeatable.
    files.push_back(std::move(file));
    return true;
}

// Overwrites an earlier path, so the later of two counts. The text is copied because `value` only
// views the argument. An empty value does not get this far: applyOption refuses it first.
bool setPath(std::optional<std::string>& path, std::string_view value) {
    path = std::string(value);
    return true;
}

// Returns true so that a flag's lambda has the result ApplyOption asks for; giving a flag twice
// changes nothing more.
bool setFlag(bool& flag) {
    flag = true;
    return true;
}

// The order of the rows is part of the help: a section starts at a named row and runs up to the
// row that starts the next one, so a new row's place decides the heading it appears under. Names
// must be unique, since findOption stops at the first match.
const OptionSpec kOptions[] = {
    {"headless", "", "",
     "no window and no sound device; virtual time runs as fast as the machine allows",
     [](ParseResult& r, std::string_view) { return setFlag(r.options.headless); }},
    {"keys", "FILE", "", "press and release keys at the times FILE gives (see Key scripts)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.keysPath, v); }},
    {"record", "FILE", "",
     "write every key event as it was delivered to FILE, in the key script format, with the run's "
     "--round and game arguments and a check of its state each virtual second, so that --keys "
     "FILE replays the run exactly and says where a replay differs (see Recordings)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.recordPath, v); }},
    {"until", "SECONDS", kUntilForm, "end the run at this virtual time, with exit status 124",
     [](ParseResult& r, std::string_view v) {
         // A malformed value leaves the optional empty, and an empty optional compares as less
         // than any number, so the limit test below is harmless then and the lambda returns false.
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
    {"trace", "FILE", "",
     "write port writes, keys, vector changes and the exit to FILE (see Traces)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.tracePath, v); }},
    {"wav", "FILE", "", "write the speaker's sound to FILE as a WAV file (see Sound)",
     [](ParseResult& r, std::string_view v) { return setPath(r.options.wavPath, v); }},
    {"scale", "N", "a whole number from 1 to 16", "window size: N times the picture (1 to 16)",
     [](ParseResult& r, std::string_view v) {
         // Stored before it is known to be good: a refused value empties `scale`, which does no
         // harm because parsing stops with an error.
         r.options.scale = parseWholeNumber(v, 1, 16);
         return r.options.scale.has_value();
     }},
    {"fullscreen", "", "", "fill the screen",
     [](ParseResult& r, std::string_view) { return setFlag(r.options.fullscreen); }},
    {"integer-scale", "", "", "scale the picture by whole numbers only",
     [](ParseResult& r, std::string_view) { return setFlag(r.options.integerScale); }},
    {"volume", "N", "a whole number from 0 to 100", "sound volume from 0 to 100 (default 70)",
     [](ParseResult& r, std::string_view v) {
         // `volume` is a plain int with a default, so the result goes through a local optional and
         // is copied only when there is one.
         std::optional<int> volume = parseWholeNumber(v, 0, 100);
         if (volume) r.options.volume = *volume;
         return volume.has_value();
     }},
    {"nosound", "", "", "open no sound device",
     [](ParseResult& r, std::string_view) { return setFlag(r.options.noSound); }},
    {"round", "N", "a whole number from 1 to 42",
     "start every game of the session at round N (1 to 42), to practise a late round",
     [](ParseResult& r, std::string_view v) {
         // The bounds are the constants, but this row's texts say 1 and 42 in words of their own
         // and have to follow any change. A last round above 255 would no longer fit startRound.
         std::optional<int> round = parseWholeNumber(v, kFirstRound, kLastRound);
         // parseWholeNumber keeps the value within 1..42, so it fits a byte
         if (round) r.options.startRound = static_cast<std::uint8_t>(*round);
         return round.has_value();
     }},
    {"stats", "", "",
     "at exit, print on standard error how the run kept time (virtual/wall, lag, key latency, "
     "frame times, frames presented and skipped) and what it cost (CPU, peak memory)",
     [](ParseResult& r, std::string_view) { return setFlag(r.options.stats); }},
    {"help", "", "", "print this help and exit",
     [](ParseResult& r, std::string_view) { return setFlag(r.helpRequested); }},
    {"version", "", "", "print the version and exit",
     [](ParseResult& r, std::string_view) { return setFlag(r.versionRequested); }},
};

// The window options follow the headless ones in the table; help lists them apart.
constexpr std::string_view kFirstWindowOption = "scale";
// Does two jobs: the window section stops before this row and the section of other options starts
// at it.
constexpr std::string_view kFirstGeneralOption = "round";
constexpr std::string_view kEndOfOptions = "";
// The argument that ends the options on the command line.
constexpr std::string_view kEndOfOptionsMark = "--";

// Looks for the exact name, without the leading `--`; case counts and abbreviations are not known.
// Returns nullptr when no row matches. The pointer is into the static table, so it stays valid.
const OptionSpec* findOption(std::string_view name) {
    auto found = std::ranges::find(kOptions, name, &OptionSpec::name);
    return found == std::end(kOptions) ? nullptr : &*found;
}

// Gives `vortane: PROBLEM (see vortane --help)`. The exit status is left to UsageError's default,
// kExitUsage. The message stays on one line only if `problem` does, which is why callers pass user
// text through quoted() or shownText().
UsageError usageError(const std::string& problem) {
    return {std::string(kProgram) + ": " + problem + " (see " + std::string(kProgram) + " --help)"};
}

// An argument as a message quotes it: on one line, whatever bytes it holds. Paths are long.
std::string quoted(std::string_view text) {
    return "'" + shownText(text, 200) + "'";
}

// The limit counts bytes of the whole line, indent included. A single word too long for it still
// goes on a line and overruns.
constexpr std::size_t kHelpWidth = 79;
// Where the help of an option starts, counted from 0, to the right of its usage.
constexpr std::size_t kHelpColumn = 26;

// Adds `text` to `out` as lines of words no wider than kHelpWidth, each starting at `indent`
// (the first line continues whatever `out` already holds on its last line).
void appendWrapped(std::string& out, std::string_view text, std::size_t indent) {
    std::size_t lineStart = out.rfind('\n') + 1;  // 0 when out holds no line break
    // Tells whether the last line already holds text past the indent, in which case the first word
    // needs a space before it. A shorter start, such as an option's usage, is padded instead.
    bool lineHasWord = out.size() - lineStart > indent;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(pos, end - pos);
        pos = end + 1;
        // Runs of spaces, and spaces at either end, count as one break between words; keyNameList
        // relies on this for its leading space.
        if (word.empty()) continue;
        // The 1 is the space that would go before the word; a line of exactly 79 is allowed.
        // Asking for lineHasWord first keeps an overlong word from leaving an empty line before
        // it.
        if (lineHasWord && out.size() - lineStart + 1 + word.size() > kHelpWidth) {
            out += '\n';
            lineStart = out.size();
            lineHasWord = false;
        }
        // Pads a new line to the full indent, or a started one by what is lacking: `  --until
        // SECONDS` is 17 characters, so 9 spaces bring the help to column 26.
        if (out.size() - lineStart < indent)
            out.append(indent - (out.size() - lineStart), ' ');
        else if (lineHasWord)
            out += ' ';
        out += word;
        lineHasWord = true;
    }
    // Closes the last line, even when `text` had no words, so the next paragraph starts on a fresh
    // one.
    out += '\n';
}

// Lists the rows from the one named `first` up to, but not including, the one named `last`. A
// `last` that names no row makes the list run to the end of the table. `first` must not stand
// after `last`, because the loop stops only on reaching it.
void appendOptions(std::string& out, std::string_view heading, std::string_view first,
                   std::string_view last) {
    out += heading;
    out += '\n';
    auto begin = std::ranges::find(kOptions, first, &OptionSpec::name);
    auto end = std::ranges::find(kOptions, last, &OptionSpec::name);
    for (auto option = begin; option != end; ++option) {
        std::string usage = "  --" + std::string(option->name);
        if (!option->valueName.empty()) usage += " " + std::string(option->valueName);
        out += usage;
        // Keeps at least two spaces between usage and help: `  --screenshot WHEN:FILE` is 24
        // characters and stays on the line with its help, while 25 or more would put the help on
        // the next line.
        if (usage.size() + 1 >= kHelpColumn) out += '\n';
        appendWrapped(out, option->help, kHelpColumn);
    }
}

// to_chars picks the shortest text that reads back as the same number, so 60.0 shows as `60`. It
// writes no terminating zero, so the string is built up to `end`; a failed conversion gives an
// empty string.
std::string formatSeconds(double seconds) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    return std::string(text, ec == std::errc{} ? end : text);
}

// Each key's own name, then the second names as `second=own`.
std::string keyNameList() {
    std::string own;
    std::string second = "Second names:";
    for (const KeyName& key : keyNames()) {
        // Several names may share a make code. The one that nameForMakeCode returns is the key's
        // own; any other is listed as a second name for it.
        std::string_view ownName = nameForMakeCode(key.makeCode);
        if (ownName == key.name) {
            own += " " + std::string(key.name);
        } else {
            second += " " + std::string(key.name) + "=" + std::string(ownName);
        }
    }
    // `own` starts with a space, which appendWrapped drops when it splits the text into words.
    return own + ". " + second + ".";
}

// Applies the option at args[next], and its value when that is the argument after it (then
// `next` moves on to the value). Returns what is wrong, if anything.
std::optional<std::string> applyOption(ParseResult& result, const std::vector<std::string>& args,
                                       std::size_t& next) {
    // `arg`, `name` and `value` are views into `args`, which is not changed here; an `apply` that
    // keeps text has to copy it.
    std::string_view arg = args[next];
    // Only the first `=` divides, so `--keys=a=b.txt` names the file `a=b.txt`.
    std::size_t equals = arg.find('=');
    bool hasInlineValue = equals != std::string_view::npos;
    std::string_view name = arg.substr(0, equals);
    // The caller passes only arguments that begin with `--`, so there are always two characters to
    // drop.
    const OptionSpec* option = findOption(name.substr(2));
    if (!option) return "unknown option " + quoted(name);

    bool takesValue = !option->valueName.empty();
    std::string_view value;
    if (!takesValue && hasInlineValue) return "option " + quoted(name) + " takes no value";
    if (takesValue && hasInlineValue) {
        // An inline value is taken whatever it begins with: `--keys=--odd` works, while `--keys
        // --odd` does not, since the next argument is then read as an option.
        value = arg.substr(equals + 1);
    } else if (takesValue && next + 1 < args.size() && !args[next + 1].starts_with("--")) {
        // Moves the caller's index on to the value, so that its loop does not read the value again
        // as a game argument. A bare `--` is not taken as a value either.
        value = args[++next];
    }
    // Covers a missing value as well as one given empty, as in `--keys=`, so `apply` gets a value
    // of at least one character where the option takes one.
    if (takesValue && value.empty()) {
        return "option " + quoted(name) + " needs a value: " + shownText(name, 200) + " " +
               std::string(option->valueName);
    }
    if (!option->apply(result, value)) {
        std::string problem = "bad value " + quoted(value) + " for " + quoted(name);
        if (!option->expected.empty()) problem += ": expected " + std::string(option->expected);
        return problem;
    }
    return std::nullopt;
}

// The first path that two of the run's files share (two outputs, or the key script and an output),
// which would corrupt both; what to say about it.
std::optional<std::string> sharedFilePath(const HostOptions& options) {
    std::vector<std::pair<std::string, std::string>> files;  // path, option
    auto add = [&](const std::optional<std::string>& path, const char* name) {
        if (path) files.emplace_back(*path, name);
    };
    add(options.keysPath, "--keys");
    add(options.recordPath, "--record");
    add(options.tracePath, "--trace");
    add(options.wavPath, "--wav");
    // Timed files are compared among themselves too: two dumps to one path are refused even when
    // their times differ.
    for (const TimedFile& f : options.dumps) files.emplace_back(f.path, "--dump");
    for (const TimedFile& f : options.screenshots) files.emplace_back(f.path, "--screenshot");
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Normalised as text, without looking at the disk, so the files need not exist yet:
        // `./a.wav` and `out/../a.wav` both become `a.wav`.
        const std::filesystem::path path = std::filesystem::path(files[i].first).lexically_normal();
        // Comparing only with earlier entries meets each pair once and no entry with itself. The
        // message names the options in the order of the list above, not of the command line.
        for (std::size_t j = 0; j < i; ++j) {
            // The parentheses around `quoted` turn off argument-dependent lookup, which for a
            // std::string could also bring in the standard library's std::quoted.
            if (std::filesystem::path(files[j].first).lexically_normal() == path)
                return "one file for two outputs: " + files[j].second + " and " + files[i].second +
                       " both name " + (quoted)(files[i].first);
        }
    }
    return std::nullopt;
}

}  // namespace

// `--until 30 3 -- --keys` gives a limit of 30 seconds and the game arguments `3` and `--keys`.
// When `error` is set, the options hold only what was read before the problem and are not a usable
// set. --help and --version merely set a flag: parsing goes on, so a bad option after them is
// still an error.
ParseResult parseHostOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t next = 0; next < args.size(); ++next) {
        // Has to be tested before the prefix below, which the mark matches too; it would otherwise
        // be looked up as an option without a name.
        if (args[next] == kEndOfOptionsMark) {
            // The usual convention: a bare `--` ends the options, and all after it is the game's.
            result.options.gameArgs.insert(result.options.gameArgs.end(),
                                           args.begin() + static_cast<std::ptrdiff_t>(next) + 1,
                                           args.end());
            break;
        }
        // An argument with a single dash, such as `-x`, is the game's.
        if (!args[next].starts_with("--")) {
            result.options.gameArgs.push_back(args[next]);
        } else if (std::optional<std::string> problem = applyOption(result, args, next)) {
            result.error = usageError(*problem);
            return result;
        }
    }
    // Waits until all options are read, because the paths may come in any order and a later --wav
    // replaces an earlier one.
    if (std::optional<std::string> problem = sharedFilePath(result.options))
        result.error = usageError(*problem);
    return result;
}

// Starts at 1 to leave out the program's name; an `argc` of 0 gives an empty list.
ParseResult parseHostOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseHostOptions(args);
}

// Flowing paragraphs go through appendWrapped, option lists come from kOptions, and parts whose
// layout matters are raw strings added as they stand.
std::string helpText() {
    std::string out = "Usage: vortane [OPTION]... [DIGIT] [-- ARGUMENT...]\n\nPlaying:\n";
    appendWrapped(out,
                  "The digit 1, 2 or 3 chooses the difficulty: Easy, Medium (the default) or "
                  "Original; vortane 3 plays Original.",
                  2);
    appendWrapped(out,
                  "Keys: on the attract screen any key starts a game and Esc leaves the program. "
                  "In play the arrow keys steer, F1 fires (hold it to keep firing), F2 fires a "
                  "phasor charge, space pauses until the next key, F9 turns the sound off and F10 "
                  "on, Backspace destroys the ship (for a penalty) and Esc ends the game. In the "
                  "warp rounds steer with left and right.",
                  2);
    appendWrapped(out,
                  "Window: Alt+Enter or F11 switches full screen; closing the window quits. "
                  "Ctrl+C is the PC's Ctrl-Break, which the game ignores: press it twice within "
                  "two seconds to quit.",
                  2);
    appendWrapped(out,
                  "Data file: the game reads VORTANE.EXE (60416 bytes) from the program's own "
                  "directory, or else from the current directory. The build puts a free stand-in "
                  "made from data/standin/ beside the program; nothing needs to be fetched.",
                  2);
    out += "\nOptions:\n";
    appendWrapped(out,
                  "Arguments that begin with -- are options for vortane itself and are taken out "
                  "first; all other arguments go to the game's command line untouched and in "
                  "their order, and so does everything after a bare --. An option's value "
                  "follows it as the next argument or after '=': --until 30 or --until=30. Where "
                  "an option that is not repeatable is given twice, the later one counts.",
                  2);
    // Starting from whatever row is first keeps a row added at the top of the table in the help.
    appendOptions(out, "\nHeadless runs and output files:", kOptions[0].name, kFirstWindowOption);
    appendOptions(out, "\nWindow:", kFirstWindowOption, kFirstGeneralOption);
    appendOptions(out, "\nOther:", kFirstGeneralOption, kEndOfOptions);
    // Raw text, since appendWrapped would run these aligned lines together. Its formats and
    // numbers are kept by hand and must follow the code they describe.
    out += R"(
Key scripts (--keys, --record):
  One event a line: TIME down|up KEY
    TIME  virtual milliseconds since the program started; decimals allowed;
          never decreasing
    KEY   a key name (below) or a set-1 make code in decimal (1..127); a
          single digit is that digit's key
  # starts a comment, also after an event; blank lines are ignored. A bad line
  stops the run before the program starts, with FILE:LINE: and what is wrong.
  For example:
    1000 down enter
    1080.5 up enter    # a short press of Enter one second after the start

Recordings (--record) are key scripts with two more kinds of line:
  args --round N ARG...   first: the run's round and game arguments (a space,
                          '"', '#', '\' or a byte outside printable ASCII is
                          \xNN; an empty argument is "")
  TIME check IMAGE DISPLAY SOUND
                          at each whole virtual second: FNV-1a 64-bit hashes,
                          in hex, of the program's 64 KiB data area, of the
                          display memory and registers, and of the speaker's
                          timer channel and port 61h
  --keys of a recording plays its round and arguments, unless the command
  line gives its own --round or any game argument (then those count). At the
  first second whose state differs, the run stops with one line, such as
  "vortane: replay differs at second 12: display", and exit status 3.
)";
    // The figure comes from the constant, so this sentence keeps up with it.
    appendWrapped(out,
                  "Without --until, a headless run ends " + formatSeconds(kHeadlessRunOn_s) +
                      " virtual seconds after its last scripted event.",
                  2);
    out += "\nKey names (upper or lower case):\n";
    appendWrapped(out, keyNameList(), 2);
    appendWrapped(out,
                  "pause sends E1 1D 45 E1 9D C5 when pressed and nothing when released; every "
                  "other key sends its make code when pressed and make code + 128 when released.",
                  2);
    // The numbers here are written out: the statuses repeat the kExit constants, with 143 = 128 +
    // 15, 129 = 128 + 1 and 130 = 128 + 2. The 12 hours follow from 48000 samples of 2 bytes a
    // second, 96000 bytes, into 4 GB.
    out += R"(
Dumps (--dump): a text file of the screen:
    time SECONDS
    crtc rows R cols C scanlines S
    display on|off blink on|off border N
    cursor COL ROW shown|hidden
    chars
    R lines of C characters, as UTF-8 (code page 437)
    attrs
    R lines of 2 x C hex digits, one attribute byte a character

Screenshots (--screenshot): a PNG of the picture, 640 x 200 dots.

Traces (--trace): one event a line, at virtual microseconds:
    MICROSECONDS out PORT VALUE      a port write, PORT and VALUE in hex
    MICROSECONDS key CODE            a key byte delivered to the keyboard port
    MICROSECONDS vector N SEG:OFF    an interrupt vector set to SEG:OFF
    MICROSECONDS exit CODE           the program's end and its exit code

Sound (--wav): the speaker as a WAV file, 48 kHz, 16-bit, mono. A WAV file
holds at most 4 GB (about 12 hours): the sound ends there, with a message.

An output file that cannot be written is reported before the program starts,
and so is one file named for two outputs. A dump or screenshot file is made
only when its time comes; one whose time never comes (after --until, or after
the program's end) is named on standard error. A write that fails during the
run (a full disk) is told in one line naming the file, and the run goes on.
--trace, --wav, --dump and --screenshot are for headless runs only.

Signals: SIGTERM and SIGHUP end the run with every output finished (the sound's
header, the record, the trace's last line). SIGINT (Ctrl-C) is the PC's
Ctrl-Break, which the game ignores; a second SIGINT within two seconds ends
the run as SIGTERM does. The key record is written as each event is
delivered, so even a killed run leaves one that replays.

Exit status:
    0    normal end
    1    loader failure or run-time error
    2    bad usage: an unknown option, a bad value, a bad key script, an
         output file that cannot be written, or one file for two outputs
    3    a replayed recording differs from the run it recorded (Key scripts)
    4    an output (a file or standard output) could not be written in full
    124  time limit reached (--until)
    128+N  ended by signal N: 143 SIGTERM, 129 SIGHUP, 130 a repeated SIGINT
)";
    return out;
}

std::string versionText() {
    return std::string(kProgram) + " " + VORTANE_VERSION;
}

}  // namespace host
