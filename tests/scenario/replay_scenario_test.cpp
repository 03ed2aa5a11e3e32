// A game played from a key script and recorded replays from its recording to the same screen,
// the same sound and the same trace, bit for bit; and a run depends on its keys alone, not on
// how often or beside what it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <random>
#include <sstream>
#include <vector>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// The steering and firing game, then a pause and a self-destruct.
const std::string kPlayedGame = kSteeringAndFiringGame +
                                "14000 down space\n14100 up space\n15000 down f1\n15100 up f1\n"
                                "17000 down backspace\n17050 up backspace\n"
                                "24000 down f1\n26000 up f1\n27000 down esc\n27050 up esc\n";

struct Outputs {
    int exitStatus;
    std::string dump, trace, wav, recording;
    bool operator==(const Outputs&) const = default;
};

Outputs play(const fs::path& program, const fs::path& dir, const std::string& keys,
             const std::string& name, const std::string& until = "32") {
    const fs::path base = dir / name;
    writeFile(base.string() + ".keys", keys);
    const ProgramRun r =
        runProgram(program,
                   {"--headless", "--until", until, "--keys", base.string() + ".keys", "--record",
                    base.string() + ".rec", "--trace", base.string() + ".trace", "--wav",
                    base.string() + ".wav", "--dump", "exit:" + base.string() + ".dump"},
                   dir);
    EXPECT_EQ(r.standardError, "") << name;
    return {r.exitStatus, readFile(base.string() + ".dump"), readFile(base.string() + ".trace"),
            readFile(base.string() + ".wav"), readFile(base.string() + ".rec")};
}

TEST(ReplayScenario, ARecordedGameReplaysToTheSameScreenSoundAndTrace) {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());

    const Outputs played = play(copy.program, dir.path(), kPlayedGame, "played");
    ASSERT_EQ(played.exitStatus, 124);
    // The game was on: its trace holds the key latch's vector and a run of tones.
    EXPECT_GT(std::count(played.trace.begin(), played.trace.end(), '\n'), 1000);

    const Outputs replayed = play(copy.program, dir.path(), played.recording, "replayed");
    EXPECT_EQ(replayed.exitStatus, played.exitStatus);
    EXPECT_EQ(replayed.recording, played.recording);
    EXPECT_EQ(replayed.dump, played.dump);
    EXPECT_TRUE(replayed.trace == played.trace) << "the traces differ";
    EXPECT_TRUE(replayed.wav == played.wav) << "the sounds differ";
}

// A game of random keys from a seed: the keys of play, pressed and held for random times.
std::string randomGame(unsigned seed) {
    static const char* const kKeys[] = {"left", "right", "up", "down", "f1",   "f1",
                                        "f2",   "space", "f9", "f10",  "left", "right"};
    std::mt19937 random(seed);
    std::vector<KeyPress> presses;
    for (double at = 2600; at < 11000;) {
        at += std::uniform_int_distribution<int>(20, 600)(random);
        const char* key = kKeys[std::uniform_int_distribution<std::size_t>(0, 11)(random)];
        presses.push_back({at, key, double(std::uniform_int_distribution<int>(5, 900)(random))});
    }
    // Now and then the ship is given up, as a player does when cornered.
    if (seed % 3 == 0) presses.push_back({7000, "backspace"});
    return gameScript(presses);
}

struct RunCopy {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    RunCopy() { writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile()); }
    Outputs play(const std::string& keys, const std::string& name) {
        return ::play(copy.program, dir.path(), keys, name, "12");
    }
};

TEST(ReplayScenario, RandomGamesReplayFromTheirRecordings) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        RunCopy run;
        const Outputs played = run.play(randomGame(seed), "played");
        ASSERT_EQ(played.exitStatus, 124) << seed;
        const Outputs replayed = run.play(played.recording, "replayed");
        EXPECT_TRUE(replayed == played) << "seed " << seed << " replays differently";
    }
}

// The same keys give the same run alone and with three more runs of the program beside it.
TEST(ReplayScenario, ARunIsTheSameAloneAndBesideOthers) {
    const std::string keys = randomGame(11);
    RunCopy alone;
    const Outputs first = alone.play(keys, "alone");
    ASSERT_EQ(first.exitStatus, 124);

    std::vector<RunCopy> copies(4);
    std::vector<std::future<Outputs>> beside;
    for (RunCopy& copy : copies)
        beside.push_back(std::async(std::launch::async, [&] { return copy.play(keys, "beside"); }));
    for (std::future<Outputs>& run : beside) EXPECT_TRUE(run.get() == first);
}

}  // namespace
