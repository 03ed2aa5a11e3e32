/*
 * Holds the text format of key scripts and recordings to exact strings, both as it is read and as
 * it is written. Good text goes through parseGood or parseGoodRecording, which unwrap the parsed
 * variant, and bad text through parseError, which yields the message to compare. The round trips
 * format values, parse that text and expect equal values, so reader and writer have to change
 * together. Times are milliseconds in the text but ticks in memory, and lines must run in time
 * order, so the round trips build their text oldest line first.
 */
#include "host/recording/key_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/keys/key_names.h"

namespace host {
namespace {

// A parse error fails the test with the parser's own message and gives an empty list, so the
// caller goes on to its comparison instead of std::get throwing.
std::vector<KeyEvent> parseGood(const std::string& text) {
    std::istringstream in(text);
    KeyScript script = parseKeyScript(in, "good.keys");
    if (const auto* error = std::get_if<KeyScriptError>(&script)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<std::vector<KeyEvent>>(script);
}

// A script that is accepted by mistake gives "(no error)", which matches no expected message, so
// the comparison fails and says why.
std::string parseError(const std::string& text) {
    std::istringstream in(text);
    KeyScript script = parseKeyScript(in, "bad.keys");
    const auto* error = std::get_if<KeyScriptError>(&script);
    return error ? error->message : "(no error)";
}

TEST(KeyScript, ReadsEventsBetweenCommentsAndBlankLines) {
    // The odd spacing is deliberate: tabs and runs of spaces separate fields, a carriage return
    // before the newline is ignored, key names match in either case, and # ends a field even with
    // no space before it. Two events may share a moment and keep their order.
    std::vector<KeyEvent> events = parseGood(
        "# a comment line\n"
        "\n"
        "   \t \n"
        "0 down enter\n"
        "  12.5\tup   ENTER   # released\r\n"
        "12.5 down 100\n"
        "1000 down pause#no space before the comment\n"
        "1000 up kp7\n");
    std::vector<KeyEvent> expected = {
        {0, 28, true},
        {pc::millisecondsToTicks(12.5), 28, false},
        {pc::millisecondsToTicks(12.5), 100, true},
        {pc::millisecondsToTicks(1000), kPauseKey, true},
        {pc::millisecondsToTicks(1000), 71, false},
    };
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(parseGood("").empty());
}

// The time cases include forms a general number parser would take, such as 1e3, "20." and ".5":
// the format wants digits, with digits on both sides of a point. A key that starts with a digit
// but is not all digits counts as an unknown name, not as a code out of range.
TEST(KeyScript, TheFirstBadLineIsReportedWithItsFileAndLine) {
    // Each bad line comes third, after an event at 10 ms and a comment, and before another bad
    // line.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"soon down a", "bad time 'soon' (expected milliseconds, such as 1500 or 12.5)"},
        {"-20 down a", "bad time '-20' (expected milliseconds, such as 1500 or 12.5)"},
        {"1e3 down a", "bad time '1e3' (expected milliseconds, such as 1500 or 12.5)"},
        {"20. down a", "bad time '20.' (expected milliseconds, such as 1500 or 12.5)"},
        {".5 down a", "bad time '.5' (expected milliseconds, such as 1500 or 12.5)"},
        {"20000000000 down a", "time 20000000000 is too large"},
        {"9.5 down a", "time 9.5 is earlier than the previous event's 10"},
        {"20", "missing direction (expected TIME down|up KEY)"},
        {"20 down", "missing key (expected TIME down|up KEY)"},
        {"20 down a b", "extra field 'b' (expected TIME down|up KEY)"},
        {"20 press a", "bad direction 'press' (expected down or up)"},
        {"20 down foo", "unknown key 'foo' (see vortane --help for the names)"},
        {"20 down 12a", "unknown key '12a' (see vortane --help for the names)"},
        {"20 down 128", "key code 128 out of range (1..127)"},
        {"20 down 00", "key code 00 out of range (1..127)"},
        {"20 down 99999999999", "key code 99999999999 out of range (1..127)"},
    };
    for (const auto& c : cases) {
        std::string script = "10 down a\n# comment\n" + std::string(c.line) + "\n20 bad line\n";
        EXPECT_EQ(parseError(script), "bad.keys:3: " + std::string(c.message)) << c.line;
    }
}

TEST(KeyScript, EchoedFieldsAreCutShortAndShowUnprintableBytes) {
    // Forty characters are the most that is echoed; the hundred thousand after them become three
    // dots, so a broken file cannot flood the message.
    const std::string forty(40, 'k');
    EXPECT_EQ(parseError("20 down " + forty + std::string(100000, 'k') + "\n"),
              "bad.keys:1: unknown key '" + forty + "...' (see vortane --help for the names)");
    // The length of 15 is spelled out because the text holds a zero byte, where a plain C string
    // would end. Bytes outside printable ASCII are shown one by one, so a two-byte UTF-8 letter
    // gives two escapes.
    EXPECT_EQ(
        parseError(std::string("20 down a\0b\x1B\xC3\xA9\n", 15)),
        "bad.keys:1: unknown key 'a\\x00b\\x1B\\xC3\\xA9' (see vortane --help for the names)");
}

TEST(KeyScript, FormatsTimesKeyNamesAndCodes) {
    EXPECT_EQ(formatKeyEvent({pc::millisecondsToTicks(1500), 28, true}), "1500.000000 down enter");
    EXPECT_EQ(formatKeyEvent({0, 100, false}), "0.000000 up 100");
    // A second is 14318180 ticks, so one tick is about 0.0000698 ms, which six decimals round to
    // 0.000070.
    EXPECT_EQ(formatKeyEvent({1, kPauseKey, true}), "0.000070 down pause");
    EXPECT_EQ(formatKeyEvent({14318180, 55, false}), "1000.000000 up kpmultiply");
}

// Six decimals are enough for this: a step of the last one is 0.000001 ms, about a seventieth of a
// tick, so rounding to the nearest tick recovers the value. With four decimals neighbouring ticks
// would begin to read back as the same one.
TEST(KeyScript, FormattedEventsReadBackAsTheSameTicks) {
    std::string script;
    std::vector<KeyEvent> events;
    // Every tick near the start, then a spread of ticks up to about a day.
    for (pc::Ticks at = 0; at < 2000; ++at) events.push_back({at, 30, at % 2 == 0});
    for (pc::Ticks at = 2000; at < pc::Ticks{1'300'000'000'000}; at = at * 3 / 2 + 7) {
        // The key runs from 1 to 127, the codes the parser accepts. The moments keep growing, as
        // it demands, and keys may go up without having gone down.
        events.push_back({at, static_cast<std::uint8_t>(1 + at % 127), at % 3 == 0});
    }
    for (const KeyEvent& event : events) script += formatKeyEvent(event) + "\n";
    EXPECT_EQ(parseGood(script), events);
}

// As parseGood, but keeps the whole recording and not just its events.
Recording parseGoodRecording(const std::string& text) {
    std::istringstream in(text);
    RecordingScript script = parseRecording(in, "good.rec");
    if (const auto* error = std::get_if<KeyScriptError>(&script)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<Recording>(script);
}

TEST(KeyScript, ARecordingReadsBackItsGameEventsAndChecks) {
    // Three things share the moment of 2000 ms here, a travel mark, a key event and a check, so
    // that the order of lines at a tie is tested too.
    const Recording recording = {
        {{pc::millisecondsToTicks(500), 28, true}, {pc::millisecondsToTicks(2000), 28, false}},
        {{1, {0x0123456789abcdef, 0, ~std::uint64_t{0}}},
         {2, {1, 2, 3}, CheckHash::Fnv1a64},
         {5, {4, 5, 6}}},
        RecordedGame{4, {"3", "", "two words", "#\\\"\n\xE9"}},
        RunEnd{pc::millisecondsToTicks(81250.5), RunEnd::Kind::Exit, 1, {}},
        {{pc::millisecondsToTicks(1500), TravelMark::Kind::Rewind},
         {pc::millisecondsToTicks(2000), TravelMark::Kind::Speed}},
        RecordingOrigin{"2.0.0", 0x0089abcd},
    };
    std::string text = formatRecordedGame(*recording.game) + "\nversion 2.0.0\ndata 0089abcd\n";
    // At 2000 ms the travel mark comes first, then the key event, then the check. Lines with no
    // time, args, version and data, stand before all of these.
    for (const std::string& line :
         {formatKeyEvent(recording.events[0]), formatStateCheck(recording.checks[0]),
          formatTravelMark(recording.travels[0]), formatTravelMark(recording.travels[1]),
          formatKeyEvent(recording.events[1]), formatStateCheck(recording.checks[1]),
          formatStateCheck(recording.checks[2]), formatRunEnd(*recording.end)})
        text += line + "\n";
    // The whole recording is written in the same lines, in time order.
    EXPECT_EQ(formatRecording(recording), text);
    EXPECT_EQ(formatTravelMark(recording.travels[0]), "1500.000000 travel rewind");
    EXPECT_FALSE(recording.playedStraight());
    EXPECT_EQ(formatStateCheck(recording.checks[0]),
              "1000 check xxh64 0123456789abcdef 0000000000000000 ffffffffffffffff");
    // The first recordings' FNV-1a checks name no hash.
    EXPECT_EQ(formatStateCheck(recording.checks[1]),
              "2000 check 0000000000000001 0000000000000002 0000000000000003");
    // An empty argument is written as two quotes, or it would vanish between the spaces. A space,
    // #, backslash, quote, newline or byte beyond ASCII becomes \xNN, as a bare space would split
    // the argument and a bare # would start a comment.
    EXPECT_EQ(formatRecordedGame(*recording.game),
              "args --round 4 3 \"\" two\\x20words \\x23\\x5c\\x22\\x0a\\xe9");
    // Only the ending is compared because 81250.5 ms is 1163359284.09 ticks: held as a whole tick,
    // it is not written back as exactly 81250.5.
    EXPECT_TRUE(formatRunEnd(*recording.end).ends_with(" end exit 1"))
        << formatRunEnd(*recording.end);
    EXPECT_EQ(parseGoodRecording(text), recording);
    // As a key script, the events alone.
    EXPECT_EQ(parseGood(text), recording.events);
    // A script without them has neither.
    const Recording plain = parseGoodRecording("10 down a\n");
    EXPECT_FALSE(plain.game);
    EXPECT_TRUE(plain.checks.empty());
    EXPECT_FALSE(plain.end);
    EXPECT_TRUE(plain.playedStraight());
}

// Before a moment, a recording holds only what came before it, and no end; its length is its
// end's moment, else its last line's.
TEST(KeyScript, ARecordingCutBeforeAMomentKeepsWhatCameBefore) {
    const auto ms = pc::millisecondsToTicks;
    const Recording recording = parseGoodRecording(
        "args --round 2\n500 down a\n1000 check xxh64 0000000000000001 0000000000000002 "
        "0000000000000003\n1500 travel save\n2000 up a\n3000.5 end saved xxh64 "
        "0000000000000004 0000000000000005 0000000000000006\n");
    EXPECT_EQ(recording.length(), ms(3000.5));
    ASSERT_TRUE(recording.end);
    EXPECT_EQ(recording.end->state, (StateHashes{4, 5, 6}));
    // The cut leaves out its own moment: the key released at exactly 2000 ms is gone, while the
    // travel mark at 1500 ms stays and, with no end left, gives the length.
    const Recording before = recordingBefore(recording, ms(2000));
    EXPECT_EQ(before.game, recording.game);
    EXPECT_EQ(before.events, (std::vector<KeyEvent>{{ms(500), 30, true}}));
    EXPECT_EQ(before.checks.size(), 1u);
    EXPECT_EQ(before.travels, (std::vector<TravelMark>{{ms(1500), TravelMark::Kind::Save}}));
    EXPECT_FALSE(before.end);
    EXPECT_EQ(before.length(), ms(1500));
}

// Every way a run ends reads back as it was written, and the game's arguments that begin with --
// read back as the game's, not as options.
TEST(KeyScript, RunEndsAndDashedGameArgumentsReadBack) {
    const pc::Ticks at = pc::millisecondsToTicks(4000);
    for (const RunEnd& end : {RunEnd{at, RunEnd::Kind::Exit, 0}, RunEnd{at, RunEnd::Kind::Limit},
                              RunEnd{at, RunEnd::Kind::Stop, 15}, RunEnd{at, RunEnd::Kind::Differs},
                              RunEnd{at, RunEnd::Kind::Closed},
                              RunEnd{at, RunEnd::Kind::Saved, 0, {1, 2, 0xffffffffffffffff}}})
        EXPECT_EQ(parseGoodRecording(formatRunEnd(end) + "\n").end, end) << formatRunEnd(end);
    const RecordedGame dashed{5, {"--x", "3", "--round", "--"}};
    // The first bare -- ends the options, so the --round after it is the game's and the final --
    // is an argument like the others. It is written when an argument begins with --, and left out
    // for plain ones such as 3.
    EXPECT_EQ(formatRecordedGame(dashed), "args --round 5 -- --x 3 --round --");
    EXPECT_EQ(parseGoodRecording(formatRecordedGame(dashed) + "\n").game, dashed);
    EXPECT_EQ(formatRecordedGame({2, {"3"}}), "args --round 2 3");  // as recordings always were
}

// These go through parseKeyScript, so a recording's own lines are checked in full even when just
// its keys are wanted. Time order is kept across kinds of line: a key event at 1000 ms after a
// check at 2000 ms is refused.
TEST(KeyScript, BadRecordingLinesAreReportedWithTheirLine) {
    // Three hashes with a leading space, ready to follow "check" or "check xxh64". The second is
    // in capitals, which the parser takes as well.
    const std::string hashes = " 0123456789abcdef 0123456789ABCDEF 0000000000000000";
    const struct {
        std::string lines;
        std::string message;
    } cases[] = {
        {"10 down a\nargs 3", "bad.keys:2: args comes once, before every event and check"},
        {"10 travel back", "bad.keys:1: bad travel (expected TIME travel save|load|rewind|speed)"},
        {"10 end saved" + hashes,
         "bad.keys:1: bad end (expected TIME end exit CODE|limit|stop SIGNAL|differs|closed|saved "
         "xxh64 IMAGE DISPLAY SOUND)"},
        {"args 3\nargs 3", "bad.keys:2: args comes once, before every event and check"},
        {"args --round 43", "bad.keys:1: args: --round needs a round from 1 to 42"},
        {"args --round", "bad.keys:1: args: --round needs a round from 1 to 42"},
        {"args --until 3",
         "bad.keys:1: args: '--until' is not an option that changes the game (only --round is)"},
        {"args a\\x4", "bad.keys:1: bad escape in argument 'a\\x4' (expected \\xNN)"},
        {"args a\"b", "bad.keys:1: argument 'a\"b' holds a bare '\"' (expected \\xNN)"},
        {"1500 check" + hashes,
         "bad.keys:1: check at 1500 ms: a check is at a whole second, 1000 or later"},
        {"0 check" + hashes,
         "bad.keys:1: check at 0 ms: a check is at a whole second, 1000 or later"},
        {"1000 check 0 0 0", "bad.keys:1: bad hash '0' (expected 16 hex digits)"},
        {"1000 check 0123456789abcdeg 0 0",
         "bad.keys:1: bad hash '0123456789abcdeg' (expected 16 hex digits)"},
        {"1000 check" + hashes + " 0",
         "bad.keys:1: a check has three hashes (expected TIME check xxh64 IMAGE DISPLAY SOUND)"},
        {"1000 check xxh64 0123456789abcdef 0 0",
         "bad.keys:1: bad hash '0' (expected 16 hex digits)"},
        {"1000 check xxh64" + hashes + " 0",
         "bad.keys:1: a check has three hashes (expected TIME check xxh64 IMAGE DISPLAY SOUND)"},
        {"1000 check xxh64",
         "bad.keys:1: a check has three hashes (expected TIME check xxh64 IMAGE DISPLAY SOUND)"},
        {"1000 check" + hashes + "\n1000 check" + hashes, "bad.keys:2: second 1 is checked twice"},
        {"2000 check" + hashes + "\n1000 down a",
         "bad.keys:2: time 1000 is earlier than the previous event's 2000"},
        {"2000 end limit\n3000 down a", "bad.keys:2: the run's end is the last line"},
        {"2000 end exit",
         "bad.keys:1: bad end (expected TIME end exit CODE|limit|stop "
         "SIGNAL|differs|closed|saved xxh64 IMAGE DISPLAY SOUND)"},
        {"2000 end quit",
         "bad.keys:1: bad end (expected TIME end exit CODE|limit|stop "
         "SIGNAL|differs|closed|saved xxh64 IMAGE DISPLAY SOUND)"},
        {"2000 end limit 3",
         "bad.keys:1: bad end (expected TIME end exit CODE|limit|stop "
         "SIGNAL|differs|closed|saved xxh64 IMAGE DISPLAY SOUND)"},
        {"10 down a\nversion 2.0.0", "bad.keys:2: version comes before every event and check"},
        {"version 2.0.0\nversion 2.0.1", "bad.keys:2: version comes once"},
        {"version", "bad.keys:1: version takes one value"},
        {"data 12345", "bad.keys:1: bad data checksum '12345' (expected 8 hex digits)"},
        {"data 1234567g", "bad.keys:1: bad data checksum '1234567g' (expected 8 hex digits)"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseError(c.lines + "\n"), c.message) << c.lines;
}

TEST(KeyScript, FilesThatCannotBeOpenedAreReported) {
    const std::string missing = testing::TempDir() + "no_such_dir/none.keys";
    KeyScript script = readKeyScriptFile(missing);
    ASSERT_TRUE(std::holds_alternative<KeyScriptError>(script));
    // With no line to point at, the message names the file alone. The assertion above has to come
    // first, since std::get throws when the variant holds the other type.
    EXPECT_EQ(std::get<KeyScriptError>(script).message, missing + ": cannot open the file");
}

}  // namespace
}  // namespace host
