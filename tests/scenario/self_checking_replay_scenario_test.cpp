// A recording checks itself: it heads with the run's round and game arguments and holds the
// state of the machine at each whole virtual second, and a replay that comes to a different state
// stops there, naming the second and the part, with exit status 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string& kPlayedGame = kSteeringAndFiringGame;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool isCheck(const std::string& line) {
    return line.find(" check ") != std::string::npos;
}

// `TIME check [xxh64] IMAGE DISPLAY SOUND`: the first hex digit of hash `part` (0 to 2), changed.
void changeHash(std::string& check, std::size_t part) {
    std::size_t at = check.size();
    for (std::size_t fromEnd = 3 - part; fromEnd > 0; --fromEnd) at = check.rfind(' ', at - 1);
    char& digit = check[at + 1];
    digit = digit == '0' ? '1' : '0';
}

struct Outcome {
    int exitStatus;
    std::string standardError, dump, recording;
};

struct SelfCheckingReplay : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    SelfCheckingReplay() { writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile()); }

    // Plays `keys` for 16 virtual seconds with `extra` options and arguments, recording.
    Outcome play(const std::string& keys, const std::string& name,
                 const std::vector<std::string>& extra = {}) {
        const std::string base = (dir.path() / name).string();
        writeFile(base + ".keys", keys);
        std::vector<std::string> args = {"--headless",  "--until",      "16",
                                         "--keys",      base + ".keys", "--record",
                                         base + ".rec", "--dump",       "exit:" + base + ".dump"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun r = runProgram(copy.program, args, dir.path());
        return {r.exitStatus, r.standardError, readFile(base + ".dump"), readFile(base + ".rec")};
    }
};

TEST_F(SelfCheckingReplay, ARecordingHoldsItsGameAndEachSecondAndReplaysClean) {
    const Outcome played = play(kPlayedGame, "played");
    ASSERT_EQ(played.exitStatus, 124) << played.standardError;
    const std::vector<std::string> lines = linesOf(played.recording);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "args --round 1");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isCheck), 16);
    EXPECT_NE(played.recording.find("\n16000 check "), std::string::npos);

    const Outcome replayed = play(played.recording, "replayed");
    EXPECT_EQ(replayed.exitStatus, 124);
    EXPECT_EQ(replayed.standardError, "");
    EXPECT_EQ(replayed.recording, played.recording);
    EXPECT_EQ(replayed.dump, played.dump);
}

TEST_F(SelfCheckingReplay, AKeyAtAnotherTimeStopsTheReplayAtTheFirstSecondAfterIt) {
    const Outcome played = play(kPlayedGame, "played");
    ASSERT_EQ(played.exitStatus, 124);
    std::vector<std::string> lines = linesOf(played.recording);
    auto fire = std::ranges::find(lines, "9400.000000 down f1");
    ASSERT_NE(fire, lines.end());
    *fire = "9700 down f1";  // still before the check at 10000

    const Outcome replayed = play(joined(lines), "edited");
    EXPECT_EQ(replayed.exitStatus, 3);
    EXPECT_TRUE(replayed.standardError.starts_with("vortane: replay differs at second 10: image"))
        << replayed.standardError;
    EXPECT_EQ(std::ranges::count(replayed.standardError, '\n'), 1);
    EXPECT_TRUE(replayed.dump.starts_with("time 10.000000\n"));  // it stopped there
}

TEST_F(SelfCheckingReplay, AnEditedHashNamesItsSecondAndPart) {
    const Outcome played = play(kPlayedGame, "played");
    ASSERT_EQ(played.exitStatus, 124);
    const char* const parts[] = {"image", "display", "sound"};
    for (std::size_t part = 0; part < 3; ++part) {
        std::vector<std::string> lines = linesOf(played.recording);
        auto check = std::ranges::find_if(
            lines, [](const std::string& line) { return line.starts_with("7000 check "); });
        ASSERT_NE(check, lines.end());
        changeHash(*check, part);

        const Outcome replayed = play(joined(lines), "edited");
        EXPECT_EQ(replayed.exitStatus, 3) << parts[part];
        EXPECT_EQ(replayed.standardError,
                  "vortane: replay differs at second 7: " + std::string(parts[part]) + "\n");
        EXPECT_TRUE(replayed.dump.starts_with("time 7.000000\n")) << parts[part];
    }
}

// Made by the program before its checks were XXH64, with the build's data file: its checks are
// FNV-1a hashes, which its replay makes again to compare, and an edited one is still caught.
TEST_F(SelfCheckingReplay, ARecordingOfTheFirstHashesStillReplaysAndChecks) {
    const std::string recorded =
        readFile(fs::path(VORTANE_SOURCE_DIR) / "tests/scenario/golden/recording_before_xxh64.rec");
    ASSERT_EQ(recorded.find("xxh64"), std::string::npos);
    ASSERT_NE(recorded.find("\n7000 check "), std::string::npos);
    const Outcome replayed = play(recorded, "first");
    EXPECT_EQ(replayed.exitStatus, 124) << replayed.standardError;
    EXPECT_EQ(replayed.standardError, "");
    // Its own record holds the same events, checked in XXH64.
    std::vector<std::string> before = linesOf(recorded), after = linesOf(replayed.recording);
    EXPECT_EQ(std::ranges::count_if(after,
                                    [](const std::string& line) {
                                        return line.find(" check xxh64 ") != std::string::npos;
                                    }),
              16);
    std::erase_if(before, isCheck);
    std::erase_if(after, isCheck);
    // and names the program it was made with, which the first recordings did not.
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[1], "version " VORTANE_VERSION);
    EXPECT_TRUE(after[2].starts_with("data ")) << after[2];
    after.erase(after.begin() + 1, after.begin() + 3);
    EXPECT_EQ(after, before);

    std::vector<std::string> lines = linesOf(recorded);
    auto check = std::ranges::find_if(
        lines, [](const std::string& line) { return line.starts_with("7000 check "); });
    ASSERT_NE(check, lines.end());
    changeHash(*check, 0);
    const Outcome edited = play(joined(lines), "first-edited");
    EXPECT_EQ(edited.exitStatus, 3);
    EXPECT_EQ(edited.standardError, "vortane: replay differs at second 7: image\n");
}

TEST_F(SelfCheckingReplay, AnOldRecordingWithoutHashesOrGameStillReplays) {
    const Outcome played = play(kPlayedGame, "played");
    ASSERT_EQ(played.exitStatus, 124);
    std::vector<std::string> lines = linesOf(played.recording);
    std::erase_if(
        lines, [](const std::string& line) { return isCheck(line) || line.starts_with("args "); });
    const Outcome replayed = play(joined(lines), "old");
    EXPECT_EQ(replayed.exitStatus, 124);
    EXPECT_EQ(replayed.standardError, "");
    EXPECT_EQ(replayed.dump, played.dump);
    EXPECT_EQ(replayed.recording, played.recording);  // recorded again, in full
}

TEST_F(SelfCheckingReplay, ARecordingReplaysItsRoundAndArgumentsUnlessTheCommandLineSaysOtherwise) {
    const Outcome played = play(kPlayedGame, "played", {"--round", "4", "3"});
    ASSERT_EQ(played.exitStatus, 124);
    ASSERT_TRUE(played.recording.starts_with("args --round 4 3\n"));
    const Outcome plain = play(kPlayedGame, "plain");
    ASSERT_NE(plain.dump, played.dump);  // the round and the digit show

    const Outcome replayed = play(played.recording, "replayed");
    EXPECT_EQ(replayed.exitStatus, 124) << replayed.standardError;
    EXPECT_EQ(replayed.dump, played.dump);

    // The command line's own --round and game arguments win; the recording's checks then tell
    // that the run differs.
    const Outcome overruled = play(played.recording, "overruled", {"--round", "1", "x"});
    EXPECT_EQ(overruled.exitStatus, 3);
    EXPECT_TRUE(overruled.recording.starts_with("args --round 1 x\n"));
    std::vector<std::string> lines = linesOf(played.recording);
    std::erase_if(lines, isCheck);
    const Outcome unchecked = play(joined(lines), "unchecked", {"--round", "1"});
    EXPECT_EQ(unchecked.exitStatus, 124);
    const Outcome direct = play(kPlayedGame, "direct", {"--round", "1", "3"});
    EXPECT_EQ(unchecked.dump, direct.dump);
}

// A recording says where and how its run ended. A replay without --until runs to that end,
// checking every second on the way (not only those up to a minute after the last key), and
// says so when it gets there; one whose program ends elsewhere differs at the end.
TEST_F(SelfCheckingReplay, WithoutUntilAReplayRunsToItsRecordingsEndAndChecksEverySecond) {
    const fs::path keys = dir.path() / "game.keys", record = dir.path() / "long.rec";
    writeFile(keys, kPlayedGame);
    const ProgramRun played = runProgram(
        copy.program,
        {"--headless", "--until", "75", "--keys", keys.string(), "--record", record.string()},
        dir.path());
    ASSERT_EQ(played.exitStatus, 124) << played.standardError;
    const std::vector<std::string> lines = linesOf(readFile(record));
    EXPECT_TRUE(lines.back().ends_with(" end limit")) << lines.back();
    auto replay = [&](const std::vector<std::string>& recording) {
        writeFile(dir.path() / "replay.rec", joined(recording));
        return runProgram(copy.program,
                          {"--headless", "--keys", (dir.path() / "replay.rec").string()},
                          dir.path());
    };
    const ProgramRun clean = replay(lines);
    EXPECT_EQ(clean.exitStatus, 0);
    EXPECT_EQ(clean.standardError,
              "vortane: replay ended where its recording ended, at second 75\n");

    std::vector<std::string> late = lines;  // a check long after the last key
    auto check = std::ranges::find_if(
        late, [](const std::string& line) { return line.starts_with("72000 check "); });
    ASSERT_NE(check, late.end());
    changeHash(*check, 0);
    const ProgramRun edited = replay(late);
    EXPECT_EQ(edited.exitStatus, 3);
    EXPECT_EQ(edited.standardError, "vortane: replay differs at second 72: image\n");

    // A run whose program ended by itself: the replay's must end at the same moment.
    writeFile(keys, kLeaveAtTheMenu);
    const ProgramRun left = runProgram(
        copy.program, {"--headless", "--keys", keys.string(), "--record", record.string()},
        dir.path());
    ASSERT_EQ(left.exitStatus, 0) << left.standardError;
    std::vector<std::string> exited = linesOf(readFile(record));
    ASSERT_TRUE(exited.back().ends_with(" end exit 0")) << exited.back();
    EXPECT_EQ(replay(exited).exitStatus, 0);
    exited.back() = "900000 end exit 0";
    const ProgramRun later = replay(exited);
    EXPECT_EQ(later.exitStatus, 3);
    EXPECT_TRUE(later.standardError.starts_with(
        "vortane: replay differs at its end: the recording ended at second 900, exit 0, the "
        "replay at second "))
        << later.standardError;
}

}  // namespace
