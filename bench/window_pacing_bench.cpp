// How closely the window back end keeps virtual time with the wall clock, and what that costs, in
// a real window on a virtual display of its own, while the program stands on its notice screen
// (--notice: no key at all), runs its attract screen (Enter at the notice and in the menu lead
// there; the F10 presses sent to the window meanwhile, as the display server sends a player's
// keys, only switch its sound on) or, with --game, games on Easy played by a script. Prints the
// window's own --stats lines, then the ratio of virtual to wall time, the largest lag of the
// virtual clock, the CPU used as a share of one core by the window's threads (the process less
// the benchmark's own key injector, which stands in for the display server's keyboard and is
// shown apart) and by the display server, the process's
// wake-ups (its threads' waits that blocked: the window's, the sound device's and the key
// injector's, about ten a second), how long an injected key event takes to reach port 60h, how long
// the window took to open, and the process's memory and threads at the end. With --sound the window
// plays through SDL's sound device (on a machine without one, SDL's disk driver into /dev/null,
// which takes the samples at the pace it would play them). With --speed X the window runs at X
// times the wall clock's pace (the virtual/wall figure then comes out near X, and the lag is
// measured against that pace), for SECONDS of wall time.
//
// Where DOSBox is installed and the build assembled the DOS programs of bench/dos (with nasm), it
// then runs DOSBox on the same display for as long, with its sound on or off as the window's, with
// a CGA program that rewrites the whole screen at every retrace and one that rewrites two rows,
// and prints the CPU of both side by side, with and without the display server's.
//
// --goals measures what the window is held to, in one run: games with sound and silent, DOSBox's
// programs with sound and silent, and the figures side by side with the goals. Asserts nothing.
//
// --scale N opens the window at N times the picture (on a display of its own large enough for
// it); --look scanlines runs the same twice, in the plain look and then with scanlines, prints
// both and what scanlines cost more, and sets DOSBox beside the run with scanlines.
//
//   vortane_window_bench [SECONDS] [--sound] [--game | --notice] [--speed X] [--no-dosbox]
//                        [--scale N] [--look plain|scanlines] [--display NAME]
//   vortane_window_bench [SECONDS] --goals [--display NAME]
#include <SDL.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_program.h"
#include "dosbox_run.h"
#include "host/present/picture_look.h"
#include "host/recording/key_script.h"
#include "host/window/video_presenter.h"
#include "host/window/window_host.h"
#include "observed_host.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"
#include "process_cpu.h"
#include "startup/entry.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "xvfb_display.h"

// After the rest, whose names the X headers' macros (None, Bool) would hide.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

rusage selfUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double cpuSeconds() {
    const rusage usage = selfUsage();
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The times the process's threads gave up the processor to wait: each sleep or wait that
// blocked, the key injector's included.
long wakeUps() {
    return selfUsage().ru_nvcsw;
}

// A figure of /proc/self/status ("VmRSS", "VmHWM", "Threads"), or -1.
long processStatus(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    }
    return -1;
}

// Sends key events to the window from a connection of its own to the display server, as the
// server sends a player's keys, and pairs each with the moment its byte reaches the PC.
class KeyInjector {
  public:
    explicit KeyInjector(const std::string& display) : display_(display) {}

    void start() {
        thread_ = std::thread([this] {
            Display* x = XOpenDisplay(display_.c_str());
            if (!x) return;
            const std::optional<Window> window = windowTitled(x, DefaultRootWindow(x));
            const auto keycode = static_cast<unsigned>(XKeysymToKeycode(x, XK_F10));
            bool down = true;
            // The first presses come once the attract screen scrolls (a key held as it starts
            // would end it on its release).
            for (bool stopped = pause(std::chrono::milliseconds(3000)); !stopped && window;
                 stopped = pause(std::chrono::milliseconds(97))) {
                XEvent event{};
                XKeyEvent& key = event.xkey;
                key.type = down ? KeyPress : KeyRelease;
                key.display = x;
                key.window = *window;
                key.root = DefaultRootWindow(x);
                key.time = static_cast<Time>(secondsSince(start_) * 1000);
                key.keycode = keycode;
                key.same_screen = True;
                {
                    std::lock_guard lock(mutex_);
                    pushed_.push_back(Clock::now());
                }
                XSendEvent(x, *window, True, KeyPressMask | KeyReleaseMask, &event);
                XFlush(x);
                down = !down;
            }
            XCloseDisplay(x);
            cpu_s_ = threadCpuSeconds();
        });
    }
    // Ends the sending at once, before the window closes.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void delivered(std::uint8_t code) {
        if ((code & 0x7F) != pc::scan_code::kF10) return;  // a key of the game's script
        std::lock_guard lock(mutex_);
        if (pushed_.empty()) return;
        latencies_ms_.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - pushed_.front()).count());
        pushed_.pop_front();
    }
    std::vector<double> latencies_ms() const { return latencies_ms_; }
    // The CPU time its thread took, once stopped.
    double cpuSeconds() const { return cpu_s_; }

  private:
    // Waits for `time` or until stopped; true when stopped.
    bool pause(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, time, [this] { return stop_; });
    }

    // The window titled as the game's, under `parent`.
    static std::optional<Window> windowTitled(Display* x, Window parent) {
        Window root = 0, parentOfParent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x, parent, &root, &parentOfParent, &children, &count)) return std::nullopt;
        std::optional<Window> found;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(x, children[i], &name) && name) {
                if (std::string(name) == host::VideoPresenter::kTitle) found = children[i];
                XFree(name);
            }
            if (!found) found = windowTitled(x, children[i]);
        }
        if (children) XFree(children);
        return found;
    }

    std::string display_;
    const Clock::time_point start_ = Clock::now();
    std::thread thread_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::mutex mutex_;
    std::deque<Clock::time_point> pushed_;
    std::vector<double> latencies_ms_;
    double cpu_s_ = 0;
};

// The share of one core a process used over `wall_s`, from its CPU time at the start and end.
double share(std::optional<double> start, std::optional<double> end, double wall_s) {
    return start && end ? (*end - *start) / wall_s : -1;
}

std::string percent(double share) {
    if (share < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", share * 100);
    return text;
}

// The time of the longest frame on the "longest frames #N T ms, ..." line of the window's
// report, in milliseconds, or -1.
double longestFrame_ms(const std::string& report) {
    const std::string key = "longest frames #";
    std::size_t at = report.find(key);
    if (at == std::string::npos) return -1;
    at = report.find(' ', at + key.size());
    return at == std::string::npos ? -1 : std::atof(report.c_str() + at);
}

struct WindowRun {
    bool ran = false;
    double speed = 1;
    bool reachedTheEnd = false;
    double wall_s = 0;
    double virtual_s = 0;
    double largestLag_s = 0;
    double cpu_share = 0;      // the window's threads: the process less the key injector
    double injector_share = 0; // the key injector's thread, which stands in for the keyboard
    double display_share = -1;
    double wakeUps_per_s = 0;
    std::vector<double> keys_ms;  // sorted
    double open_s = 0;
    long rss_kB = 0;
    long peak_kB = 0;
    long threads = 0;
    int round = 0;
    int score = 0;
    std::string stats;  // the window's own --stats lines
    double longestFrame_ms = -1;

    double percentile(double p) const {
        return keys_ms.empty() ? -1
                               : keys_ms[static_cast<std::size_t>(
                                     static_cast<double>(keys_ms.size() - 1) * p + 0.5)];
    }
};

// The window, running the program's `scene` for `seconds` of wall time at `speed`, with sound or
// silent, at `shown`'s scale and look.
struct WindowLook {
    int scale = 1;
    host::PictureLook look = host::PictureLook::Plain;
};

WindowRun runWindow(const std::string& display, Scene scene, bool sound, double seconds,
                    int displayServer, double speed = 1, WindowLook shown = {}) {
    WindowRun run;
    run.speed = speed;
    host::HostOptions options;
    options.speed = speed;
    options.scale = shown.scale;
    options.look = shown.look;
    options.noSound = !sound;
    options.stats = true;       // the window's own figures, at the end
    options.keepGames = false;  // the player's games folder is no part of a benchmark
    // The script's keys come through the window's own key script, each queued at its moment.
    host::Recording replayed;
    replayed.events = scriptedKeys(scene, seconds * speed);
    std::unique_ptr<host::RunHost> window = host::makeWindowHost(options, std::move(replayed));
    ObservedHost observed(*window);
    const Clock::time_point openStart = Clock::now();
    const auto openError = window->open();
    run.open_s = secondsSince(openStart);
    if (const auto& error = openError) {
        std::fprintf(stderr, "vortane_window_bench: %s\n", error->c_str());
        return run;
    }
    std::array<std::uint8_t, vortane::DataBlock::kSize> block{};
    if (!readDataBlock(block)) {
        std::fprintf(stderr, "vortane_window_bench: no VORTANE.EXE in %s\n", VORTANE_BUILD_DIR);
        return run;
    }
    vortane::Context ctx(observed);
    ctx.block.fill(block);
    if (scene == Scene::Game) ctx.data.difficulty = vortane::Difficulty::Easy;

    KeyInjector keys(display);
    observed.keyDelivered = [&](pc::Ticks, std::uint8_t code) { keys.delivered(code); };
    Clock::time_point wallStart;
    pc::Ticks virtualStart = 0;
    // The window is told only of the steps in which something is due, a few a frame: the wall
    // clock is read at each.
    observed.afterAdvance = [&](pc::Ticks to) {
        const double wall_s = secondsSince(wallStart);
        run.largestLag_s =
            std::max(run.largestLag_s, wall_s - pc::ticksToSeconds(to - virtualStart) / speed);
        if (wall_s >= seconds) throw pc::ProgramExit{0};
    };

    window->start(ctx.pc);
    wallStart = Clock::now();
    virtualStart = ctx.pc.now();
    const double cpuStart = cpuSeconds();
    const std::optional<double> displayStart = processCpuSeconds(displayServer);
    const long wakeUpsStart = wakeUps();
    if (scene != Scene::Notice) keys.start();
    try {
        vortane::setupEnvironment(ctx);
        vortane::runProgram(ctx);
    } catch (const pc::ProgramExit&) {
    }
    run.wall_s = secondsSince(wallStart);
    keys.stop();
    run.reachedTheEnd = run.wall_s >= seconds;
    run.virtual_s = pc::ticksToSeconds(ctx.pc.now() - virtualStart);
    run.cpu_share = (cpuSeconds() - cpuStart) / run.wall_s;
    run.display_share = share(displayStart, processCpuSeconds(displayServer), run.wall_s);
    run.wakeUps_per_s = static_cast<double>(wakeUps() - wakeUpsStart) / run.wall_s;
    run.rss_kB = processStatus("VmRSS");
    run.peak_kB = processStatus("VmHWM");
    run.threads = processStatus("Threads");
    run.round = static_cast<int>(ctx.image.get(vortane::var::round));
    run.score = static_cast<int>(ctx.image.get(vortane::var::score));
    run.injector_share = keys.cpuSeconds() / run.wall_s;
    run.cpu_share -= run.injector_share;
    // The window's report goes to standard error as it finishes; it is kept to be read here.
    std::ostringstream report;
    std::streambuf* const standardError = std::cerr.rdbuf(report.rdbuf());
    window->finish(ctx.pc, 0);
    std::cerr.rdbuf(standardError);
    run.stats = report.str();
    // Every frame the window showed, from the first, timed by the window itself: one that came
    // early, after a key, is shown at its moment in a later step, where no frame hook sees it.
    run.longestFrame_ms = longestFrame_ms(run.stats);
    run.keys_ms = keys.latencies_ms();
    std::sort(run.keys_ms.begin(), run.keys_ms.end());
    run.ran = true;
    return run;
}

void printWindowRun(const WindowRun& run, Scene scene, bool sound) {
    std::fputs(run.stats.c_str(), stdout);
    if (!run.reachedTheEnd) std::printf("the program ended before the time was up\n");
    std::printf("run                       %s, %s\n", sceneName(scene),
                sound ? "with sound" : "silent");
    if (scene == Scene::Game)
        std::printf("at the end                round %d, score %d\n", run.round, run.score);
    std::printf("wall time                 %.3f s\n", run.wall_s);
    std::printf("virtual / wall            %.5f (%+.3f %% of speed %g)\n",
                run.virtual_s / run.wall_s, (run.virtual_s / run.wall_s / run.speed - 1) * 100,
                run.speed);
    std::printf("largest lag               %.3f ms\n", run.largestLag_s * 1000);
    std::printf("CPU, share of one core    %s (the display server meanwhile %s)\n",
                percent(run.cpu_share).c_str(), percent(run.display_share).c_str());
    std::printf("  the key injector        %s more in the same process (%s in all)\n",
                percent(run.injector_share).c_str(),
                percent(run.cpu_share + run.injector_share).c_str());
    std::printf("wake-ups                  %.0f a second\n", run.wakeUps_per_s);
    if (!run.keys_ms.empty()) {
        std::printf(
            "key to port 60h           median %.3f ms, 99th %.3f ms, largest %.3f ms (%zu keys)\n",
            run.percentile(0.5), run.percentile(0.99), run.keys_ms.back(), run.keys_ms.size());
    }
    std::printf("window opened in          %.3f s\n", run.open_s);
    std::printf("memory                    %.1f MB resident, %.1f MB at most\n",
                static_cast<double>(run.rss_kB) / 1024, static_cast<double>(run.peak_kB) / 1024);
    std::printf("threads                   %ld\n", run.threads);
    std::fflush(stdout);
}

struct DosboxProgram {
    const char* what;
    const char* file;
};
constexpr DosboxProgram kWholeScreen{"whole screen", "CGAFULL.COM"};
constexpr DosboxProgram kTwoRows{"two rows", "CGAROWS.COM"};

double withDisplay(double cpu_share, double display_share) {
    return display_share >= 0 ? cpu_share + display_share : -1;
}

std::string ratio(double ours, double theirs) {
    if (ours < 0 || theirs <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ours / theirs);
    return text;
}

void printDosboxSideBySide(const std::string& display, double seconds, const WindowRun& window,
                           bool sound, int displayServer) {
    if (!dosboxAvailable()) {
        std::printf("DOSBox side by side      not run (needs dosbox, and nasm when building)\n");
        return;
    }
    std::printf("\nside by side, %.0f s each, %s    vortane   DOSBox    vortane / DOSBox\n",
                seconds, sound ? "with sound" : "silent");
    for (const DosboxProgram& p : {kWholeScreen, kTwoRows}) {
        const std::optional<DosboxRun> run =
            runDosbox(display, p.file, sound, 2, seconds, displayServer);
        const std::string what = std::string("DOSBox, ") + p.what;
        if (!run) {
            std::printf("%-36s did not run\n", what.c_str());
            continue;
        }
        std::printf("%-36s %-9s %-9s %s\n", (what + ", CPU").c_str(),
                    percent(window.cpu_share).c_str(), percent(run->cpu_share).c_str(),
                    ratio(window.cpu_share, run->cpu_share).c_str());
        const double ours = withDisplay(window.cpu_share, window.display_share);
        const double theirs = withDisplay(run->cpu_share, run->display_share);
        if (ours >= 0 && theirs >= 0)
            std::printf("%-36s %-9s %-9s %s\n", "  with the display server's",
                        percent(ours).c_str(), percent(theirs).c_str(),
                        ratio(ours, theirs).c_str());
    }
}

// The goals, side by side: games with sound and silent in the window, DOSBox's two programs with
// sound and silent, every CPU figure with the display server's.
void printGoals(const std::string& display, double seconds, int displayServer) {
    const WindowRun loud = runWindow(display, Scene::Game, true, seconds, displayServer);
    const WindowRun quiet = runWindow(display, Scene::Game, false, seconds, displayServer);
    if (!loud.ran || !quiet.ran) return;
    std::printf("games on Easy, with sound:\n");
    printWindowRun(loud, Scene::Game, true);
    std::printf("\ngames on Easy, silent:\n");
    printWindowRun(quiet, Scene::Game, false);
    if (!dosboxAvailable()) {
        std::printf("\nthe goals need DOSBox (and nasm when building): not run\n");
        return;
    }
    auto dosbox = [&](const DosboxProgram& p, bool sound) {
        const std::optional<DosboxRun> run =
            runDosbox(display, p.file, sound, 2, seconds, displayServer);
        return run ? withDisplay(run->cpu_share, run->display_share) : -1;
    };
    const double rowsLoud = dosbox(kTwoRows, true);
    const double rowsQuiet = dosbox(kTwoRows, false);
    const double wholeQuiet = dosbox(kWholeScreen, false);
    const double ourLoud = withDisplay(loud.cpu_share, loud.display_share);
    const double ourQuiet = withDisplay(quiet.cpu_share, quiet.display_share);
    auto points = [](double a, double b) {
        if (a < 0 || b < 0) return std::string("-");
        char text[32];
        std::snprintf(text, sizeof text, "%+.1f pt", (a - b) * 100);
        return std::string(text);
    };
    char keys[48], frame[32], memory[32];
    std::snprintf(keys, sizeof keys, "%.3f / %.3f ms", loud.percentile(0.99),
                  quiet.percentile(0.99));
    std::snprintf(frame, sizeof frame, "%.3f ms",
                  std::max(loud.longestFrame_ms, quiet.longestFrame_ms));
    std::snprintf(memory, sizeof memory, "%.1f MB",
                  static_cast<double>(std::max(loud.peak_kB, quiet.peak_kB)) / 1024);

    std::printf("\nthe goals, %.0f s each (CPU of the window's threads with the display server's; the "
                "key injector's thread apart)\n",
                seconds);
    const char* const row = "%-46s %-17s %-9s %-6s %s\n";
    std::printf(row, "", "vortane", "DOSBox", "ratio", "goal");
    std::printf(row, "game with sound / two rows with sound", percent(ourLoud).c_str(),
                percent(rowsLoud).c_str(), ratio(ourLoud, rowsLoud).c_str(), "at most 0.20");
    std::printf(row, "game silent / whole screen silent", percent(ourQuiet).c_str(),
                percent(wholeQuiet).c_str(), ratio(ourQuiet, wholeQuiet).c_str(), "at most 0.15");
    std::printf(row, "  the same with the key injector's thread",
                (percent(ourLoud < 0 ? -1 : ourLoud + loud.injector_share) + " / " +
                 percent(ourQuiet < 0 ? -1 : ourQuiet + quiet.injector_share))
                    .c_str(),
                "", "", "");
    std::printf(row, "sound's own cost (with sound less silent)", points(ourLoud, ourQuiet).c_str(),
                points(rowsLoud, rowsQuiet).c_str(), "", "at most DOSBox's");
    std::printf(row, "key to port 60h, 99th (with sound / silent)", keys, "", "", "at most 0.5 ms");
    std::printf(row, "longest frame, start-up included", frame, "", "", "at most 1 ms");
    std::printf(row, "peak memory", memory, "", "", "at most 20 MB");
}

// Sound needs a device: on a machine without one, SDL's disk driver takes the samples at the
// pace a device would, into /dev/null, for the window and DOSBox alike.
void findSoundDevice() {
    if (std::getenv("SDL_AUDIODRIVER")) return;
    bool found = false;
    // ALSA tells of every device it cannot open, at length, on standard error.
    std::fflush(stderr);
    const int standardError = dup(STDERR_FILENO);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDERR_FILENO);
    close(nothing);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = 48000;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        if (const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0)) {
            SDL_CloseAudioDevice(device);
            found = true;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    if (found) return;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::printf("no sound device: sound goes through SDL's disk driver into /dev/null\n");
}

// The look's own cost: the same run in the plain look and then in `look`, and what the second
// cost more.
WindowRun printLookCost(const std::string& display, Scene scene, bool sound, double seconds,
                        int displayServer, double speed, WindowLook shown) {
    const WindowRun plain = runWindow(display, scene, sound, seconds, displayServer, speed,
                                      {shown.scale, host::PictureLook::Plain});
    const WindowRun looked = runWindow(display, scene, sound, seconds, displayServer, speed, shown);
    if (!plain.ran || !looked.ran) return looked;
    const std::string name(host::pictureLookName(shown.look));
    std::printf("the plain look, scale %d:\n", shown.scale);
    printWindowRun(plain, scene, sound);
    std::printf("\n%s, scale %d:\n", name.c_str(), shown.scale);
    printWindowRun(looked, scene, sound);
    const double plainAll = withDisplay(plain.cpu_share, plain.display_share);
    const double lookedAll = withDisplay(looked.cpu_share, looked.display_share);
    std::printf("\n%s' own cost            CPU %+.1f pt (%s against %s)", name.c_str(),
                (looked.cpu_share - plain.cpu_share) * 100, percent(looked.cpu_share).c_str(),
                percent(plain.cpu_share).c_str());
    if (plainAll >= 0 && lookedAll >= 0)
        std::printf(", with the display server's %+.1f pt", (lookedAll - plainAll) * 100);
    std::printf("\n");
    std::fflush(stdout);
    return looked;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    bool sound = false;
    Scene scene = Scene::Attract;
    bool dosbox = true;
    bool goals = false;
    double speed = 1;
    WindowLook shown;
    std::string displayName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sound")
            sound = true;
        else if (arg == "--game")
            scene = Scene::Game;
        else if (arg == "--notice")
            scene = Scene::Notice;
        else if (arg == "--no-dosbox")
            dosbox = false;
        else if (arg == "--goals")
            goals = true;
        else if (arg == "--speed" && i + 1 < argc)
            speed = std::atof(argv[++i]);
        else if (arg == "--display" && i + 1 < argc)
            displayName = argv[++i];
        else if (arg == "--scale" && i + 1 < argc)
            shown.scale = std::clamp(std::atoi(argv[++i]), 1, 5);
        else if (arg == "--look" && i + 1 < argc)
            shown.look = host::parsePictureLook(argv[++i]).value_or(host::PictureLook::Plain);
        else
            seconds = std::atof(argv[i]);
    }
    // A plain virtual display of its own, unless one is named (a desktop's, say).
    std::unique_ptr<XvfbDisplay> ownDisplay;
    if (displayName.empty()) {
        // Room for the window at the scale asked for (at most 5, 3520 × 2640 with its frame).
        ownDisplay = std::make_unique<XvfbDisplay>(
            XvfbDisplay::Screen::Plain, 30, shown.scale == 1 ? "1024x768x24" : "3840x2880x24");
        if (!ownDisplay->ok()) {
            std::fprintf(stderr, "vortane_window_bench: cannot start Xvfb\n");
            return 1;
        }
        displayName = ownDisplay->name();
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    const int displayServer = childProcess("Xvfb").value_or(0);
    if (sound || goals) findSoundDevice();

    if (goals) {
        printGoals(displayName, seconds, displayServer);
        return 0;
    }
    const bool plain = shown.look == host::PictureLook::Plain;
    const WindowRun run =
        plain ? runWindow(displayName, scene, sound, seconds, displayServer, speed, shown)
              : printLookCost(displayName, scene, sound, seconds, displayServer, speed, shown);
    if (!run.ran) return 1;
    if (plain) printWindowRun(run, scene, sound);
    if (dosbox) printDosboxSideBySide(displayName, seconds, run, sound, displayServer);
    return 0;
}
