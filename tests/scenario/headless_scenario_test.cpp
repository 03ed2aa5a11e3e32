// The headless contract: host options, key scripts, dumps, traces, records and time limits.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

// The fixture gives each test its own directory and program copy. `dir` must stay declared before
// `copy`, because members are built in declaration order and `copy` is initialised from
// `dir.path()`. SetUp then adds the data file, before the test body runs.
struct HeadlessScenario : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    void SetUp() override { writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile()); }
    ProgramRun run(std::vector<std::string> args) {
        return runProgram(copy.program, args, dir.path());
    }
    std::filesystem::path at(const std::string& name) const { return dir.path() / name; }
};

TEST_F(HeadlessScenario, UnknownOptionNamesItAndPointsToHelp) {
    const ProgramRun r = run({"--headless", "--frobnicate"});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.standardError.find("--frobnicate"), std::string::npos);
    EXPECT_NE(r.standardError.find("--help"), std::string::npos);
    // Exactly one newline means the whole complaint, with its pointer to help, is a single
    // finished line.
    EXPECT_EQ(std::count(r.standardError.begin(), r.standardError.end(), '\n'), 1);
}

// A binding to a host action is taken as the program's own option; a bad one is told with the
// forms a binding takes and the actions' names, as one usage line.
TEST_F(HeadlessScenario, BindingsToHostActionsAreTakenAndBadOnesTold) {
    writeFile(at("leave.keys"), kLeaveAtTheMenu);
    // Both spellings of the option are covered: the value as a separate argument and joined with
    // '='. The key and the action are parted once by a colon and once by a space. The script
    // leaves at the menu, so the run ends by itself with status 0.
    const ProgramRun good =
        run({"--headless", "--bind", "f8:rewind", "--bind=pad-leftshoulder rewind", "--keys",
             at("leave.keys").string()});
    EXPECT_EQ(good.exitStatus, 0) << good.standardError;
    EXPECT_EQ(good.standardError, "");

    // The bad bindings include an unknown action, an unknown key and a pair with its two sides
    // swapped.
    for (const std::string binding : {"f8:nonsense", "nokey:rewind", "f12:save", "rewind:f8"}) {
        const ProgramRun r = run({"--headless", "--bind", binding});
        EXPECT_EQ(r.exitStatus, 2) << binding;
        // rfind from position 0 can match only at the very start, so this is a prefix test; the
        // rest of the line, with the action names, is checked below.
        EXPECT_EQ(r.standardError.rfind("vortane: bad value '" + binding +
                                            "' for '--bind': expected KEY:PCKEY or KEY:ACTION, ",
                                        0),
                  0u)
            << r.standardError;
        for (const char* name : {"rewind", "fast-forward", "film-pause", "film-faster"})
            EXPECT_NE(r.standardError.find(name), std::string::npos) << binding << ": " << name;
        EXPECT_EQ(std::count(r.standardError.begin(), r.standardError.end(), '\n'), 1) << binding;
        EXPECT_EQ(r.standardOutput, "") << binding;
    }
}

TEST_F(HeadlessScenario, HelpAndVersion) {
    const ProgramRun help = run({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* word : {"--headless", "--keys", "--record", "--until", "--dump",
                             "--screenshot", "--trace", "--wav"})
        EXPECT_NE(help.standardOutput.find(word), std::string::npos) << word;
    const ProgramRun version = run({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // The version is written out here and the whole output compared, so this line has to change
    // with the program's version. The recording test uses VORTANE_VERSION instead.
    EXPECT_EQ(version.standardOutput, "vortane 2.0.0\n");
}

TEST_F(HeadlessScenario, MalformedKeyScriptStopsTheRunWithItsLine) {
    writeFile(at("keys.txt"), "# a script\n100 down enter\n\n200 sideways enter\n");
    const ProgramRun r = run({"--headless", "--keys", at("keys.txt").string()});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.standardError.rfind("vortane: " + at("keys.txt").string() + ":4: ", 0), 0u)
        << r.standardError;
    EXPECT_EQ(r.standardOutput, "");
}

TEST_F(HeadlessScenario, UnwritableOutputIsReportedBeforeTheProgramStarts) {
    for (const std::string option : {"--trace", "--dump"}) {
        // A dump target carries its moment before the colon, here "exit", while a trace target is
        // a bare path. Both point into a folder that was never created.
        const std::string target = option == "--dump"
                                       ? "exit:" + dir.path().string() + "/no/such/dump.txt"
                                       : dir.path().string() + "/no/such/trace.txt";
        const ProgramRun r = run({"--headless", option, target});
        EXPECT_EQ(r.exitStatus, 2) << option;
        EXPECT_NE(r.standardError.find("no/such"), std::string::npos) << option;
    }
}

TEST_F(HeadlessScenario, TimeLimitEndsTheRunWith124AfterTheExitDumps) {
    // No key script is given, so only the limit can end this run. The exit dump is still written,
    // stamped with the limit itself: 0.05 becomes "0.050000" seconds.
    const ProgramRun r =
        run({"--headless", "--until", "0.05", "--dump", "exit:" + at("end.txt").string()});
    EXPECT_EQ(r.exitStatus, 124);
    EXPECT_EQ(readFile(at("end.txt")).rfind("time 0.050000\n", 0), 0u);
}

TEST_F(HeadlessScenario, ExitDumpShowsTheCleanTextScreen) {
    writeFile(at("leave.keys"), kLeaveAtTheMenu);
    const ProgramRun r = run({"--headless", "--keys", at("leave.keys").string(), "--dump",
                              "exit:" + at("end.txt").string()});
    EXPECT_EQ(r.exitStatus, 0);
    // The dump is read strictly in order, so a header line added or moved in the format breaks the
    // checks that follow.
    std::istringstream dump(readFile(at("end.txt")));
    std::string line;
    std::getline(dump, line);
    EXPECT_EQ(line.rfind("time ", 0), 0u);
    std::getline(dump, line);
    EXPECT_EQ(line, "crtc rows 25 cols 80 scanlines 8");
    std::getline(dump, line);
    EXPECT_EQ(line, "display on blink on border 0");
    std::getline(dump, line);
    EXPECT_EQ(line, "cursor 0 0 shown");
    std::getline(dump, line);
    EXPECT_EQ(line, "chars");
    std::getline(dump, line);
    EXPECT_EQ(line, std::string(80, ' '));
    // Skips the remaining character rows up to the attributes. If that heading never came, the
    // loop would stop at the end of the input instead of hanging.
    while (std::getline(dump, line) && line != "attrs") {
    }
    std::getline(dump, line);
    // Each cell's attribute is two hex digits, so a row of 80 cells is 160 characters, and the
    // match must cover all of it.
    EXPECT_TRUE(std::regex_match(line, std::regex("(0F){80}"))) << line;
}

TEST_F(HeadlessScenario, TraceShowsPortWritesVectorsKeysAndExit) {
    writeFile(at("keys.txt"), std::string("20 down a\n40 up a\n") + kLeaveAtTheMenu);
    const ProgramRun r =
        run({"--headless", "--keys", at("keys.txt").string(), "--trace", at("trace.txt").string()});
    EXPECT_EQ(r.exitStatus, 0);
    const std::string trace = readFile(at("trace.txt"));
    // The vector line may be the first of the trace, hence the choice of start or newline; the
    // later patterns require a line before theirs.
    EXPECT_TRUE(std::regex_search(trace, std::regex("(^|\n)\\d+ vector 23 0800:0010\n")))
        << trace.substr(0, 400);
    EXPECT_TRUE(std::regex_search(trace, std::regex("\n\\d+ key 30\n")));
    // A release is the press code plus 128: 30 + 128 = 158. Key codes are decimal in the trace,
    // while port values are hexadecimal.
    EXPECT_TRUE(std::regex_search(trace, std::regex("\n\\d+ key 158\n")));
    EXPECT_TRUE(std::regex_search(trace, std::regex("\n\\d+ out 61 [0-9A-F]{2}\n")));
    EXPECT_TRUE(std::regex_search(trace, std::regex("\n\\d+ exit 0\n$")));
}

TEST_F(HeadlessScenario, LoaderFailureChangesNoVector) {
    // SetUp has already written the data file, so it is removed here to make loading fail.
    std::filesystem::remove(at("VORTANE.EXE"));
    const ProgramRun r = run({"--headless", "--trace", at("trace.txt").string()});
    EXPECT_EQ(r.exitStatus, 1);
    const std::string trace = readFile(at("trace.txt"));
    EXPECT_EQ(trace.find("vector"), std::string::npos);
    // This also keeps the check above from passing on an empty trace.
    EXPECT_TRUE(std::regex_search(trace, std::regex("\\d+ exit 1\n$")));
}

TEST_F(HeadlessScenario, RecordedRunReplaysIdentically) {
    // The letter is pressed and released while shift is held, and one time has a fraction, so the
    // recording must keep both order and exact times.
    writeFile(at("keys.txt"), std::string("10 down lshift\n12.5 down a\n30 up a\n31 up lshift\n") +
                                  kLeaveAtTheMenu);
    // A recording is itself accepted as a key script, so the second run is fed the first run's
    // recording. The tag keeps the two runs' files apart.
    auto runWith = [&](const std::string& keys, const std::string& tag) {
        return run({"--headless", "--keys", keys, "--record", at(tag + ".rec").string(), "--trace",
                    at(tag + ".trace").string(), "--dump", "exit:" + at(tag + ".dump").string()});
    };
    EXPECT_EQ(runWith(at("keys.txt").string(), "first").exitStatus, 0);
    EXPECT_EQ(runWith(at("first.rec").string(), "second").exitStatus, 0);
    const std::string record = readFile(at("first.rec"));
    // The run's game and the program's version and data, then the events, then its end; the
    // last release comes after the program has ended, so it is never delivered. The run ends
    // within its first second, before any state check.
    EXPECT_TRUE(record.starts_with("args --round 1\nversion " VORTANE_VERSION "\ndata ")) << record;
    // Three heading lines, seven delivered events and the end line make 11. Four of the events are
    // the shift and letter ones above; a change to the leaving script changes this count.
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 11) << record;
    EXPECT_NE(record.find(" end exit 0\n"), std::string::npos) << record;
    EXPECT_EQ(record, readFile(at("second.rec")));
    EXPECT_EQ(readFile(at("first.trace")), readFile(at("second.trace")));
    EXPECT_EQ(readFile(at("first.dump")), readFile(at("second.dump")));
}

// A headless run goes as fast as it can at any --speed: the option changes nothing it writes.
TEST_F(HeadlessScenario, SpeedChangesNothingAHeadlessRunWrites) {
    writeFile(at("keys.txt"), gameScript({{2300, "f1", 200}, {3500, "esc"}, {4300, "esc"}}));
    // Speed 1 is the baseline, so its files must exist before the comparisons below. Each speed
    // names its own files, such as "at0.25.rec".
    for (const char* speed : {"1", "0.25", "8"}) {
        const std::string tag = std::string("at") + speed;
        const ProgramRun r =
            run({"--headless", "--speed", speed, "--keys", at("keys.txt").string(), "--record",
                 at(tag + ".rec").string(), "--wav", at(tag + ".wav").string()});
        EXPECT_EQ(r.exitStatus, 0) << speed << ": " << r.standardError;
    }
    for (const char* speed : {"0.25", "8"}) {
        const std::string tag = std::string("at") + speed;
        EXPECT_EQ(readFile(at(tag + ".rec")), readFile(at("at1.rec"))) << speed;
        // The sound is compared byte for byte, so a speed that altered pitch, length or timing
        // would show here even if the recorded events agreed.
        EXPECT_EQ(readFile(at(tag + ".wav")), readFile(at("at1.wav"))) << speed;
    }
}

}  // namespace
