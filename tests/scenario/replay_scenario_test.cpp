// A game played from a key script and recorded replays from its recording to the same screen,
// the same sound and the same trace, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>

#include "legacy_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// Into a game from the notice, then steering, firing, the phasor, a pause and a self-destruct,
// keys overlapping as a player's do.
constexpr const char* kPlayedGame =
    "300 down space\n350 up space\n1000 down enter\n1050 up enter\n"
    "2500 down enter\n2550 up enter\n"
    "9000 down right\n9400 down f1\n10500 up right\n11000 down left\n12000 up f1\n"
    "12500 down f2\n12560 up f2\n13000 up left\n"
    "14000 down space\n14100 up space\n15000 down f1\n15100 up f1\n"
    "17000 down backspace\n17050 up backspace\n"
    "24000 down f1\n26000 up f1\n27000 down esc\n27050 up esc\n";

struct Outputs {
    int exitStatus;
    std::string dump, trace, wav, recording;
};

Outputs play(const fs::path& program, const fs::path& dir, const std::string& keys,
             const std::string& name) {
    const fs::path base = dir / name;
    writeFile(base.string() + ".keys", keys);
    const ProgramRun r =
        runProgram(program,
                   {"--headless", "--until", "32", "--keys", base.string() + ".keys", "--record",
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

}  // namespace
