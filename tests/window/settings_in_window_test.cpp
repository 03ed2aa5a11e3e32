// The program's settings file, key bindings, pause when away and screenshot key, run for real:
// --save-settings into a settings folder of the test's own, and the window on a virtual display.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <numeric>
#include <optional>
#include <sstream>
#include <thread>

#include "framed_shot.h"
#include "legacy_file.h"
#include "pc/renderer.h"
#include "png_file.h"
#include "program_run.h"
#include "own_user_folders.h"
#include "xvfb_display.h"

// After the test framework, whose names the X headers' macros (None, Bool) would hide.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

pc::Picture readPng(const fs::path& path) {
    return readPngFile(path);
}

// The `down`/`up` events of a key record, as "down KEY", and its count of state checks (one a
// virtual second).
struct Record {
    std::vector<std::string> keys;
    int checks = 0;
};

Record readRecord(const fs::path& path) {
    Record record;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string time, kind, key;
        if (!(words >> time >> kind)) continue;
        if (kind == "check") ++record.checks;
        if ((kind == "down" || kind == "up") && words >> key)
            record.keys.push_back(kind + " " + key);
    }
    return record;
}

// The program beside its data file, its settings in a folder of the test's own (not the
// player's), and a virtual display for its window.
struct SettingsInWindow : ::testing::Test {
    XvfbDisplay display;
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    fs::path config = dir.path() / "config";
    fs::path settingsFile = config / "vortane" / "vortane.conf";

    void SetUp() override {
        writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());
        // The settings file is `config`'s; the window's place remembered by one run is no part
        // of the next one.
        useOwnUserFolders(dir.path());
        // A failed start is read from standard error here, not from a message box.
        setenv("VORTANE_MESSAGE_BOX", "no", 1);
        unsetenv("XDG_PICTURES_DIR");
        if (!display.ok()) return;
        setenv("DISPLAY", display.name().c_str(), 1);
    }

    ProgramRun run(const std::vector<std::string>& args) {
        return runProgram(copy.program, args, dir.path());
    }
    // The program in its window for at most 30 seconds.
    std::future<ProgramRun> start(std::vector<std::string> args) {
        args.insert(args.begin(), {"30", copy.program.string()});
        return std::async(std::launch::async, [this, args] {
            return runProgram("/usr/bin/timeout", args, dir.path());
        });
    }
    // The program in its window, sent `keys` (in xdotool's names) once focused, then closed;
    // nothing when its window never showed.
    std::optional<ProgramRun> typeInWindow(std::vector<std::string> args, const std::string& keys) {
        auto windowed = start(std::move(args));
        const auto window = display.findWindow("Vortane v2");
        EXPECT_TRUE(window);
        if (!window) return std::nullopt;
        EXPECT_EQ(display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
        pause(0.3);
        EXPECT_EQ(display.xdotool("key " + keys), 0);
        pause(0.3);
        EXPECT_TRUE(display.closeWindow(*window));
        return windowed.get();
    }
    bool needsXdotool() { return display.ok() && display.xdotool("version") == 0; }
};

TEST_F(SettingsInWindow, SavedSettingsAreReadBackAtStartAndTheCommandLineWins) {
    const ProgramRun save =
        run({"--save-settings", "--nosound", "--bind", "a:f1", "--bind=S F2", "--volume", "30"});
    EXPECT_EQ(save.exitStatus, 0) << save.standardError;
    EXPECT_EQ(save.standardError, "vortane: settings saved in " + settingsFile.string() + "\n");
    EXPECT_EQ(readFile(settingsFile), "nosound = yes\nbind = a f1\nbind = S F2\nvolume = 30\n");

    // Saving again changes what it is given and keeps the rest.
    writeFile(settingsFile, "# mine\n" + readFile(settingsFile));
    EXPECT_EQ(run({"--save-settings", "--volume=40", "--bind", "s:f10", "--scale", "1"}).exitStatus,
              0);
    EXPECT_EQ(readFile(settingsFile),
              "# mine\nnosound = yes\nbind = a f1\nbind = s f10\nvolume = 40\nscale = 1\n");

    if (!needsXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    // The keys a and s, with the saved bindings, and with one of them bound anew.
    auto typed = [&](std::vector<std::string> args) {
        const fs::path record = dir.path() / "record.txt";
        args.insert(args.end(), {"--record", record.string()});
        const std::optional<ProgramRun> ran = typeInWindow(args, "a s");
        if (!ran) return Record{};
        const ProgramRun& played = *ran;
        EXPECT_EQ(played.exitStatus, 0) << played.standardError;
        // No sound device was opened, and nothing went wrong.
        EXPECT_EQ(played.standardError.find("vortane: "), std::string::npos)
            << played.standardError;
        return readRecord(record);
    };
    EXPECT_EQ(typed({}).keys, (std::vector<std::string>{"down f1", "up f1", "down f10", "up f10"}));
    EXPECT_EQ(typed({"--bind", "a:f2"}).keys,
              (std::vector<std::string>{"down f2", "up f2", "down f10", "up f10"}));
}

// A key bound to a host action does it in the window and reaches no recording; a time-travel key
// bound to a PC key gives that key instead of its action.
TEST_F(SettingsInWindow, KeysBoundToHostActionsDoThemAndNeverReachTheRecord) {
    if (!needsXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    const fs::path record = dir.path() / "record.txt";
    const std::optional<ProgramRun> typed = typeInWindow(
        {"--nosound", "--bind", "a:slot", "--bind", "f6:f1", "--record", record.string()},
        "a F3 F6");
    ASSERT_TRUE(typed);
    const ProgramRun& played = *typed;
    EXPECT_EQ(played.exitStatus, 0) << played.standardError;
    // The sanitizers of a test build may add their own report after the program's lines.
    const std::string told = "vortane: slot 2\nvortane: slot 3\n";
    EXPECT_EQ(played.standardError.rfind(told, 0), 0u) << played.standardError;
    EXPECT_EQ(played.standardError.find("vortane: ", told.size()), std::string::npos)
        << played.standardError;
    EXPECT_EQ(readRecord(record).keys, (std::vector<std::string>{"down f1", "up f1"}));
}

// A bad line stops the program before a window opens, told as a bad option is; --save-settings
// writes nothing then, nor when it is given what is not a setting.
TEST_F(SettingsInWindow, BadSettingsAreToldBeforeAnythingStarts) {
    fs::create_directories(settingsFile.parent_path());
    writeFile(settingsFile, "scale = 2\nvolume = 200\n");
    const ProgramRun started = run({"--nosound"});
    EXPECT_EQ(started.exitStatus, 2);
    EXPECT_EQ(started.standardError,
              "vortane: " + settingsFile.string() +
                  ":2: bad value '200' for 'volume': expected a whole number from 0 to 100\n");
    const ProgramRun saved = run({"--save-settings", "--scale", "3"});
    EXPECT_EQ(saved.exitStatus, 2);
    EXPECT_EQ(saved.standardError, started.standardError);
    EXPECT_EQ(readFile(settingsFile), "scale = 2\nvolume = 200\n");

    // Headless runs do not read the file.
    const ProgramRun headless = run({"--headless", "--until", "0.5"});
    EXPECT_EQ(headless.exitStatus, 124) << headless.standardError;

    writeFile(settingsFile, "scale = 2\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--save-settings", "--scale", "3", "--headless"},
          std::vector<std::string>{"--save-settings", "--round", "3"},
          std::vector<std::string>{"--save-settings", "--scale", "3", "2"},
          std::vector<std::string>{"--save-settings", "--screenshot-folder= shots"}}) {
        const ProgramRun refused = run(args);
        EXPECT_EQ(refused.exitStatus, 2) << testing::PrintToString(args);
        EXPECT_EQ(refused.standardError.find("vortane: "), 0u) << refused.standardError;
        EXPECT_EQ(std::count(refused.standardError.begin(), refused.standardError.end(), '\n'), 1)
            << refused.standardError;
    }
    EXPECT_EQ(readFile(settingsFile), "scale = 2\n");
}

// Ten seconds away: a standstill (the attract screen changes several times a second), and long
// enough that a catch-up afterwards would show in the record's checks.
constexpr double kAway_s = 10;

// Moves the keyboard's focus away from every window, as switching to another program does.
bool focusNowhere(const XvfbDisplay& display) {
    Display* x = XOpenDisplay(display.name().c_str());
    if (!x) return false;
    XSetInputFocus(x, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

TEST_F(SettingsInWindow, PausedWhileAwayTheGameStandsStillAndGoesOnAtItsPace) {
    if (!needsXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    // Enter through the notice and the menu to the attract screen, which moves all the time.
    writeFile(dir.path() / "keys.txt",
              "300 down enter\n350 up enter\n600 down enter\n650 up enter\n");
    const fs::path record = dir.path() / "record.txt";
    auto windowed = start({"--nosound", "--scale", "1", "--pause-when-inactive", "--keys",
                           (dir.path() / "keys.txt").string(), "--record", record.string()});
    const auto window = display.findWindow("Vortane v2");
    ASSERT_TRUE(window);
    ASSERT_EQ(display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
    const auto area = display.windowArea(*window);
    ASSERT_TRUE(area);
    pause(1.5);

    ASSERT_TRUE(focusNowhere(display));
    pause(0.3);
    const pc::Picture before = display.capture(*area);
    const int checksBefore = readRecord(record).checks;
    pause(kAway_s);
    const pc::Picture after = display.capture(*area);
    const int checksAfter = readRecord(record).checks;
    EXPECT_TRUE(before.dots == after.dots) << "the screen changed while the window was away";
    EXPECT_EQ(checksAfter, checksBefore);  // not a virtual second passed

    ASSERT_EQ(display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
    pause(2.2);
    // Back at the pace of the wall clock, without catching up on the time away.
    const int checksBack = readRecord(record).checks;
    EXPECT_GE(checksBack, checksAfter + 1);
    EXPECT_LE(checksBack, checksAfter + 3);
    EXPECT_TRUE(display.capture(*area).dots != after.dots) << "the attract screen stands still";

    // Closed while away, the game leaves at once as Esc to DOS does.
    ASSERT_TRUE(focusNowhere(display));
    pause(0.3);
    ASSERT_TRUE(display.closeWindow(*window));
    EXPECT_EQ(windowed.get().exitStatus, 0);
}

// F12 saves the frame shown as the window shows it, the picture inside being what --screenshot
// draws, under a new name each time, in the screenshot folder of the settings, and says where in
// one line.
TEST_F(SettingsInWindow, F12SavesWhatAHeadlessScreenshotShows) {
    if (!needsXdotool()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    // Esc at the notice opens the menu.
    writeFile(dir.path() / "keys.txt", "300 down esc\n350 up esc\n");
    const fs::path headlessShot = dir.path() / "menu.png";
    const ProgramRun headless =
        run({"--headless", "--until", "1", "--keys", (dir.path() / "keys.txt").string(),
             "--screenshot", "0.9:" + headlessShot.string()});
    const pc::Picture expected = readPng(headlessShot);
    ASSERT_EQ(expected.width, 640) << headless.standardError;

    fs::create_directories(settingsFile.parent_path());
    writeFile(settingsFile, "screenshot-folder = shots\n");
    fs::create_directory(dir.path() / "shots");
    auto windowed =
        start({"--nosound", "--scale", "1", "--keys", (dir.path() / "keys.txt").string()});
    const auto window = display.findWindow("Vortane v2");
    ASSERT_TRUE(window);
    ASSERT_EQ(display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
    pause(1.5);
    ASSERT_EQ(display.xdotool("key --delay 200 F12 F12"), 0);
    std::vector<fs::path> shots;
    for (int tries = 0; tries < 50 && shots.size() < 2; ++tries, pause(0.1)) {
        shots.clear();
        for (const auto& entry : fs::directory_iterator(dir.path() / "shots"))
            shots.push_back(entry.path());
    }
    ASSERT_TRUE(display.closeWindow(*window));
    const ProgramRun played = windowed.get();
    EXPECT_EQ(played.exitStatus, 0) << played.standardError;

    ASSERT_EQ(shots.size(), 2u);
    std::sort(shots.begin(), shots.end());
    std::string said;
    for (const fs::path& shot : shots) {
        const std::string name = shot.filename().string();
        EXPECT_TRUE(name.starts_with("vortane-20") && name.ends_with(".png")) << name;
        const pc::Picture saved = readPng(shot);
        EXPECT_EQ(saved.width, kShotWidth) << name;
        EXPECT_EQ(saved.height, kShotHeight) << name;
        EXPECT_TRUE(pictureInShot(saved).dots == expected.dots)
            << name << " differs from the headless one";
        said += "vortane: screenshot saved as " + shot.string() + "\n";
    }
    std::istringstream lines(played.standardError);
    std::vector<std::string> told;
    // The sanitizer build's leak checker adds its own lines.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("vortane: ")) told.push_back(line + "\n");
    std::sort(told.begin(), told.end());
    EXPECT_EQ(std::accumulate(told.begin(), told.end(), std::string()), said);
}

}  // namespace
