/*
 * Reads and writes the text of key scripts and recordings, and cuts or measures a recording in
 * memory. On reading, readRecordingFile hands the file's text to parseRecording, which splits each
 * line into fields and gives them to one RecordingParse; that holds the recording so far and
 * enforces the order of lines. The first fault ends the parse and comes back as a KeyScriptError.
 * The key script readers take the same path and keep the events alone. On writing, formatRecording
 * merges events, checks and marks by time, using format functions that mirror the parse functions,
 * so the two sides must change together.
 */
#include "host/recording/key_script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <istream>
#include <optional>
#include <sstream>

#include "host/files/regular_file.h"
#include "host/keys/key_names.h"
#include "host/text/decimal_text.h"
#include "host/text/shown_text.h"

namespace host {

namespace {

// About 31 years: keeps every time far inside the range of ticks.
// About 116 days: up to here a time read back from its formatted line (six decimals of a
// millisecond, through a double) gives the same tick again, so a recording replays exactly.
constexpr double kLatestTime_ms = 1e10;
// The limit for a key given as a number; the message in parseKey spells out the same range.
constexpr int kHighestMakeCode = 127;
// Some hundred thousand events, hours of play: a file larger than this is no key script.
constexpr std::int64_t kLargestScript_bytes = std::int64_t{16} << 20;
constexpr std::string_view kLineForm = " (expected TIME down|up KEY)";

// What is wrong with one line, once found: the line's parse stops there, and parseRecording
// puts the file and line in front. Faults are returned, never thrown, so that the parser works
// alike in every build, the browser's (which has no exceptions) included.
using LineFault = std::optional<std::string>;

// The carriage return counts as blank because std::getline leaves it at the end of a line with
// CRLF, where it would otherwise stick to the last field.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The fields are views into the caller's line and last only as long as it does. "1500 down a #
// jump" gives "1500", "down" and "a"; a line with nothing but blanks or a comment gives none.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    // The comment is cut before any field is looked at, so a '#' cannot be protected by quotes;
    // arguments write it as \x23 instead. Without a '#', find gives npos and substr keeps the
    // whole line.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (isBlank(line[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < line.size() && !isBlank(line[end])) ++end;
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

std::optional<double> parseTime_ms(std::string_view text, LineFault& fault) {
    std::optional<double> ms = parseDecimal(text);
    if (!ms)
        fault = "bad time '" + shownText(text) + "' (expected milliseconds, such as 1500 or 12.5)";
    else if (*ms > kLatestTime_ms)
        fault = "time " + shownText(text) + " is too large";
    // The result hangs on `fault` alone, so the caller must pass it in empty.
    return fault ? std::nullopt : ms;
}

std::optional<bool> parseDirection(std::string_view text, LineFault& fault) {
    if (text == "down") return true;
    if (text == "up") return false;
    fault = "bad direction '" + shownText(text) + "' (expected down or up)";
    return std::nullopt;
}

// A name first, so that a single digit is that digit's key; otherwise a make code in decimal.
std::optional<std::uint8_t> parseKey(std::string_view text, LineFault& fault) {
    if (std::optional<std::uint8_t> code = makeCodeForName(text)) return code;
    if (!isDigits(text)) {
        fault = "unknown key '" + shownText(text) + "' (see vortane --help for the names)";
        return std::nullopt;
    }
    std::optional<int> code = parseWholeNumber(text, 1, kHighestMakeCode);
    if (!code) {
        fault = "key code " + shownText(text) + " out of range (1..127)";
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*code);
}

// Sixteen hex digits, upper or lower case.
std::optional<std::uint64_t> parseHash(std::string_view text, LineFault& fault) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so the end is compared
    // too; the length test refuses short hashes that would otherwise parse.
    if (text.size() != 16 || ec != std::errc{} || end != text.data() + text.size()) {
        fault = "bad hash '" + shownText(text) + "' (expected 16 hex digits)";
        return std::nullopt;
    }
    return value;
}

// The three hashes of a line from field `first` on.
std::optional<StateHashes> parseHashes(const std::vector<std::string_view>& fields,
                                       std::size_t first, LineFault& fault) {
    // Each hash is parsed only if the one before it was good, so `fault` names the first bad one.
    // The caller has already checked that all three fields are there.
    const std::optional<std::uint64_t> image = parseHash(fields[first], fault);
    const std::optional<std::uint64_t> display =
        image ? parseHash(fields[first + 1], fault) : std::nullopt;
    const std::optional<std::uint64_t> sound =
        display ? parseHash(fields[first + 2], fault) : std::nullopt;
    if (!sound) return std::nullopt;
    return StateHashes{*image, *display, *sound};
}

// The word a check's line names its hash with, after `check`; FNV-1a hashes come without one.
constexpr std::string_view kXxh64Word = "xxh64";

std::optional<StateCheck> parseCheck(double time_ms, const std::vector<std::string_view>& fields,
                                     LineFault& fault) {
    constexpr std::string_view kCheckForm = " (expected TIME check xxh64 IMAGE DISPLAY SOUND)";
    const double second = time_ms / 1000;
    // The cast drops the fraction, so only whole seconds come through unchanged: 2000 ms gives 2
    // and passes, 1500 ms gives 1.5 against 1 and fails. The limit in parseTime_ms keeps the value
    // well within the integer's range.
    if (second < 1 || second != static_cast<double>(static_cast<std::int64_t>(second))) {
        fault =
            "check at " + shownText(fields[0]) + " ms: a check is at a whole second, 1000 or later";
        return std::nullopt;
    }
    const bool named = fields.size() > 2 && fields[2] == kXxh64Word;
    // With the word, the hashes start at field 3 and the line has six fields; without it, they
    // start at field 2 and the line has five.
    const std::size_t first = named ? 3 : 2;
    if (fields.size() != first + 3) {
        fault = "a check has three hashes" + std::string(kCheckForm);
        return std::nullopt;
    }
    const std::optional<StateHashes> hashes = parseHashes(fields, first, fault);
    if (!hashes) return std::nullopt;
    return StateCheck{static_cast<std::int64_t>(second), *hashes,
                      named ? CheckHash::Xxh64 : CheckHash::Fnv1a64};
}

// The bytes that would not survive in a field as they are: blanks and '#' would split or cut the
// line, a quote could be taken for the empty argument, and a backslash starts an escape. The
// writer and the parser both ask here, so they agree on what may stand bare.
bool needsEscape(unsigned char byte) {
    return byte <= 0x20 || byte >= 0x7F || byte == '"' || byte == '#' || byte == '\\';
}

// -1 stands for no hex digit, which lets parseArgument test both digits of an escape with a single
// comparison.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The argument formatRecordedGame wrote as `field`.
std::optional<std::string> parseArgument(std::string_view field, LineFault& fault) {
    // Cannot be confused with an argument made of two quotes, since that one is written \x22\x22.
    if (field == "\"\"") return "";
    std::string arg;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            if (needsEscape(static_cast<unsigned char>(field[i]))) {
                fault = "argument '" + shownText(field) + "' holds a bare '" +
                        shownText(field.substr(i, 1)) + "' (expected \\xNN)";
                return std::nullopt;
            }
            arg += field[i];
            continue;
        }
        // The length test guarantees that both digits exist before either is read. A bad first
        // digit makes `low` -1 as well, so the test below covers a missing x, a short escape and a
        // bad digit alike.
        const int high = i + 3 < field.size() && field[i + 1] == 'x' ? hexDigit(field[i + 2]) : -1;
        const int low = high < 0 ? -1 : hexDigit(field[i + 3]);
        if (low < 0) {
            fault = "bad escape in argument '" + shownText(field) + "' (expected \\xNN)";
            return std::nullopt;
        }
        arg += static_cast<char>(high * 16 + low);  // a byte, as the command line holds it
        // Passes the x and the two digits; the loop's own step passes the backslash. For \x20 the
        // digits 2 and 0 have given byte 32, a space.
        i += 3;
    }
    return arg;
}

std::optional<RecordedGame> parseRecordedGame(const std::vector<std::string_view>& fields,
                                              LineFault& fault) {
    // Without a --round among the fields, the start round keeps the default of RecordedGame.
    RecordedGame game;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::optional<std::string> arg = parseArgument(fields[i], fault);
        if (!arg) return std::nullopt;
        // Tested first, so that after the first "--" everything belongs to the game, even a second
        // "--" or a "--round".
        if (optionsEnded) {
            game.gameArgs.push_back(*arg);
        } else if (*arg == "--") {
            optionsEnded = true;
        } else if (*arg == "--round") {
            const std::optional<int> round =
                i + 1 < fields.size() ? parseWholeNumber(fields[i + 1], kFirstRound, kLastRound)
                                      : std::nullopt;
            if (!round) {
                fault = "args: --round needs a round from 1 to 42";
                return std::nullopt;
            }
            game.startRound = static_cast<std::uint8_t>(*round);  // 1..42 fits a byte
            // The round's field is used up here, so the loop does not take it for a game argument.
            ++i;
        } else if (arg->starts_with("--")) {
            fault = "args: '" + shownText(*arg) +
                    "' is not an option that changes the game (only --round is)";
            return std::nullopt;
        } else {
            game.gameArgs.push_back(*arg);
        }
    }
    return game;
}

// How a run ended, as its end line names it; `numbered` when a number follows (the exit code,
// the signal).
struct RunEndWord {
    RunEnd::Kind kind;
    std::string_view word;
    bool numbered;
};
// Read in both directions: parseRunEnd looks up the word, formatRunEnd the kind. Every
// RunEnd::Kind needs a row, because formatRunEnd uses the row it finds without testing for a miss.
constexpr RunEndWord kRunEndWords[] = {
    {RunEnd::Kind::Exit, "exit", true},      {RunEnd::Kind::Limit, "limit", false},
    {RunEnd::Kind::Stop, "stop", true},      {RunEnd::Kind::Differs, "differs", false},
    {RunEnd::Kind::Closed, "closed", false}, {RunEnd::Kind::Saved, "saved", false},
};

// As with the end words, every TravelMark::Kind needs a row, since formatTravelMark relies on
// finding one.
constexpr std::pair<TravelMark::Kind, std::string_view> kTravelWords[] = {
    {TravelMark::Kind::Save, "save"},
    {TravelMark::Kind::Load, "load"},
    {TravelMark::Kind::Rewind, "rewind"},
    {TravelMark::Kind::Speed, "speed"},
};

std::optional<TravelMark> parseTravelMark(double time_ms,
                                          const std::vector<std::string_view>& fields,
                                          LineFault& fault) {
    // The field count is tested inside the search, before fields[2] is read, so a line that is too
    // short or too long simply matches no word and ends in the fault below.
    const auto word = std::ranges::find_if(
        kTravelWords, [&](const auto& w) { return fields.size() == 3 && w.second == fields[2]; });
    if (word != std::end(kTravelWords))
        return TravelMark{pc::millisecondsToTicks(time_ms), word->first};
    fault = "bad travel (expected TIME travel save|load|rewind|speed)";
    return std::nullopt;
}

std::string formatHashes(const StateHashes& hashes) {
    char text[64];
    std::snprintf(text, sizeof text, "%016llx %016llx %016llx",
                  static_cast<unsigned long long>(hashes.image),
                  static_cast<unsigned long long>(hashes.display),
                  static_cast<unsigned long long>(hashes.sound));
    return text;
}

std::optional<RunEnd> parseRunEnd(double time_ms, const std::vector<std::string_view>& fields,
                                  LineFault& fault) {
    constexpr std::string_view kEndForm =
        " (expected TIME end exit CODE|limit|stop SIGNAL|differs|closed|saved xxh64 IMAGE DISPLAY "
        "SOUND)";
    const std::string_view how = fields.size() > 2 ? fields[2] : "";
    // Taken before the table, because a save is followed by hashes rather than by nothing or one
    // number. Its row in the table serves the writer.
    if (how == "saved") {
        // TIME, end, saved and xxh64 come before the three hashes, which makes seven fields with
        // the hashes from field 4.
        if (fields.size() == 7 && fields[3] == kXxh64Word) {
            if (const std::optional<StateHashes> state = parseHashes(fields, 4, fault))
                return RunEnd{pc::millisecondsToTicks(time_ms), RunEnd::Kind::Saved, 0, *state};
            return std::nullopt;
        }
        fault = "bad end" + std::string(kEndForm);
        return std::nullopt;
    }
    const auto word = std::ranges::find(kRunEndWords, how, &RunEndWord::word);
    if (word != std::end(kRunEndWords) && fields.size() == (word->numbered ? 4u : 3u)) {
        // An end without a number gets code 0, so `code` is empty only when a written number is
        // bad or outside 0..255: "exit 3" passes, "exit 256" is a fault.
        const std::optional<int> code =
            word->numbered ? parseWholeNumber(fields[3], 0, 255) : std::optional<int>(0);
        if (code) return RunEnd{pc::millisecondsToTicks(time_ms), word->kind, *code};
    }
    fault = "bad end" + std::string(kEndForm);
    return std::nullopt;
}

// The parse so far, and what the next line may be.
struct RecordingParse {
    Recording recording;
    // Empty until the first timed line has been accepted, so that line has nothing to be compared
    // with.
    std::optional<double> previous_ms;
    // The previous time as the script wrote it, for the message about times that go backwards.
    std::string previousTime;
    // Once true, the args, version and data lines are refused.
    bool anyTimedLine = false;

    // A version or data line, which come once each, before every timed line.
    LineFault addOrigin(const std::vector<std::string_view>& fields) {
        if (anyTimedLine) return shownText(fields[0]) + " comes before every event and check";
        if (fields.size() != 2) return shownText(fields[0]) + " takes one value";
        // Whichever of the two lines comes first creates the origin, and the other one fills in
        // the rest.
        RecordingOrigin& origin =
            recording.origin ? *recording.origin : recording.origin.emplace(RecordingOrigin{});
        if (fields[0] == "version") {
            // An empty version means that none has been read yet, which works because a field is
            // never empty.
            if (!origin.version.empty()) return "version comes once";
            origin.version = std::string(fields[1]);
            return std::nullopt;
        }
        std::uint32_t checksum = 0;
        const std::string_view text = fields[1];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), checksum, 16);
        if (text.size() != 8 || ec != std::errc{} || end != text.data() + text.size())
            return "bad data checksum '" + shownText(text) + "' (expected 8 hex digits)";
        origin.dataChecksum = checksum;
        return std::nullopt;
    }

    // Takes one line's fields; what is wrong with them, if anything.
    LineFault add(const std::vector<std::string_view>& fields) {
        LineFault fault;
        // Blank and comment lines never get this far, so they may still follow the end.
        if (recording.end) return "the run's end is the last line";
        if (fields[0] == "args") {
            if (recording.game || anyTimedLine)
                return "args comes once, before every event and check";
            // A failed parse leaves `game` empty and `fault` set; a good one leaves `fault` empty,
            // which the caller reads as success.
            recording.game = parseRecordedGame(fields, fault);
            return fault;
        }
        if (fields[0] == "version" || fields[0] == "data") return addOrigin(fields);
        // Any other first word has to be a time, so a misspelt "args" is reported as a bad time.
        const std::optional<double> time_ms = parseTime_ms(fields[0], fault);
        if (!time_ms) return fault;
        // Equal times are allowed, as several things can happen at one moment. This test is what
        // puts the events, checks and marks of a parsed recording in time order, which
        // Recording::length and formatRecording build on.
        if (previous_ms && *time_ms < *previous_ms) {
            return "time " + shownText(fields[0]) + " is earlier than the previous event's " +
                   shownText(previousTime);
        }
        if (fields.size() < 2) return "missing direction" + std::string(kLineForm);
        if (fields[1] == "end") {
            recording.end = parseRunEnd(*time_ms, fields, fault);
            if (!recording.end) return fault;
        } else if (fields[1] == "travel") {
            const std::optional<TravelMark> mark = parseTravelMark(*time_ms, fields, fault);
            if (!mark) return fault;
            recording.travels.push_back(*mark);
        } else if (fields[1] == "check") {
            const std::optional<StateCheck> check = parseCheck(*time_ms, fields, fault);
            if (!check) return fault;
            // Looking at the last check is enough, because times never decrease and equal seconds
            // are therefore neighbours among the checks.
            if (!recording.checks.empty() && recording.checks.back().second == check->second)
                return "second " + std::to_string(check->second) + " is checked twice";
            recording.checks.push_back(*check);
        } else {
            const std::optional<bool> down = parseDirection(fields[1], fault);
            if (!down) return fault;
            if (fields.size() < 3) return "missing key" + std::string(kLineForm);
            const std::optional<std::uint8_t> code = parseKey(fields[2], fault);
            if (!code) return fault;
            if (fields.size() > 3)
                return "extra field '" + shownText(fields[3]) + "'" + std::string(kLineForm);
            recording.events.push_back({pc::millisecondsToTicks(*time_ms), *code, *down});
        }
        // Reached only by a timed line that was accepted; a fault has returned before this and
        // ends the parse.
        anyTimedLine = true;
        previous_ms = time_ms;
        // Copied into a string, because the field is a view into the line that parseRecording
        // overwrites with the next one.
        previousTime = fields[0];
        return std::nullopt;
    }
};

// Takes the script by value so that the error or the events can be moved out of it instead of
// copied.
KeyScript eventsOf(RecordingScript script) {
    if (auto* error = std::get_if<KeyScriptError>(&script)) return std::move(*error);
    return std::move(std::get<Recording>(script).events);
}

}  // namespace

RecordingScript parseRecording(std::istream& in, std::string_view fileName) {
    RecordingParse parse;
    std::string line;
    // Lines without fields are counted too, so the number in a message matches the file. The
    // fields point into `line` and are used up before the next getline replaces it.
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (fields.empty()) continue;
        if (const LineFault fault = parse.add(fields)) {
            return KeyScriptError{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                                  *fault};
        }
    }
    // The loop ends in the same way at the end of the input and on a failed read; without this
    // test a recording cut short by a read error would pass for a complete one.
    if (in.bad()) return KeyScriptError{std::string(fileName) + ": read error"};
    return std::move(parse.recording);
}

// The whole recording is parsed and checked before the rest is dropped, so a recording can serve
// as a key script, but a bad check or end line in it is still an error.
KeyScript parseKeyScript(std::istream& in, std::string_view fileName) {
    return eventsOf(parseRecording(in, fileName));
}

KeyScript readKeyScriptFile(const std::string& path) {
    return eventsOf(readRecordingFile(path));
}

RecordingScript readRecordingFile(const std::string& path) {
    // The size limit applies before any parsing, and a file that cannot be opened gets its own
    // message ahead of other problems.
    const RegularFileText file = readRegularFile(path, kLargestScript_bytes, "a key script");
    if (file.openError) return KeyScriptError{path + ": cannot open the file"};
    if (file.problem) return KeyScriptError{path + ": " + *file.problem};
    std::istringstream in(file.text);
    return parseRecording(in, path);
}

// The time of an event line: six decimals, finer than a tick, so that it reads back as the
// same tick.
std::string formatTime(pc::Ticks at) {
    char time[32];
    auto [end, ec] = std::to_chars(time, time + sizeof time, pc::ticksToMilliseconds(at),
                                   std::chars_format::fixed, 6);
    // If the number does not fit the buffer, the result is an empty string rather than half a
    // number.
    return std::string(time, ec == std::errc{} ? end : time);
}

std::string formatKeyEvent(const KeyEvent& event) {
    std::string line = formatTime(event.at);
    line += event.down ? " down " : " up ";
    std::string_view name = nameForMakeCode(event.code);
    // A code without a name is written as its number, which parseKey reads when no key name
    // matches.
    line += name.empty() ? std::to_string(event.code) : std::string(name);
    return line;
}

std::string formatStateCheck(const StateCheck& check) {
    // FNV-1a hashes are written without a word, as parseCheck expects, so an old recording keeps
    // its form when it is written again.
    const std::string named =
        check.hash == CheckHash::Xxh64 ? std::string(kXxh64Word) + " " : std::string();
    return std::to_string(static_cast<long long>(check.second) * 1000) + " check " + named +
           formatHashes(check.hashes);
}

std::string formatRunEnd(const RunEnd& end) {
    const auto word = std::ranges::find(kRunEndWords, end.kind, &RunEndWord::kind);
    std::string line = formatTime(end.at) + " end " + std::string(word->word);
    if (word->numbered) line += " " + std::to_string(end.code);
    if (end.kind == RunEnd::Kind::Saved)
        line += " " + std::string(kXxh64Word) + " " + formatHashes(end.state);
    return line;
}

std::string formatTravelMark(const TravelMark& mark) {
    const auto word = std::ranges::find(kTravelWords, mark.kind,
                                        &std::pair<TravelMark::Kind, std::string_view>::first);
    return formatTime(mark.at) + " travel " + std::string(word->second);
}

pc::Ticks Recording::length() const {
    // The end wins even when nothing happened for a while before it, so the idle time up to it
    // counts.
    if (end) return end->at;
    pc::Ticks last = 0;
    if (!events.empty()) last = events.back().at;
    // Only the last entry of each list is looked at, which needs the lists to be in time order.
    // Seconds become ticks before they are compared, and an empty recording has length 0.
    if (!checks.empty())
        last = std::max(last, static_cast<pc::Ticks>(checks.back().second) * pc::kTicksPerSecond);
    if (!travels.empty()) last = std::max(last, travels.back().at);
    return last;
}

// The cut is strict: something exactly at `at` is left out. With `at` at 5 seconds, the check of
// second 4 stays and that of second 5 goes. The end is not copied even if it lies before `at`.
Recording recordingBefore(const Recording& recording, pc::Ticks at) {
    Recording before;
    before.game = recording.game;
    before.origin = recording.origin;
    for (const KeyEvent& event : recording.events)
        if (event.at < at) before.events.push_back(event);
    for (const StateCheck& check : recording.checks)
        if (static_cast<pc::Ticks>(check.second) * pc::kTicksPerSecond < at)
            before.checks.push_back(check);
    for (const TravelMark& mark : recording.travels)
        if (mark.at < at) before.travels.push_back(mark);
    return before;
}

// The lines of the events, checks and marks are merged in time order; at one moment the marks
// come first, then the events, then the checks, as a run writes them.
std::string formatRecording(const Recording& recording) {
    std::string text;
    // The args, version and data lines go first, because the parser refuses them after a timed
    // line.
    if (recording.game) text += formatRecordedGame(*recording.game) + '\n';
    if (recording.origin) text += formatRecordingOrigin(*recording.origin);
    // The next event, check and mark still to be written.
    std::size_t e = 0, c = 0, t = 0;
    const auto checkAt = [&](std::size_t i) {
        return static_cast<pc::Ticks>(recording.checks[i].second) * pc::kTicksPerSecond;
    };
    for (;;) {
        // A list that is used up reports kNever, which has to be later than any real moment for
        // the minimum below to pass it over. When all three report it, the loop is done.
        const pc::Ticks event = e < recording.events.size() ? recording.events[e].at : pc::kNever;
        const pc::Ticks check = c < recording.checks.size() ? checkAt(c) : pc::kNever;
        const pc::Ticks travel =
            t < recording.travels.size() ? recording.travels[t].at : pc::kNever;
        const pc::Ticks next = std::min({event, check, travel});
        if (next == pc::kNever) break;
        // One line is written per turn, and the order of these tests settles ties. With a mark, an
        // event and a check all at second 3, three turns write them in that order.
        if (travel == next)
            text += formatTravelMark(recording.travels[t++]);
        else if (event == next)
            text += formatKeyEvent(recording.events[e++]);
        else
            text += formatStateCheck(recording.checks[c++]);
        text += '\n';
    }
    // Written after the merge whatever its time, because the parser accepts no line with fields
    // after it.
    if (recording.end) text += formatRunEnd(*recording.end) + '\n';
    return text;
}

std::string formatRecordingOrigin(const RecordingOrigin& origin) {
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(origin.dataChecksum));
    // The version must be a single word without blanks or '#', since addOrigin accepts exactly one
    // value after the keyword.
    return "version " + origin.version + "\ndata " + checksum + "\n";
}

std::string formatRecordedGame(const RecordedGame& game) {
    static constexpr char kHex[] = "0123456789abcdef";
    // The round is written even when it is the first one, so the line does not depend on a default
    // when it is read back.
    std::string line = "args --round " + std::to_string(game.startRound);
    // Without the separator, parseRecordedGame would take such an argument for an option. Round 4
    // with the game argument --x becomes "args --round 4 -- --x".
    if (std::ranges::any_of(game.gameArgs,
                            [](const std::string& a) { return a.starts_with("--"); }))
        line += " --";
    for (const std::string& arg : game.gameArgs) {
        // An empty argument needs the two quotes, as a lone space would vanish when the line is
        // split into fields.
        line += arg.empty() ? " \"\"" : " ";
        for (const char c : arg) {
            // Made unsigned first: a negative char would break both the range test in needsEscape
            // and the shift that picks the high digit. The argument "a b" comes out as a\x20b.
            const auto byte = static_cast<unsigned char>(c);
            if (!needsEscape(byte)) {
                line += c;
                continue;
            }
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 0xF];
        }
    }
    return line;
}

}  // namespace host
