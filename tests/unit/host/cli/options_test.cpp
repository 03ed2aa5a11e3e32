/*
 * Tests how a command line is split into the host's options, the words left for the game and
 * requests such as help. The tables pair arguments with an expected result: accepted lines are
 * compared as whole HostOptions values, and rejected ones by their exact message and exit status.
 * Smaller tests cover help and version, the keeping of games, the short -h and the form that takes
 * main's arguments.
 */
#include "host/cli/options.h"

#include <gtest/gtest.h>

#include <functional>

namespace host {
namespace {

using Args = std::vector<std::string>;

TEST(HostOptions, ParsesOptionsAndPassesTheRestToTheGame) {
    const struct {
        Args args;
        // Edits a default HostOptions into the expected one. The whole structure is then compared,
        // so an option that disturbs a field not named here fails the case.
        std::function<void(HostOptions&)> expect;
    } cases[] = {
        {{}, [](HostOptions&) {}},
        {{"--headless", "3"},
         [](HostOptions& o) {
             o.headless = true;
             o.gameArgs = {"3"};
         }},
        {{"--headless", "x", "3"},
         [](HostOptions& o) {
             o.headless = true;
             o.gameArgs = {"x", "3"};
         }},
        {{"-x", "", "3 4", "/2"},
         [](HostOptions& o) {
             // Words with a single dash, an empty word, a word with a space and one with a slash
             // all go to the game unchanged and in order.
             o.gameArgs = {"-x", "", "3 4", "/2"};
         }},
        {{"--dump", "1.5:a.txt", "--dump=exit:b.txt", "--screenshot", "0.25:c:/shot.png"},
         [](HostOptions& o) {
             // These options add up when repeated, in order, and accept a value after a space or
             // an equals sign. A missing time stands for \"exit\". Only the first colon separates
             // time from path, so 0.25:c:/shot.png keeps the colon in c:/shot.png.
             o.dumps = {{1.5, "a.txt"}, {std::nullopt, "b.txt"}};
             o.screenshots = {{0.25, "c:/shot.png"}};
         }},
        {{"--until=3"}, [](HostOptions& o) { o.untilSeconds = 3; }},
        {{"--until=1000000000"}, [](HostOptions& o) { o.untilSeconds = 1e9; }},
        {{"--until", "2.5", "7"},
         [](HostOptions& o) {
             // The option takes just the word after it; the 7 that follows is the game's.
             o.untilSeconds = 2.5;
             o.gameArgs = {"7"};
         }},
        {{"--keys", "k.keys", "--record=r.keys", "--trace", "t.txt", "--wav", "w.wav", "--keys",
          "later.keys"},
         [](HostOptions& o) {
             // --keys is given twice and the later path replaces the earlier, unlike --dump, which
             // collects its values.
             o.keysPath = "later.keys";
             o.recordPath = "r.keys";
             o.tracePath = "t.txt";
             o.wavPath = "w.wav";
         }},
        {{"--scale", "16", "--fullscreen", "--integer-scale", "--volume=0", "--nosound"},
         [](HostOptions& o) {
             // 16 is the largest scale accepted and 0 the smallest volume; the next case takes the
             // opposite ends, 1 and 100. The error table tries the values just outside.
             o.scale = 16;
             o.fullscreen = true;
             o.integerScale = true;
             o.volume = 0;
             o.noSound = true;
         }},
        {{"--scale=1", "--volume", "100"},
         [](HostOptions& o) {
             o.scale = 1;
             o.volume = 100;
         }},
        {{"--speed", "0.5"}, [](HostOptions& o) { o.speed = 0.5; }},
        {{"--speed=8", "--speed", "0.25"}, [](HostOptions& o) { o.speed = 0.25; }},
        {{"--speed", "2.75", "--headless"},
         [](HostOptions& o) {
             o.speed = 2.75;  // taken, and then ignored by the headless run
             o.headless = true;
         }},
        {{"--round", "1"}, [](HostOptions& o) { o.startRound = 1; }},
        {{"--stats", "--headless"},
         [](HostOptions& o) {
             o.stats = true;
             o.headless = true;
         }},
        {{"--round=42", "2"},
         [](HostOptions& o) {
             // 42 is the last round accepted, and 43 is refused in the error table.
             o.startRound = 42;
             o.gameArgs = {"2"};
         }},
        {{"--round", "07"}, [](HostOptions& o) { o.startRound = 7; }},
        // A bare -- ends the options: what follows is the game's, even when it looks like one.
        {{"--"}, [](HostOptions&) {}},
        {{"--headless", "3", "--", "--round", "2", "--"},
         [](HostOptions& o) {
             o.headless = true;
             // Only the first bare -- is removed. The second comes after the options have ended
             // and is passed on like the words before it.
             o.gameArgs = {"3", "--round", "2", "--"};
         }},
    };
    for (const auto& c : cases) {
        HostOptions expected;
        c.expect(expected);
        ParseResult result = parseHostOptions(c.args);
        std::string args = testing::PrintToString(c.args);
        // The streamed text is evaluated only when the check fails, so error is dereferenced only
        // when it holds a value.
        EXPECT_FALSE(result.error) << args << ": " << result.error->message;
        EXPECT_EQ(result.options, expected) << args;
        EXPECT_FALSE(result.helpRequested || result.versionRequested) << args;
    }
    EXPECT_EQ(HostOptions{}.volume, 70);
    EXPECT_EQ(HostOptions{}.speed, 1);
    EXPECT_FALSE(HostOptions{}.startRound);  // the recording's round, or the first
}

TEST(HostOptions, BadUsageIsAOneLineErrorWithStatus2) {
    const struct {
        Args args;
        // The middle of the message only; the loop adds the program's name in front and the
        // pointer to --help behind. An unknown option is quoted without its value, so --foo=1 is
        // reported as '--foo'. A word starting with two dashes is not taken as a value, so --keys
        // --headless lacks one, whereas -1 after --until is taken and then refused as a bad value.
        std::string problem;
    } cases[] = {
        {{"--foo"}, "unknown option '--foo'"},
        {{"3", "--foo=1", "--headless"}, "unknown option '--foo'"},
        {{"--Headless"}, "unknown option '--Headless'"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--keys"}, "option '--keys' needs a value: --keys FILE"},
        {{"--keys", "--headless"}, "option '--keys' needs a value: --keys FILE"},
        {{"--until="}, "option '--until' needs a value: --until SECONDS"},
        {{"--dump", ""}, "option '--dump' needs a value: --dump WHEN:FILE"},
        {{"--until", "soon"},
         "bad value 'soon' for '--until': expected seconds up to 1000000000, such as 30 or 2.5"},
        {{"--until", "-1"},
         "bad value '-1' for '--until': expected seconds up to 1000000000, such as 30 or 2.5"},
        // Beyond what the clock's ticks can count (about 1.29e12 seconds), and well short of it.
        {{"--until", "700000000000"},
         "bad value '700000000000' for '--until': expected seconds up to 1000000000, such as 30 "
         "or 2.5"},
        {{"--until", "1000000000.5"},
         "bad value '1000000000.5' for '--until': expected seconds up to 1000000000, such as 30 "
         "or 2.5"},
        {{"--scale", "0"}, "bad value '0' for '--scale': expected a whole number from 1 to 16"},
        {{"--scale=17"}, "bad value '17' for '--scale': expected a whole number from 1 to 16"},
        {{"--scale", "2.0"}, "bad value '2.0' for '--scale': expected a whole number from 1 to 16"},
        {{"--volume", "101"},
         "bad value '101' for '--volume': expected a whole number from 0 to 100"},
        {{"--screenshot", "700000000000:a.png"},
         "bad value '700000000000:a.png' for '--screenshot': expected WHEN:FILE, WHEN seconds up "
         "to 1000000000 or 'exit'"},
        {{"--dump", "a.txt"},
         "bad value 'a.txt' for '--dump': expected WHEN:FILE, WHEN seconds up to 1000000000 or "
         "'exit'"},
        {{"--dump", "1.5:"},
         "bad value '1.5:' for '--dump': expected WHEN:FILE, WHEN seconds up to 1000000000 or "
         "'exit'"},
        {{"--speed", "9"},
         "bad value '9' for '--speed': expected a number from 0.25 to 8, such as 0.5 or 2"},
        {{"--speed=0.2"},
         "bad value '0.2' for '--speed': expected a number from 0.25 to 8, such as 0.5 or 2"},
        {{"--speed", ".5"},
         "bad value '.5' for '--speed': expected a number from 0.25 to 8, such as 0.5 or 2"},
        {{"--speed", "fast"},
         "bad value 'fast' for '--speed': expected a number from 0.25 to 8, such as 0.5 or 2"},
        {{"--speed"}, "option '--speed' needs a value: --speed X"},
        {{"--round"}, "option '--round' needs a value: --round N"},
        {{"--round", "--headless"}, "option '--round' needs a value: --round N"},
        {{"--round", "late"},
         "bad value 'late' for '--round': expected a whole number from 1 to 42"},
        {{"--round", "0"}, "bad value '0' for '--round': expected a whole number from 1 to 42"},
        {{"--round=43"}, "bad value '43' for '--round': expected a whole number from 1 to 42"},
        {{"--round", "-3"}, "bad value '-3' for '--round': expected a whole number from 1 to 42"},
        {{"--screenshot", "end:a.png"},
         "bad value 'end:a.png' for '--screenshot': expected WHEN:FILE, WHEN seconds up to "
         "1000000000 or 'exit'"},
    };
    for (const auto& c : cases) {
        ParseResult result = parseHostOptions(c.args);
        std::string args = testing::PrintToString(c.args);
        // ASSERT rather than EXPECT, because the lines below dereference the error and must not
        // run without one.
        ASSERT_TRUE(result.error) << args;
        EXPECT_EQ(result.error->message, "vortane: " + c.problem + " (see vortane --help)") << args;
        EXPECT_EQ(result.error->exitStatus, 2) << args;
    }
}

TEST(HostOptions, HelpAndVersionAreRequested) {
    EXPECT_TRUE(parseHostOptions(Args{"--help"}).helpRequested);
    ParseResult version = parseHostOptions(Args{"3", "--version"});
    EXPECT_TRUE(version.versionRequested);
    // Asking for the version does not count as asking for help, and the game's words are still
    // collected beside the request.
    EXPECT_FALSE(version.helpRequested);
    EXPECT_EQ(version.options.gameArgs, Args{"3"});
}

// The window keeps its games unless told not to, a headless run only when told to, and a film
// watched never.
TEST(HostOptions, GamesAreKeptByTheWindowByDefaultAndByAHeadlessRunWhenAsked) {
    const struct {
        Args args;
        // Leaving the option out gives true for the window but false for a headless run, so \"not
        // given\" has to remain distinct from both yes and no. With --watch even an explicit
        // --keep-games gives false.
        bool keeps;
    } cases[] = {
        {{}, true},
        {{"--keep-games=no"}, false},
        {{"--headless"}, false},
        {{"--headless", "--keep-games"}, true},
        {{"--watch", "f.rec", "--keep-games"}, false},
    };
    for (const auto& c : cases) {
        const ParseResult parsed = parseHostOptions(c.args);
        EXPECT_FALSE(parsed.error);
        EXPECT_EQ(keepsGames(parsed.options), c.keeps) << ::testing::PrintToString(c.args);
    }
    EXPECT_TRUE(parseHostOptions(Args{"--scores"}).scoresRequested);
    // --verify takes the next word as its path, while --scores is a plain request without a value.
    EXPECT_EQ(parseHostOptions(Args{"--verify", "a.rec"}).verifyPath, "a.rec");
}

// -h is --help wherever --help would be an option; after a bare --, and in any other spelling,
// it is the game's, untouched.
TEST(HostOptions, DashHIsHelpAmongTheOptionsOnly) {
    const struct {
        Args args;
        bool help;
        // Shows where the word went: when -h counts as help it is missing from the game's words,
        // and otherwise it is there exactly as typed.
        Args gameArgs;
    } cases[] = {
        {{"-h"}, true, {}},
        {{"3", "-h", "--headless"}, true, {"3"}},
        {{"--", "-h"}, false, {"-h"}},
        {{"-H"}, false, {"-H"}},
        {{"-help"}, false, {"-help"}},
        {{"-hx"}, false, {"-hx"}},
    };
    for (const auto& c : cases) {
        const ParseResult result = parseHostOptions(c.args);
        const std::string args = testing::PrintToString(c.args);
        EXPECT_FALSE(result.error) << args;
        EXPECT_EQ(result.helpRequested, c.help) << args;
        EXPECT_EQ(result.options.gameArgs, c.gameArgs) << args;
    }
    // With a value attached, -h is an ordinary word for the game. That differs from a known long
    // switch such as --headless=yes, which is an error.
    EXPECT_EQ(parseHostOptions(Args{"-h=yes"}).options.gameArgs, Args{"-h=yes"});
}

TEST(HostOptions, ArgvLeavesOutTheProgramName) {
    char program[] = "vortane";
    char headless[] = "--headless";
    char digit[] = "5";
    // Laid out as main receives it, with the program's name first and a null pointer last. The
    // count of 3 includes the name but not the null, and only \"5\" may reach the game.
    char* argv[] = {program, headless, digit, nullptr};
    ParseResult result = parseHostOptions(3, argv);
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.gameArgs, Args{"5"});
}

}  // namespace
}  // namespace host
