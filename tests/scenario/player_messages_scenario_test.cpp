// What a player is told on the command line about the data file, and the command line's `--`.
#include <gtest/gtest.h>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

// Checks what the program prints about a missing, wrong or accepted data file, and how arguments
// after a bare -- reach the game and its key record. One temporary directory serves as both the
// program's and the current one, so files written through at() are found by name in either role.
// The helper writes a key script that leaves at the menu, which lets a run end by itself.
struct PlayerMessages : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    std::filesystem::path at(const std::string& name) const { return dir.path() / name; }
    ProgramRun run(std::vector<std::string> args) {
        return runProgram(copy.program, args, dir.path());
    }
    ProgramRun leaveAtTheMenu(std::vector<std::string> args = {}) {
        writeFile(at("leave.keys"), kLeaveAtTheMenu);
        // These go in front because anything after a -- in args would be handed to the game.
        args.insert(args.begin(), {"--headless", "--keys", at("leave.keys").string()});
        return run(args);
    }
};

TEST_F(PlayerMessages, MissingOrWrongDataFileAddsAHintOnStandardErrorAlone) {
    const ProgramRun missing = leaveAtTheMenu();
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.standardOutput,
              "VORTANE v2: VORTANE.EXE not found.\n"
              "It reads the game's data from the original shareware VORTANE.EXE (60416 bytes),\n"
              "which has to be in the same directory.\n");
    for (const std::string& part :
         {"vortane: the data file VORTANE.EXE is looked for in " + dir.path().string(),
          std::string("current directory"), std::string("data/standin/"),
          std::string("-DVORTANE_ORIGINAL")})
        EXPECT_NE(missing.standardError.find(part), std::string::npos) << missing.standardError;

    std::string wrong = acceptedLegacyFile();
    // Offset 11222 is inside the part of the file that is checked, so one flipped bit is enough to
    // have it refused.
    wrong[11222] = static_cast<char>(wrong[11222] ^ 1);
    writeFile(at("VORTANE.EXE"), wrong);
    EXPECT_NE(leaveAtTheMenu().standardError.find("data/standin/"), std::string::npos);

    writeFile(at("vortane.exe"), acceptedLegacyFile());
    std::filesystem::remove(at("VORTANE.EXE"));
    // The hint must disappear once an accepted file is found, here under its lower-case name.
    const ProgramRun accepted = leaveAtTheMenu();
    EXPECT_EQ(accepted.exitStatus, 0);
    EXPECT_EQ(accepted.standardError.find("data/standin/"), std::string::npos);
}

TEST_F(PlayerMessages, ABareDoubleDashHandsTheRestToTheGame) {
    writeFile(at("VORTANE.EXE"), acceptedLegacyFile());
    const ProgramRun r = leaveAtTheMenu(
        {"--record", at("r.keys").string(), "3", "--", "--round", "--no-such-option"});
    EXPECT_EQ(r.exitStatus, 0) << r.standardError;
    // The 3 given before the -- stands behind it in the record, while --round 1 appears in front
    // though the command line did not ask for it.
    const std::string record = readFile(at("r.keys"));
    // They stay the game's in the record, after a -- of their own, and its replay plays them.
    EXPECT_EQ(record.rfind("args --round 1 -- 3 --round --no-such-option\n", 0), 0u) << record;
    const ProgramRun replayed = run({"--headless", "--keys", at("r.keys").string()});
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.standardError;
    EXPECT_EQ(replayed.standardError, "");
}

}  // namespace
