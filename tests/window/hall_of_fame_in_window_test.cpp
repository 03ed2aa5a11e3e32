// The hall of fame from the program's own window on a virtual display: a game played there to
// its end (Esc) is kept in the games folder, and --scores then lists it, proved, as played
// straight; a film of it plays with --watch best.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"
#include "program_window_test.h"
#include "xvfb_display.h"

namespace {

namespace fs = std::filesystem;

struct HallOfFameInWindow : ProgramWindowTest {
    // The program in its window with `arguments`, closed `open_s` seconds after it shows.
    ProgramRun windowed(std::vector<std::string> arguments, double open_s) {
        arguments.insert(arguments.begin(),
                         {"--preserve-status", "60", copy.program.string(), "--nosound"});
        auto run = std::async(std::launch::async, [&] {
            return runProgram("/usr/bin/timeout", arguments, dir.path());
        });
        const auto window = display.findWindow("Vortane v2");
        if (window) {
            std::this_thread::sleep_for(std::chrono::duration<double>(open_s));
            display.closeWindow(*window);
        } else {
            ADD_FAILURE() << "no window";
        }
        return run.get();
    }
};

TEST_F(HallOfFameInWindow, AGameEndedInTheWindowIsKeptAndListedAsPlayedStraight) {
    // Firing in round 1 for a score, then Esc ends the game at 9 s.
    writeFile(dir.path() / "game.keys", gameScript({{5600, "f1", 1700}, {9000, "esc"}}));
    const ProgramRun played = windowed({"--keys", "game.keys"}, 11);
    ASSERT_EQ(played.exitStatus, 0) << played.standardError;
    ASSERT_NE(played.standardError.find("vortane: game kept as "), std::string::npos)
        << played.standardError;

    const ProgramRun scores = runProgram(copy.program, {"--scores"}, dir.path());
    EXPECT_EQ(scores.exitStatus, 0) << scores.standardError;
    EXPECT_NE(scores.standardOutput.find("straight"), std::string::npos) << scores.standardOutput;
    EXPECT_EQ(scores.standardOutput.find("not straight"), std::string::npos)
        << scores.standardOutput;

    const ProgramRun watched = windowed({"--watch", "best"}, 2);
    EXPECT_EQ(watched.exitStatus, 0) << watched.standardError;
}

}  // namespace
