// The window as a player meets it on a desktop: its size on a 1920 × 1080 screen with a window
// manager's frame around it, a scale asked for that does not fit, its place remembered from one
// run to the next, the scanline look, F12's picture as the window shows it, and closing it, every
// time with exit status 0.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "framed_shot.h"
#include "host/desktop/window_state_file.h"
#include "host/present/picture_look.h"
#include "host/window/x11_event_wait.h"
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

constexpr const char* kDesktop = "1920x1080x24";
constexpr int kDesktopHeight = 1080;

// The program beside its data file, its settings and state in folders of the test's own, on a
// virtual display of `size`.
struct WindowOnScreen {
    XvfbDisplay display;
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    fs::path stateFile = dir.path() / "state" / "vortane" / "window.state";

    explicit WindowOnScreen(const std::string& size = "1024x768x24")
        : display(XvfbDisplay::Screen::ReadBack, 30, size) {
        writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());
        useOwnUserFolders(dir.path());
        unsetenv("XDG_PICTURES_DIR");
        if (display.ok()) setenv("DISPLAY", display.name().c_str(), 1);
    }

    // The program in its window for at most 30 seconds.
    std::future<ProgramRun> start(std::vector<std::string> args) {
        args.insert(args.begin(), {"30", copy.program.string()});
        return std::async(std::launch::async, [this, args] {
            return runProgram("/usr/bin/timeout", args, dir.path());
        });
    }
    bool canType() const { return display.ok() && display.xdotool("version") == 0; }
};

// The lines of the program's own ("vortane: ..."): the sanitizer build's leak checker adds its own.
std::vector<std::string> toldLines(const std::string& standardError) {
    std::vector<std::string> told;
    std::istringstream lines(standardError);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("vortane: ")) told.push_back(line);
    return told;
}

// A window of the default or an asked-for scale, with openbox's frame around it, is inside the
// 1920 × 1080 screen: scale 2's 1056 lines with a title bar would not be, so the default and an
// asked-for 2 or 3 take scale 1, and an asked-for one that does not fit says so in one line.
TEST(WindowOnADesktop, TheWindowAndItsFrameFitTheScreenAndAScaleThatDoesNotIsTold) {
    WindowOnScreen screen(kDesktop);
    if (!screen.canType()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    if (!screen.display.startWindowManager()) GTEST_SKIP() << "openbox is not available";
    const std::string refused =
        " does not fit the 1920 × 1080 screen with the window's frame; using scale 1 (704 × 528)";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> told;
    } cases[] = {
        {{}, {}},
        {{"--scale", "1"}, {}},
        {{"--scale", "2"}, {"vortane: --scale 2 (1408 × 1056)" + refused}},
        {{"--scale", "3"}, {"vortane: --scale 3 (2112 × 1584)" + refused}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--nosound"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(args));
        auto windowed = screen.start(args);
        const auto window = screen.display.findWindow("Vortane v2");
        ASSERT_TRUE(window);
        pause(0.5);
        const auto area = screen.display.windowAreaOnScreen(*window);
        const auto frame = screen.display.frameExtents(*window);
        ASSERT_TRUE(area);
        ASSERT_TRUE(frame) << "openbox put no frame around the window";
        EXPECT_EQ(area->width, 704);
        EXPECT_EQ(area->height, 528);
        const auto [left, right, top, bottom] = *frame;
        EXPECT_GT(top, 0);
        EXPECT_GE(area->y - top, 0);
        EXPECT_LE(area->y + area->height + bottom, kDesktopHeight);
        EXPECT_GE(area->x - left, 0);
        EXPECT_LE(area->x + area->width + right, 1920);
        ASSERT_TRUE(screen.display.closeWindow(*window));
        const ProgramRun run = windowed.get();
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(toldLines(run.standardError), c.told) << run.standardError;
    }
}

// Moved, resized and put into full screen, the window opens the next time as it was left, the
// state kept in its own file; a run given --scale opens at its scale and leaves that file as it
// was.
TEST(WindowOnADesktop, ItsPlaceAndFullScreenAreRememberedUnlessAScaleIsGiven) {
    WindowOnScreen screen(kDesktop);
    if (!screen.canType()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    if (!screen.display.startWindowManager()) GTEST_SKIP() << "openbox is not available";
    XvfbDisplay& display = screen.display;
    auto run = [&](const std::vector<std::string>& args, auto act) {
        std::vector<std::string> all = {"--nosound"};
        all.insert(all.end(), args.begin(), args.end());
        auto windowed = screen.start(all);
        const auto window = display.findWindow("Vortane v2");
        EXPECT_TRUE(window);
        if (!window) return XvfbDisplay::Area{};
        EXPECT_EQ(display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
        pause(0.5);
        const auto opened = display.windowArea(*window);
        act(*window);
        EXPECT_TRUE(display.closeWindow(*window));
        const ProgramRun played = windowed.get();
        EXPECT_EQ(played.exitStatus, 0) << played.standardError;
        EXPECT_EQ(toldLines(played.standardError), std::vector<std::string>{})
            << played.standardError;
        return opened.value_or(XvfbDisplay::Area{});
    };
    auto sameArea = [](const XvfbDisplay::Area& a, const XvfbDisplay::Area& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };

    XvfbDisplay::Area left;
    run({}, [&](unsigned long window) {
        const std::string id = std::to_string(window);
        EXPECT_EQ(display.xdotool("windowsize --sync " + id + " 900 700"), 0);
        EXPECT_EQ(display.xdotool("windowmove --sync " + id + " 150 120"), 0);
        pause(0.5);
        left = display.windowArea(window).value_or(XvfbDisplay::Area{});
    });
    EXPECT_EQ(left.width, 900);
    EXPECT_EQ(left.height, 700);
    const std::optional<host::WindowPlace> kept =
        host::parseWindowState(readFile(screen.stateFile));
    ASSERT_TRUE(kept) << readFile(screen.stateFile);
    EXPECT_EQ(kept->area.width, 900);
    EXPECT_EQ(kept->area.height, 700);
    EXPECT_FALSE(kept->fullscreen);

    // Opened where it was left, then into full screen with Alt+Enter.
    const XvfbDisplay::Area reopened = run({}, [&](unsigned long) {
        EXPECT_EQ(display.xdotool("key alt+Return"), 0);
        pause(0.8);
    });
    EXPECT_TRUE(sameArea(reopened, left))
        << reopened.x << "," << reopened.y << " " << reopened.width << "×" << reopened.height;
    const std::optional<host::WindowPlace> full =
        host::parseWindowState(readFile(screen.stateFile));
    ASSERT_TRUE(full) << readFile(screen.stateFile);
    EXPECT_TRUE(full->fullscreen);
    EXPECT_EQ(full->area, kept->area);

    // Full screen again, and out of it where it was before.
    XvfbDisplay::Area windowedAgain;
    const XvfbDisplay::Area filled = run({}, [&](unsigned long window) {
        EXPECT_EQ(display.xdotool("key alt+Return"), 0);
        pause(0.8);
        windowedAgain = display.windowArea(window).value_or(XvfbDisplay::Area{});
    });
    EXPECT_EQ(filled.width, 1920);
    EXPECT_EQ(filled.height, kDesktopHeight);
    EXPECT_EQ(windowedAgain.width, 900);
    EXPECT_EQ(windowedAgain.height, 700);

    const std::string before = readFile(screen.stateFile);
    const XvfbDisplay::Area scaled = run({"--scale", "1"}, [](unsigned long) {});
    EXPECT_EQ(scaled.width, 704);
    EXPECT_EQ(scaled.height, 528);
    EXPECT_EQ(readFile(screen.stateFile), before);
}

// The window's inside as a state file leaves it: 960 × 720, three window rows a picture line.
void leaveWindowAt960By720(const WindowOnScreen& screen) {
    fs::create_directories(screen.stateFile.parent_path());
    writeFile(screen.stateFile, host::formatWindowState({{0, 0, 960, 720}, false}));
}

// With scanlines, the third of each picture line's three rows is the first darkened (the plain
// look: the same as the first), inside the border; the border and the other rows are as plain.
// Drawn on the window's surface and with SDL's OpenGL renderer (Mesa's, drawing on the CPU, where
// the machine has no GPU; the surface, where it has no OpenGL either).
TEST(WindowLook, ScanlinesDarkenTheLastRowOfEachPictureLine) {
    WindowOnScreen screen;
    if (!screen.canType()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    constexpr int kRowsALine = 3;
    constexpr int kTop = pc::kBorderLines * kRowsALine;
    const int left = host::firstShowing(pc::kBorderDots, 704, 960);
    const int right = host::firstShowing(704 - pc::kBorderDots, 704, 960);
    for (const auto& [drawing, look] :
         {std::pair{"software", "plain"}, {"software", "scanlines"}, {"opengl", "scanlines"}}) {
        SCOPED_TRACE(std::string(drawing) + ", " + look);
        setenv("SDL_RENDER_DRIVER", drawing, 1);
        leaveWindowAt960By720(screen);
        auto windowed = screen.start({"--nosound", "--look", look});
        const auto window = screen.display.findWindow("Vortane v2");
        ASSERT_TRUE(window);
        pause(2);  // the notice stands still
        const auto area = screen.display.windowArea(*window);
        ASSERT_TRUE(area);
        ASSERT_EQ(area->width, 960);
        ASSERT_EQ(area->height, 720);
        const pc::Picture shown = screen.display.capture(*area);
        ASSERT_TRUE(screen.display.closeWindow(*window));
        const ProgramRun run = windowed.get();
        unsetenv("SDL_RENDER_DRIVER");
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        ASSERT_EQ(shown.width, 960);

        const bool scanlines = std::string(look) == "scanlines";
        int lit = 0;
        int wrong = 0;
        for (int line = 0; line < 200; ++line) {
            const int first = kTop + line * kRowsALine;
            for (int x = left; x < right; ++x) {
                const std::uint32_t dot = shown.at(x, first);
                const std::uint32_t expected = scanlines ? host::darkenedDot(dot) : dot;
                lit += dot != 0;
                wrong += shown.at(x, first + 1) != dot;
                wrong += shown.at(x, first + 2) != expected;
            }
        }
        EXPECT_GT(lit, 10'000) << "the notice shows too little to tell";
        EXPECT_EQ(wrong, 0);
        // The border's rows are not darkened.
        for (int y = 0; y < kTop; ++y) EXPECT_EQ(shown.at(left, y), shown.at(left, 0));
    }
}

// F12 saves the picture as the window shows it: the framed picture at 4:3, 1408 × 1056, whose
// dots read at their middles give the headless screenshot's, inside the border; with scanlines
// the last row of each line is darkened. The message names the file by a clean path in the
// folder the program was started in.
TEST(WindowScreenshot, F12SavesThePictureAtFourByThreeInItsBorderAsShown) {
    WindowOnScreen screen;
    if (!screen.canType()) GTEST_SKIP() << "Xvfb or xdotool is not available";
    writeFile(screen.dir.path() / "keys.txt", "300 down esc\n350 up esc\n");
    const fs::path headlessShot = screen.dir.path() / "menu.png";
    const ProgramRun headless = runProgram(
        screen.copy.program,
        {"--headless", "--until", "1", "--keys", (screen.dir.path() / "keys.txt").string(),
         "--screenshot", "0.9:" + headlessShot.string()},
        screen.dir.path());
    const pc::Picture expected = readPngFile(headlessShot);
    ASSERT_EQ(expected.width, 640) << headless.standardError;
    ASSERT_EQ(expected.height, 200);
    constexpr int kFramedHeight = 200 + 2 * pc::kBorderLines;

    for (const char* look : {"plain", "scanlines"}) {
        SCOPED_TRACE(look);
        const fs::path shots = screen.dir.path() / look;
        fs::create_directory(shots);
        auto windowed = screen.start({"--nosound", "--scale", "1", "--look", look, "--keys",
                                      (screen.dir.path() / "keys.txt").string()});
        const auto window = screen.display.findWindow("Vortane v2");
        ASSERT_TRUE(window);
        ASSERT_EQ(screen.display.xdotool("windowfocus --sync " + std::to_string(*window)), 0);
        pause(1.5);
        ASSERT_EQ(screen.display.xdotool("key F12"), 0);
        std::optional<fs::path> shot;
        for (int tries = 0; tries < 50 && !shot; ++tries, pause(0.1)) {
            for (const auto& entry : fs::directory_iterator(screen.dir.path()))
                if (entry.path().extension() == ".png" && entry.path() != headlessShot)
                    shot = entry.path();
        }
        ASSERT_TRUE(screen.display.closeWindow(*window));
        const ProgramRun played = windowed.get();
        EXPECT_EQ(played.exitStatus, 0) << played.standardError;
        ASSERT_TRUE(shot);
        EXPECT_EQ(toldLines(played.standardError),
                  std::vector<std::string>{"vortane: screenshot saved as " + shot->string()});
        EXPECT_EQ(shot->string().find("/./"), std::string::npos);

        const pc::Picture saved = readPngFile(*shot);
        fs::rename(*shot, shots / shot->filename());
        ASSERT_EQ(saved.width, kShotWidth);
        ASSERT_EQ(saved.height, kShotHeight);
        EXPECT_TRUE(pictureInShot(saved).dots == expected.dots);
        const bool scanlines = std::string(look) == "scanlines";
        int differing = 0;
        for (int y = 0; y < expected.height; ++y) {
            const int last =
                host::firstShowing(y + pc::kBorderLines + 1, kFramedHeight, kShotHeight) - 1;
            for (int x = 0; x < expected.width; ++x) {
                const std::uint32_t dot = expected.at(x, y);
                differing += saved.at(2 * (x + pc::kBorderDots), last) !=
                             (scanlines ? host::darkenedDot(dot) : dot);
            }
        }
        EXPECT_EQ(differing, 0);
        // The border all round, in one colour.
        for (const auto& [x, y] :
             {std::pair{kShotWidth - 1, kShotHeight - 1}, {40, kShotHeight / 2}})
            EXPECT_EQ(saved.at(x, y), saved.at(0, 0));
    }
}

// Closing the window ends the program with exit status 0 every time, also when SDL's message
// that wakes its wait for events reaches the display after the window is gone (which Xlib's
// own handler of errors would have turned into exit status 1, now and then). Every other close
// is of a film standing still at its end, where the window waits for events as SDL does, with
// that message.
TEST(WindowClosing, EveryCloseEndsWithStatusZero) {
    WindowOnScreen screen;
    if (!screen.display.ok()) GTEST_SKIP() << "Xvfb is not available";
    const fs::path film = screen.dir.path() / "film.rec";
    const ProgramRun recorded =
        runProgram(screen.copy.program, {"--headless", "--until", "0.5", "--record", film.string()},
                   screen.dir.path());
    ASSERT_EQ(recorded.exitStatus, 124) << recorded.standardError;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "vortane-no-such-device", 1);
    constexpr int kCloses = 40;
    int clean = 0;
    for (int i = 0; i < kCloses; ++i) {
        std::vector<std::string> args = {"--scale", "1"};
        if (i % 2 == 1) args.insert(args.end(), {"--watch", film.string()});
        auto windowed = screen.start(args);
        const auto window = screen.display.findWindow("Vortane v2");
        ASSERT_TRUE(window);
        pause(0.05 * (i % 5));
        ASSERT_TRUE(screen.display.closeWindow(*window));
        const ProgramRun run = windowed.get();
        EXPECT_EQ(run.standardError.find("X Error"), std::string::npos) << run.standardError;
        clean += run.exitStatus == 0;
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    EXPECT_EQ(clean, kCloses);
}

// The cause, made certain: a message sent to a window already gone, whose error is read after
// SDL has ended (as SDL's late wake-up is, when it closes its connection), leaves the process
// running, as the window's handler of errors was in force before SDL started and SDL put it
// back. Xlib's own would end the process with status 1. In a process of its own.
TEST(WindowClosing, AMessageToAWindowGoneIsNoErrorOnceSdlHasEnded) {
    WindowOnScreen screen;
    if (!screen.display.ok()) GTEST_SKIP() << "Xvfb is not available";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        host::ignoreLateWakeUpErrors();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(3);
        SDL_DestroyWindow(SDL_CreateWindow("late", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
        SDL_Quit();
        Display* x = XOpenDisplay(nullptr);
        if (!x) _exit(4);
        const Window gone = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 8, 8, 0, 0, 0);
        XDestroyWindow(x, gone);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = gone;
        event.xclient.format = 32;
        XSendEvent(x, gone, False, NoEventMask, &event);
        XSync(x, False);
        XCloseDisplay(x);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
