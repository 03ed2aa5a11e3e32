// Inputs that are not plain files, or that are unreasonably large, run for real: each run must
// end promptly with a message instead of waiting for a writer or reading for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

// Runs a copy of the program on data files and key scripts that are pipes, devices, directories,
// unreadable or oversized, and checks its exit status and messages. The fixture keeps the program
// and the current directory in separate temporary directories and starts every run under a time
// limit, which turns a hang into a failed check. A bad data file must end with status 1 and this
// text on standard output, a bad key script with status 2 and a message on standard error.
const std::string kUnreadable =
    "VORTANE v2: VORTANE.EXE could not be read.\n"
    "It reads the game's data from the original shareware VORTANE.EXE (60416 bytes),\n"
    "which has to be in the same directory.\n";

// A run that would hang is killed after this many seconds, so that it fails instead of
// blocking the suite.
constexpr const char* kTimeLimit_s = "20";
// The status timeout gives after it has sent SIGKILL: 128 + 9 = 137.
constexpr int kKilled = 128 + 9;

struct InputsScenario : ::testing::Test {
    TemporaryDirectory programDir;
    TemporaryDirectory workDir;
    ProgramCopy copy{programDir.path()};

    ProgramRun run(std::vector<std::string> args) {
        // Everything up to the program's path belongs to timeout, which passes on the program's
        // own status when it ends in time.
        args.insert(args.begin(), {"-s", "KILL", kTimeLimit_s, copy.program.string()});
        const ProgramRun r = runProgram("/usr/bin/timeout", args, workDir.path());
        EXPECT_NE(r.exitStatus, kKilled) << "the run did not end by itself";
        return r;
    }
    ProgramRun runLeavingAtTheMenu() {
        const auto keys = workDir.path() / "leave.keys";
        writeFile(keys, kLeaveAtTheMenu);
        return run({"--headless", "--keys", keys.string()});
    }
    std::filesystem::path fifo(const std::filesystem::path& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
};

TEST_F(InputsScenario, DataFileThatIsNoRegularFileIsUnreadableWithTheReason) {
    const auto beside = programDir.path() / "VORTANE.EXE";
    const auto make = std::vector<std::function<void()>>{
        [&] { fifo(beside); },
        [&] { std::filesystem::create_symlink("/dev/zero", beside); },
    };
    for (const auto& makeIt : make) {
        // Both cases use the same path, so the earlier file has to go; on the first pass nothing
        // is there, which remove does not treat as an error. Removing the symlink leaves /dev/zero
        // alone.
        std::filesystem::remove(beside);
        makeIt();
        const ProgramRun r = runLeavingAtTheMenu();
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.standardOutput, kUnreadable);
        // The reason first; the hint at how the data file is found follows it.
        EXPECT_EQ(
            r.standardError.rfind("vortane: " + beside.string() + ": not a regular file\n", 0), 0u)
            << r.standardError;
    }
}

TEST_F(InputsScenario, DataFileWithoutReadPermissionIsUnreadableWithTheReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of any permission";
    const auto beside = programDir.path() / "VORTANE.EXE";
    writeFile(beside, acceptedLegacyFile());
    ::chmod(beside.c_str(), 0);
    const ProgramRun r = runLeavingAtTheMenu();
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.standardOutput, kUnreadable);
    EXPECT_NE(r.standardError.find(beside.string() + ": Permission denied"), std::string::npos)
        << r.standardError;
}

TEST_F(InputsScenario, KeyScriptThatIsNoRegularFileIsAUsageError) {
    writeFile(programDir.path() / "VORTANE.EXE", acceptedLegacyFile());
    const std::string pipe = fifo(workDir.path() / "keys.fifo").string();
    // With no writer, a plain open of the pipe for reading would block, and /dev/zero never
    // reaches an end.
    for (const std::string& path : {pipe, std::string("/dev/zero"), workDir.path().string()}) {
        const ProgramRun r = run({"--headless", "--keys", path});
        EXPECT_EQ(r.exitStatus, 2) << path;
        EXPECT_EQ(r.standardError, "vortane: " + path + ": not a regular file\n");
        EXPECT_EQ(r.standardOutput, "");
    }
}

TEST_F(InputsScenario, KeyScriptTooLargeToBeOneIsAUsageError) {
    writeFile(programDir.path() / "VORTANE.EXE", acceptedLegacyFile());
    const auto keys = workDir.path() / "huge.keys";
    {
        // The inner scope closes the stream, so the file is complete before the program reads it.
        std::ofstream out(keys, std::ios::binary);
        // Each line is 2 + 1048576 + 1 = 1048579 bytes, so twenty of them make 20971580, about 20
        // MiB.
        const std::string comment = "# " + std::string(1 << 20, 'x') + "\n";
        for (int i = 0; i < 20; ++i) out << comment;
    }
    const ProgramRun r = run({"--headless", "--keys", keys.string()});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.standardError.find(keys.string() + ": larger than"), std::string::npos)
        << r.standardError;
}

}  // namespace
