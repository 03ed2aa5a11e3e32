// The program itself in a window on a virtual display: keys typed into it with xdotool reach the
// game, the window shows what a headless run's screenshot shows, and Esc at the menu ends the
// program with exit status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <sstream>
#include <thread>

#include "key_scripts.h"
#include "legacy_file.h"
#include "pc/renderer.h"
#include "png_file.h"
#include "program_run.h"
#include "program_window_test.h"
#include "xvfb_display.h"

namespace {

namespace fs = std::filesystem;

pc::Picture readPng(const fs::path& path) {
    return readPngFile(path);
}

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct ProgramInWindow : ProgramWindowTest {};

TEST_F(ProgramInWindow, EscAtTheMenuEndsItAndTheWindowShowsTheHeadlessPicture) {
    if (display.xdotool("version") != 0) GTEST_SKIP() << "xdotool is not available";

    // Esc at the notice opens the menu.
    writeFile(dir.path() / "keys.txt", "300 down esc\n350 up esc\n");
    const fs::path headlessShot = dir.path() / "menu.png";
    const ProgramRun headless =
        runProgram(copy.program,
                   {"--headless", "--until", "1", "--keys", (dir.path() / "keys.txt").string(),
                    "--screenshot", "0.9:" + headlessShot.string()},
                   dir.path());
    const pc::Picture expected = readPng(headlessShot);
    ASSERT_EQ(expected.width, 640) << headless.standardOutput << headless.standardError;
    ASSERT_EQ(expected.height, 200);

    // `timeout` keeps a program that never ends from holding up the test.
    auto windowed = std::async(std::launch::async, [&] {
        return runProgram("/usr/bin/timeout",
                          {"20", copy.program.string(), "--nosound", "--scale", "1"}, dir.path());
    });
    const auto window = display.findWindow("Vortane v2");
    ASSERT_TRUE(window);
    ASSERT_EQ(display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
    const auto area = display.windowArea(*window);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->width, 704);
    ASSERT_EQ(area->height, 528);

    // Scaled back to 640 × 200: the border taken off, the middle window line of each dot read.
    auto differingDots = [&] {
        const pc::Picture shown = display.capture(*area);
        if (shown.width != area->width || shown.height != area->height) return -1;
        const int framedHeight = expected.height + 2 * pc::kBorderLines;
        int differing = 0;
        for (int y = 0; y < expected.height; ++y) {
            const int shownY = (2 * (y + pc::kBorderLines) + 1) * shown.height / (2 * framedHeight);
            for (int x = 0; x < expected.width; ++x)
                differing += shown.at(x + pc::kBorderDots, shownY) != expected.at(x, y);
        }
        return differing;
    };
    // The notice is up once the picture stops changing; then Esc brings the menu.
    int differing = differingDots();
    for (int same = 0, tries = 0; same < 5 && tries < 50; ++tries, pause(0.1)) {
        const int now = differingDots();
        same = now == differing ? same + 1 : 0;
        differing = now;
    }
    ASSERT_EQ(display.xdotool("key Escape"), 0);
    for (int tries = 0; tries < 50 && (differing = differingDots()) != 0; ++tries) pause(0.1);
    EXPECT_EQ(differing, 0);

    ASSERT_EQ(display.xdotool("key Escape"), 0);
    const ProgramRun run = windowed.get();
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

}  // namespace

namespace {

TEST_F(ProgramInWindow, ClosingTheWindowOnTheGameScreenLeavesWithExitCodeZero) {
    // Enter at the notice opens the menu; Enter in the menu goes on to the attract screen.
    writeFile(dir.path() / "keys.txt",
              "300 down enter\n350 up enter\n600 down enter\n650 up enter\n");

    auto windowed = std::async(std::launch::async, [&] {
        return runProgram("/usr/bin/timeout",
                          {"20", copy.program.string(), "--nosound", "--keys",
                           (dir.path() / "keys.txt").string()},
                          dir.path());
    });
    const auto window = display.findWindow("Vortane v2");
    ASSERT_TRUE(window);
    pause(1.5);
    ASSERT_TRUE(display.closeWindow(*window));
    const ProgramRun run = windowed.get();
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
}

}  // namespace

namespace {

// Alt+Enter switches full screen and back on the notice and on the attract screen without the
// game seeing a key: the recording of the run holds only the two Enters typed on their own.
TEST_F(ProgramInWindow, AltEnterReachesTheGameNotAtAll) {
    if (display.xdotool("version") != 0) GTEST_SKIP() << "xdotool is not available";
    const fs::path record = dir.path() / "record.txt";

    auto windowed = std::async(std::launch::async, [&] {
        return runProgram(
            "/usr/bin/timeout",
            {"20", copy.program.string(), "--nosound", "--scale", "1", "--record", record.string()},
            dir.path());
    });
    const auto window = display.findWindow("Vortane v2");
    ASSERT_TRUE(window);
    ASSERT_EQ(display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
    auto type = [&](const char* keys) {
        pause(0.6);
        EXPECT_EQ(display.xdotool(std::string("key ") + keys), 0);
    };
    type("alt+Return alt+Return");  // on the notice
    type("Return");                 // the menu
    type("Return");                 // the attract screen
    type("alt+Return alt+Return");
    pause(0.6);
    ASSERT_TRUE(display.closeWindow(*window));
    const ProgramRun run = windowed.get();
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;

    std::vector<std::string> events;
    std::istringstream lines(readFile(record));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string time, change, key;
        if (words >> time >> change >> key && (change == "down" || change == "up"))
            events.push_back(change + " " + key);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"down enter", "up enter", "down enter", "up enter"}));
}

}  // namespace

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Without a display SDL would fall back to a driver that shows nothing, and the game would run
// unseen for ever: the program says so and ends at once (`timeout` makes a hang a failure).
TEST(ProgramWithoutDisplay, SaysSoAndEndsAsABadUsage) {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    const ProgramRun run =
        runProgram("/usr/bin/timeout", {"10", copy.program.string(), "--nosound"}, dir.path());
    EXPECT_EQ(run.exitStatus, 2) << run.standardError;
    EXPECT_EQ(occurrences(run.standardError,
                          "vortane: no display found (use --headless to run without one)\n"),
              1)
        << run.standardError;

    // Nor a Wayland runtime directory: the line is still the only one, with nothing of the
    // Wayland library's before it.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtimeDir = runtime ? runtime : "";
    unsetenv("XDG_RUNTIME_DIR");
    const ProgramRun bare =
        runProgram("/usr/bin/timeout", {"10", copy.program.string(), "--nosound"}, dir.path());
    if (runtime) setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    EXPECT_EQ(bare.exitStatus, 2);
    EXPECT_EQ(bare.standardError,
              "vortane: no display found (use --headless to run without one)\n");
}

// The window's run is the headless one: --until ends it with the time limit's status, and the
// record it keeps of a scripted game replays headless with every second's check agreeing.
TEST_F(ProgramInWindow, UntilEndsTheRunAndItsRecordReplaysHeadless) {
    writeFile(dir.path() / "keys.txt", "500 down enter\n600 up enter\n1500 down space\n");
    const fs::path record = dir.path() / "window.rec";
    const ProgramRun windowed =
        runProgram("/usr/bin/timeout",
                   {"--preserve-status", "20", copy.program.string(), "--nosound", "--until", "3",
                    "--keys", (dir.path() / "keys.txt").string(), "--record", record.string()},
                   dir.path());
    EXPECT_EQ(windowed.exitStatus, 124) << windowed.standardError;
    const ProgramRun replayed =
        runProgram(copy.program.string(), {"--headless", "--until", "3", "--keys", record.string()},
                   dir.path());
    EXPECT_EQ(replayed.exitStatus, 124) << replayed.standardError;
    EXPECT_EQ(replayed.standardError, "");
    EXPECT_EQ(occurrences(readFile(record), " check "), 3) << readFile(record);
    EXPECT_EQ(occurrences(readFile(record), " travel "), 0) << readFile(record);
}

// At any speed the window's run is the one a headless run makes: a game recorded at four times
// and at half the wall clock's pace, with sound, replays headless with every second's check
// agreeing and the same end. Faster than 1 the sound device gets silence; slower, the tones. The
// wall time is the speed's: at half speed a run never ends before twice its virtual time, and at
// four times it keeps well ahead of the wall clock (a loose bound: the figures are the
// benchmark's).
TEST_F(ProgramInWindow, ARecordMadeAtAnySpeedReplaysHeadless) {
    // Into a game, a shot, Esc ends the game and Esc on the attract screen leaves: 4.45 s.
    writeFile(dir.path() / "keys.txt",
              gameScript({{2300, "f1", 200}, {3500, "esc"}, {4300, "esc"}}));
    constexpr double kVirtual_s = 4.45;
    const struct {
        const char* speed;
        bool sounds;
    } cases[] = {{"4", false}, {"0.5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("--speed ") + c.speed);
        const fs::path record = dir.path() / "window.rec";
        const fs::path sound = dir.path() / "sound.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun windowed =
            runProgram("/usr/bin/timeout",
                       {"30", copy.program.string(), "--speed", c.speed, "--stats", "--keys",
                        (dir.path() / "keys.txt").string(), "--record", record.string()},
                       dir.path());
        const double wall_s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_EQ(windowed.exitStatus, 0) << windowed.standardError;

        const ProgramRun replayed = runProgram(
            copy.program.string(), {"--headless", "--keys", record.string()}, dir.path());
        EXPECT_EQ(replayed.exitStatus, 0) << replayed.standardError;
        EXPECT_EQ(replayed.standardError, "");
        EXPECT_EQ(occurrences(readFile(record), " check "), 4) << readFile(record);
        // Played at another speed than 1, the game was not played straight.
        EXPECT_EQ(occurrences(readFile(record), "0 travel speed\n"), 1) << readFile(record);

        const std::string samples = readFile(sound);
        EXPECT_GT(samples.size(), 0u);
        const bool sounded = samples.find_first_not_of('\0') != std::string::npos;
        EXPECT_EQ(sounded, c.sounds);

        const std::size_t figure = windowed.standardError.find("virtual/wall ");
        ASSERT_NE(figure, std::string::npos) << windowed.standardError;
        const double rate = std::atof(windowed.standardError.c_str() + figure + 13);
        if (c.sounds) {
            EXPECT_GE(wall_s, 2 * kVirtual_s);
            EXPECT_NEAR(rate, 0.5, 0.01) << windowed.standardError;
        } else {
            EXPECT_GT(rate, 2) << windowed.standardError;
        }
    }
}

// On the notice, which stands still, the window wakes once a frame, with sound as without: the
// waits --stats counts come to about the frames' 59.9 a second (a few more for the window's own
// events as it opens). SDL's dummy sound device takes the samples at the pace it would play them.
// A window that woke for the sound device every few milliseconds would wait several times as
// often.
TEST_F(ProgramInWindow, OnAStillScreenTheWindowWakesOnceAFrameWithSoundAsWithout) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with sound" : "silent");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> args = {"--preserve-status", "30",      copy.program.string(),
                                         "--stats",           "--until", "3"};
        if (!sound) args.push_back("--nosound");
        const ProgramRun run = runProgram("/usr/bin/timeout", args, dir.path());
        unsetenv("SDL_AUDIODRIVER");
        EXPECT_EQ(run.exitStatus, 124) << run.standardError;
        EXPECT_EQ(run.standardError.find("no sound device"), std::string::npos)
            << run.standardError;
        const std::size_t figure = run.standardError.find(" waits a second");
        ASSERT_NE(figure, std::string::npos) << run.standardError;
        const std::size_t start = run.standardError.rfind(' ', figure - 1) + 1;
        const double waits = std::atof(run.standardError.c_str() + start);
        EXPECT_GT(waits, 0) << run.standardError;
        EXPECT_LE(waits, 70) << run.standardError;
    }
}

// A sound device that cannot be opened is told in one line of the program's own, and the game
// plays on silently.
TEST_F(ProgramInWindow, WithoutASoundDeviceItSaysSoOnceAndPlaysSilently) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "vortane-no-such-device", 1);
    auto windowed = std::async(std::launch::async, [&] {
        return runProgram("/usr/bin/timeout", {"20", copy.program.string()}, dir.path());
    });
    const auto window = display.findWindow("Vortane v2");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    ASSERT_TRUE(window);
    pause(0.5);
    ASSERT_TRUE(display.closeWindow(*window));
    const ProgramRun run = windowed.get();
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError.find("vortane: no sound device, playing silently\n"), 0u)
        << run.standardError;
    EXPECT_EQ(occurrences(run.standardError, "ALSA"), 0) << run.standardError;
}

}  // namespace

namespace {

// On the 1024 × 768 screen --scale 3 would make a 2112 × 1584 window: the window takes the
// largest scale that fits, says so, and asks to be made no smaller than the picture at its own
// size.
TEST_F(ProgramInWindow, TheWindowFitsTheScreenAndHasASmallestSize) {
    auto windowed = std::async(std::launch::async, [&] {
        return runProgram("/usr/bin/timeout",
                          {"20", copy.program.string(), "--nosound", "--scale", "3"}, dir.path());
    });
    const auto window = display.findWindow("Vortane v2");
    ASSERT_TRUE(window);
    const auto area = display.windowArea(*window);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, 704);
    EXPECT_EQ(area->height, 528);
    const ProgramRun hints =
        runProgram("/usr/bin/xprop",
                   {"-display", display.name(), "-id", std::to_string(*window), "WM_NORMAL_HINTS"},
                   dir.path());
    EXPECT_NE(hints.standardOutput.find("minimum size: 704 by 528"), std::string::npos)
        << hints.standardOutput << hints.standardError;
    ASSERT_TRUE(display.closeWindow(*window));
    const ProgramRun run = windowed.get();
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(
        occurrences(run.standardError,
                    "vortane: --scale 3 (2112 × 1584) does not fit the 1024 × 768 screen with "
                    "the window's frame; using scale 1 (704 × 528)\n"),
        1)
        << run.standardError;
}

}  // namespace
