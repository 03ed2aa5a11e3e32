// Time travel in the program's own window on a virtual display, its host keys typed with
// xdotool: a film sought to a moment shows what a headless run shows there, a save made in the
// window loads in the window and headless into the state it was saved in, and a game with a
// rewind replays headless to the same end. The host's keys never reach the recording.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "framed_shot.h"
#include "key_scripts.h"
#include "legacy_file.h"
#include "png_file.h"
#include "program_run.h"
#include "program_window_test.h"
#include "xvfb_display.h"

namespace {

namespace fs = std::filesystem;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Into a game, then steering and firing for the rest of the script's 30 s.
std::string playingScript() {
    std::vector<KeyPress> presses;
    const char* keys[] = {"left", "f1", "right", "f1", "f2"};
    for (int i = 0; i < 80; ++i) presses.push_back({3000.0 + i * 350, keys[i % 5], 200});
    return gameScript(presses);
}

struct TimeTravelInWindow : ProgramWindowTest {
    fs::path saves = dir.path() / "data" / "vortane" / "saves";

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (IsSkipped()) return;
        if (display.xdotool("version") != 0) GTEST_SKIP() << "xdotool is not available";
        writeFile(dir.path() / "play.keys", playingScript());
    }

    ProgramRun headless(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--headless");
        return runProgram(copy.program, arguments, dir.path());
    }

    // The program in its window with `arguments`; `typing` gets the window once it is focused.
    ProgramRun windowed(std::vector<std::string> arguments,
                        const std::function<void(unsigned long)>& typing) {
        arguments.insert(arguments.begin(),
                         {"--preserve-status", "60", copy.program.string(), "--nosound"});
        auto run = std::async(std::launch::async, [&] {
            return runProgram("/usr/bin/timeout", arguments, dir.path());
        });
        const auto window = display.findWindow("Vortane v2");
        if (window && display.xdotool("windowfocus --sync " + std::to_string(*window)) == 0)
            typing(*window);
        else
            ADD_FAILURE() << "no window";
        return run.get();
    }

    void key(const std::string& name) { ASSERT_EQ(display.xdotool("key " + name), 0); }
};

// Every F3 to F7 key's name in a recording's lines: none of them reach the PC.
bool holdsHostKeys(const std::string& record) {
    for (const char* name : {" f3\n", " f4\n", " f5\n", " f6\n", " f7\n"})
        if (record.find(name) != std::string::npos) return true;
    return false;
}

// Watched with the film at its end and 10 s back from there, F12 saves what a headless run's
// screenshot shows at that moment: the game's picture alone, without the position bar.
TEST_F(TimeTravelInWindow, AFilmSoughtToAMomentShowsTheHeadlessPictureThere) {
    const fs::path record = dir.path() / "game.rec";
    ASSERT_EQ(
        headless({"--keys", "play.keys", "--until", "25", "--record", record.string()}).exitStatus,
        124);
    const fs::path shots = dir.path() / "shots";
    fs::create_directories(shots);
    const ProgramRun watched =
        windowed({"--watch", record.string(), "--screenshot-folder", shots.string()},
                 [&](unsigned long window) {
                     key("End");
                     pause(1);
                     key("F12");
                     pause(1);
                     key("Left");
                     pause(1.5);
                     key("F12");
                     pause(1);
                     display.closeWindow(window);
                 });
    EXPECT_EQ(watched.exitStatus, 0) << watched.standardError;
    std::vector<fs::path> taken;
    for (const auto& entry : fs::directory_iterator(shots)) taken.push_back(entry.path());
    std::ranges::sort(taken);
    ASSERT_EQ(taken.size(), 2u) << watched.standardError;

    const ProgramRun expected = headless({"--keys", record.string(), "--screenshot",
                                          "25:" + (dir.path() / "25.png").string(), "--screenshot",
                                          "15:" + (dir.path() / "15.png").string()});
    ASSERT_EQ(expected.exitStatus, 0) << expected.standardError;
    for (const auto& [shot, moment] : {std::pair{taken[0], "25"}, std::pair{taken[1], "15"}}) {
        SCOPED_TRACE(std::string("second ") + moment);
        const pc::Picture shown = readPngFile(shot);
        const pc::Picture there = readPngFile(dir.path() / (std::string(moment) + ".png"));
        EXPECT_EQ(shown.width, kShotWidth);
        EXPECT_TRUE(pictureInShot(shown).dots == there.dots);
    }
}

// F4 saves to slot 1 while the game plays; the save loads headless and in the window into the
// state it was saved in (a load that came to another state says so), and what the window played
// on from it replays headless.
TEST_F(TimeTravelInWindow, ASaveMadeInTheWindowLoadsIntoItsStateHeadlessAndInTheWindow) {
    const ProgramRun played =
        windowed({"--keys", "play.keys", "--until", "30"}, [&](unsigned long window) {
            pause(4);
            key("F4");
            pause(1);
            display.closeWindow(window);
        });
    ASSERT_EQ(played.exitStatus, 0) << played.standardError;
    const fs::path save = saves / "slot-1.rec";
    ASSERT_TRUE(fs::exists(save)) << played.standardError;
    EXPECT_NE(played.standardError.find("saved to slot 1"), std::string::npos);
    const std::string saved = readFile(save);
    EXPECT_EQ(occurrences(saved, " end saved xxh64 "), 1) << saved;
    EXPECT_EQ(occurrences(saved, " travel save\n"), 1) << saved;
    EXPECT_FALSE(holdsHostKeys(saved)) << saved;

    const ProgramRun loaded = headless({"--load", save.string(), "--until", "15"});
    EXPECT_EQ(loaded.exitStatus, 124) << loaded.standardError;
    EXPECT_EQ(loaded.standardError.find("differs"), std::string::npos) << loaded.standardError;

    const fs::path record = dir.path() / "after-load.rec";
    const ProgramRun inWindow =
        windowed({"--load", save.string(), "--until", "15", "--record", record.string()},
                 [](unsigned long) {});
    EXPECT_EQ(inWindow.exitStatus, 124) << inWindow.standardError;
    EXPECT_EQ(inWindow.standardError.find("differs"), std::string::npos) << inWindow.standardError;
    // A replay ends where its recording ended, with exit status 0.
    const ProgramRun replayed = headless({"--keys", record.string()});
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.standardError;
    EXPECT_EQ(replayed.standardError.find("differs"), std::string::npos) << replayed.standardError;
}

// F6 held goes back through the pictures; the game goes on from there, and its record (the game
// as finally played, marked) replays headless with every check agreeing, to the same end.
TEST_F(TimeTravelInWindow, AGameWithARewindReplaysToTheSameEnd) {
    const fs::path record = dir.path() / "rewound.rec";
    const ProgramRun played = windowed(
        {"--keys", "play.keys", "--until", "14", "--record", record.string()}, [&](unsigned long) {
            pause(6);
            ASSERT_EQ(display.xdotool("keydown F6"), 0);
            pause(1);
            ASSERT_EQ(display.xdotool("keyup F6"), 0);
        });
    ASSERT_EQ(played.exitStatus, 124) << played.standardError;
    EXPECT_NE(played.standardError.find("rewound to second "), std::string::npos)
        << played.standardError;
    const std::string kept = readFile(record);
    EXPECT_EQ(occurrences(kept, " travel rewind\n"), 1) << kept;
    EXPECT_FALSE(holdsHostKeys(kept)) << kept;
    EXPECT_EQ(occurrences(kept, " end limit\n"), 1) << kept;

    // A replay ends where its recording ended, with exit status 0.
    const ProgramRun replayed = headless({"--keys", record.string()});
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.standardError;
    EXPECT_EQ(replayed.standardError.find("differs"), std::string::npos) << replayed.standardError;
}

}  // namespace
