// The program finding, reading and checking its data file, run for real.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

// Starts a copy of the program with the data file absent, in different places, under another case,
// cut short or altered, and checks that it either leaves with status 0 or stops with status 1 and
// an explanation. Program and current directory are separate temporary directories, so each test
// decides which of them holds the file. A test places the file first, then calls one of two
// helpers that run the program and compare the result. The last test starts the built binary
// itself.
const std::string kExplanation =
    "It reads the game's data from the original shareware VORTANE.EXE (60416 bytes),\n"
    "which has to be in the same directory.\n";

struct LoaderScenario : ::testing::Test {
    TemporaryDirectory programDir;
    TemporaryDirectory workDir;
    ProgramCopy copy{programDir.path()};

    ProgramRun run() {
        const auto keys = workDir.path() / "leave.keys";
        writeFile(keys, kLeaveAtTheMenu);
        return runProgram(copy.program, {"--headless", "--keys", keys.string()}, workDir.path());
    }
    void expectFailure(const std::string& message) {
        const ProgramRun r = run();
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.standardOutput, "VORTANE v2: " + message + "\n" + kExplanation);
    }
    void expectSuccess() {
        const ProgramRun r = run();
        EXPECT_EQ(r.exitStatus, 0) << r.standardError;
        EXPECT_EQ(r.standardOutput, "");
    }
};

TEST_F(LoaderScenario, AbsentFileIsNotFound) {
    expectFailure("VORTANE.EXE not found.");
}

TEST_F(LoaderScenario, FoundBesideTheProgramFromAnotherDirectory) {
    writeFile(programDir.path() / "VORTANE.EXE", acceptedLegacyFile());
    expectSuccess();
}

TEST_F(LoaderScenario, FoundInTheCurrentDirectoryAlone) {
    writeFile(workDir.path() / "VORTANE.EXE", acceptedLegacyFile());
    expectSuccess();
}

TEST_F(LoaderScenario, NameMatchesWithoutRegardToCase) {
    writeFile(programDir.path() / "vortane.exe", acceptedLegacyFile());
    expectSuccess();
}

TEST_F(LoaderScenario, ReadOnlyFileOpens) {
    const auto path = programDir.path() / "VORTANE.EXE";
    writeFile(path, acceptedLegacyFile());
    ::chmod(path.c_str(), 0444);
    expectSuccess();
}

TEST_F(LoaderScenario, ShortFileCannotBeRead) {
    // Keeps offsets 0 to 16064, one byte short of 16065, the last offset at which a change is
    // noticed in the block test.
    writeFile(programDir.path() / "VORTANE.EXE", acceptedLegacyFile().substr(0, 16065));
    expectFailure("VORTANE.EXE could not be read.");
}

TEST_F(LoaderScenario, DirectoryOfThatNameIsNotAFile) {
    std::filesystem::create_directory(programDir.path() / "VORTANE.EXE");
    expectFailure("VORTANE.EXE not found.");
}

TEST_F(LoaderScenario, OnlyBytesOfTheBlockAreChecked) {
    // Changes are noticed from offset 11222 to 16065, both included, so the cases sit on each
    // edge, just outside it, in between and on the last byte of the 60416.
    const struct {
        std::size_t offset;
        bool noticed;
    } cases[] = {{11221, false}, {11222, true},  {13000, true},
                 {16065, true},  {16066, false}, {60415, false}};
    for (const auto& c : cases) {
        // A fresh copy each time keeps exactly one byte altered; XOR with a value other than zero
        // is sure to change it.
        std::string bytes = acceptedLegacyFile();
        bytes[c.offset] = static_cast<char>(bytes[c.offset] ^ 0x5A);
        writeFile(programDir.path() / "VORTANE.EXE", bytes);
        SCOPED_TRACE(c.offset);
        if (c.noticed)
            expectFailure("this VORTANE.EXE is not the version v2 was made from.");
        else
            expectSuccess();
    }
}

}  // namespace

namespace {

TEST(BuiltProgram, StartsWithTheDataFileTheBuildPlacedBesideIt) {
    TemporaryDirectory elsewhere;
    writeFile(elsewhere.path() / "leave.keys", kLeaveAtTheMenu);
    // The current directory holds only the key script, so the data file has to come from beside
    // the binary.
    const ProgramRun r = runProgram(
        VORTANE_BINARY, {"--headless", "--keys", (elsewhere.path() / "leave.keys").string()},
        elsewhere.path());
    EXPECT_EQ(r.exitStatus, 0) << r.standardError;
    EXPECT_EQ(r.standardOutput, "");
}

}  // namespace
