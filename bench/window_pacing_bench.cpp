// How closely the window back end keeps virtual time with the wall clock, in a real window on a
// virtual display of its own, while the program runs its attract screen (Enter at the notice and
// in the menu lead there; the F10 presses injected meanwhile only switch its sound on) or, with
// --game, games on Easy played by a script. Prints the ratio of virtual to wall time, the largest
// lag of the virtual clock, the CPU used as a share of one core (and the display server's), how
// long an injected key event takes to reach port 60h, how long the window takes to show each frame
// (building, uploading and presenting it) and which frames took longest, how long it took to open,
// and the process's memory and threads at the end; the window's own --stats lines come first.
// Where DOSBox is installed and the build assembled the DOS programs of bench/dos (with nasm), it
// then runs DOSBox on the same display for as long, with a CGA program that rewrites the whole
// screen at every retrace and one that rewrites two rows, and prints the CPU of both side by side.
// Asserts nothing.
//
//   vortane_window_bench [SECONDS] [--sound] [--game] [--no-dosbox] [--display NAME]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dosbox_run.h"
#include "host/recording/key_script.h"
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

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The times the process's threads gave up the processor to wait: each sleep or wait that
// blocked, the key injector's (about ten a second) included.
long wakeUps() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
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

// Times every frame the window is handed, from the call to its return.
class FrameTimer : public ObservedHost {
  public:
    using ObservedHost::ObservedHost;
    void onFrame(pc::Ticks at, const pc::VideoState& state) override {
        const Clock::time_point start = Clock::now();
        ObservedHost::onFrame(at, state);
        frames_us_.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::vector<double> frames_us() const { return frames_us_; }

  private:
    std::vector<double> frames_us_;
};

// The data block of the VORTANE.EXE the build placed beside the program.
bool readDataBlock(std::array<std::uint8_t, vortane::DataBlock::kSize>& block) {
    std::ifstream file(VORTANE_BUILD_DIR "/VORTANE.EXE", std::ios::binary);
    file.seekg(vortane::DataBlock::kFileOffset);
    file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
    return static_cast<bool>(file);
}

// Pushes key events into SDL's queue from another thread, as the system's input would, and
// pairs each with the moment its byte reaches the PC.
class KeyInjector {
  public:
    void start() {
        thread_ = std::thread([this] {
            bool down = true;
            // The first presses come once the attract screen scrolls (a key held as it starts
            // would end it on its release).
            if (pause(std::chrono::milliseconds(3000))) return;
            while (!pause(std::chrono::milliseconds(97))) {
                SDL_Event event{};
                event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
                event.key.keysym.scancode = SDL_SCANCODE_F10;
                {
                    std::lock_guard lock(mutex_);
                    pushed_.push_back(Clock::now());
                }
                SDL_PushEvent(&event);
                down = !down;
            }
        });
    }
    // Ends the pushing at once, before the window closes.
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

  private:
    // Waits for `time` or until stopped; true when stopped.
    bool pause(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, time, [this] { return stop_; });
    }

    std::thread thread_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::mutex mutex_;
    std::deque<Clock::time_point> pushed_;
    std::vector<double> latencies_ms_;
};

struct KeyPress {
    double at_s;
    double held_s;
    std::uint8_t code;
};

// Enter at the notice and in the menu: the attract screen. With `game`, games on Easy as the
// headless benchmark plays them: a self-destruct every ten seconds (on the attract screen the same
// key starts the next game), F1 held down and the ship swept from side to side.
std::vector<KeyPress> scriptedPresses(bool game, double run_s) {
    using namespace pc::scan_code;
    std::vector<KeyPress> presses{{0.3, 0.05, kEnter}, {0.6, 0.05, kEnter}};
    if (!game) return presses;
    for (double t = 2; t < run_s; t += 10) presses.push_back({t, 0.1, kBackspace});
    for (double t = 3; t < run_s; t += 4) {
        presses.push_back({t, 1.5, kF1});
        presses.push_back({t, 1.8, (static_cast<int>(t) / 4) % 2 == 0 ? kLeft : kRight});
    }
    return presses;
}

// The share of one core a process used over `wall_s`, from its CPU time at the start and end.
double share(std::optional<double> start, std::optional<double> end, double wall_s) {
    return start && end ? (*end - *start) / wall_s : -1;
}

std::string percent(double share) {
    if (share < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100);
    return text;
}

void printDosboxSideBySide(const std::string& display, double seconds, double vortane_share,
                           double vortaneDisplay_share, int displayServer) {
    if (!dosboxAvailable()) {
        std::printf("DOSBox side by side      not run (needs dosbox, and nasm when building)\n");
        return;
    }
    std::printf("\nside by side, %.0f s each    vortane   DOSBox    vortane / DOSBox\n", seconds);
    const struct {
        const char* what;
        const char* program;
    } programs[] = {{"DOSBox, whole screen", "CGAFULL.COM"}, {"DOSBox, two rows", "CGAROWS.COM"}};
    for (const auto& p : programs) {
        const std::optional<DosboxRun> run =
            runDosbox(display, p.program, 2, seconds, displayServer);
        if (!run) {
            std::printf("%-26s did not run\n", p.what);
            continue;
        }
        std::printf("%-26s %-9s %-9s %.2f\n", (std::string(p.what) + ", CPU").c_str(),
                    percent(vortane_share).c_str(), percent(run->cpu_share).c_str(),
                    vortane_share / run->cpu_share);
        if (run->display_share >= 0 && vortaneDisplay_share >= 0)
            std::printf("%-26s %-9s %-9s\n", "  display server's CPU",
                        percent(vortaneDisplay_share).c_str(), percent(run->display_share).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    bool sound = false;
    bool game = false;
    bool dosbox = true;
    std::string displayName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sound")
            sound = true;
        else if (arg == "--game")
            game = true;
        else if (arg == "--no-dosbox")
            dosbox = false;
        else if (arg == "--display" && i + 1 < argc)
            displayName = argv[++i];
        else
            seconds = std::atof(argv[i]);
    }
    // A plain virtual display of its own, unless one is named (a desktop's, say).
    std::unique_ptr<XvfbDisplay> ownDisplay;
    if (displayName.empty()) {
        ownDisplay = std::make_unique<XvfbDisplay>(XvfbDisplay::Screen::Plain);
        if (!ownDisplay->ok()) {
            std::fprintf(stderr, "vortane_window_bench: cannot start Xvfb\n");
            return 1;
        }
        displayName = ownDisplay->name();
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    const int displayServer = childProcess("Xvfb").value_or(0);

    host::HostOptions options;
    options.scale = 1;
    options.noSound = !sound;
    options.stats = true;  // the window's own figures, on standard error at the end
    // The script's keys come through the window's own key script, each queued at its moment.
    std::vector<host::KeyEvent> script;
    for (const KeyPress& p : scriptedPresses(game, seconds)) {
        script.push_back({pc::secondsToTicks(p.at_s), p.code, true});
        script.push_back({pc::secondsToTicks(p.at_s + p.held_s), p.code, false});
    }
    std::stable_sort(script.begin(), script.end(),
                     [](const host::KeyEvent& a, const host::KeyEvent& b) { return a.at < b.at; });
    host::Recording replayed;
    replayed.events = script;
    std::unique_ptr<host::RunHost> window = host::makeWindowHost(options, std::move(replayed));
    FrameTimer observed(*window);
    const Clock::time_point openStart = Clock::now();
    const auto openError = window->open();
    const double open_s = secondsSince(openStart);
    if (const auto& error = openError) {
        std::fprintf(stderr, "vortane_window_bench: %s\n", error->c_str());
        return 1;
    }
    std::array<std::uint8_t, vortane::DataBlock::kSize> block{};
    if (!readDataBlock(block)) {
        std::fprintf(stderr, "vortane_window_bench: no VORTANE.EXE in %s\n", VORTANE_BUILD_DIR);
        return 1;
    }
    vortane::Context ctx(observed);
    ctx.block.fill(block);
    if (game) ctx.data.difficulty = vortane::Difficulty::Easy;

    KeyInjector keys;
    observed.keyDelivered = [&](pc::Ticks, std::uint8_t code) { keys.delivered(code); };
    Clock::time_point wallStart;
    pc::Ticks virtualStart = 0;
    double largestLag_s = 0;
    observed.afterAdvance = [&](pc::Ticks to) {
        const double wall_s = secondsSince(wallStart);
        largestLag_s = std::max(largestLag_s, wall_s - pc::ticksToSeconds(to - virtualStart));
        if (wall_s >= seconds) throw pc::ProgramExit{0};
    };

    window->start(ctx.pc);
    wallStart = Clock::now();
    virtualStart = ctx.pc.now();
    const double cpuStart = cpuSeconds();
    const std::optional<double> displayStart = processCpuSeconds(displayServer);
    const long wakeUpsStart = wakeUps();
    keys.start();
    try {
        vortane::setupEnvironment(ctx);
        vortane::runProgram(ctx);
    } catch (const pc::ProgramExit&) {
    }
    const double wall_s = secondsSince(wallStart);
    const bool reachedTheEnd = wall_s >= seconds;
    const double virtual_s = pc::ticksToSeconds(ctx.pc.now() - virtualStart);
    const double cpu_share = (cpuSeconds() - cpuStart) / wall_s;
    const double display_share = share(displayStart, processCpuSeconds(displayServer), wall_s);
    const long wakeUpCount = wakeUps() - wakeUpsStart;
    const long rss_kB = processStatus("VmRSS");
    const long peak_kB = processStatus("VmHWM");
    const long threads = processStatus("Threads");
    keys.stop();
    window->finish(ctx.pc, 0);

    std::vector<double> latencies = keys.latencies_ms();
    std::sort(latencies.begin(), latencies.end());
    if (!reachedTheEnd) std::printf("the program ended before the time was up\n");
    std::printf("run                       %s, %s\n", game ? "games on Easy" : "attract screen",
                sound ? "with sound" : "silent");
    if (game)
        std::printf("at the end                round %d, score %d\n",
                    static_cast<int>(ctx.image.get(vortane::var::round)),
                    static_cast<int>(ctx.image.get(vortane::var::score)));
    std::printf("wall time                 %.3f s\n", wall_s);
    std::printf("virtual / wall            %.5f (%+.3f %%)\n", virtual_s / wall_s,
                (virtual_s / wall_s - 1) * 100);
    std::printf("largest lag               %.3f ms\n", largestLag_s * 1000);
    std::printf("CPU, share of one core    %s (the display server meanwhile %s)\n",
                percent(cpu_share).c_str(), percent(display_share).c_str());
    std::printf("wake-ups                  %.0f a second\n",
                static_cast<double>(wakeUpCount) / wall_s);
    if (!latencies.empty()) {
        std::printf(
            "key to port 60h           median %.3f ms, 99th %.3f ms, largest %.3f ms (%zu keys)\n",
            latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100],
            latencies.back(), latencies.size());
    }
    const std::vector<double> frames = observed.frames_us();
    if (!frames.empty()) {
        std::vector<double> sorted = frames;
        double total = 0;
        for (const double f : frames) total += f;
        std::sort(sorted.begin(), sorted.end());
        std::printf(
            "frame shown in            mean %.1f us, 99th %.1f us, largest %.1f us (%zu frames)\n",
            total / static_cast<double>(frames.size()), sorted[sorted.size() * 99 / 100],
            sorted.back(), frames.size());
        // Which frames: the first ones draw the whole window, later ones what changed.
        std::vector<std::size_t> order(frames.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        const std::size_t shown = std::min<std::size_t>(5, order.size());
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown),
                          order.end(),
                          [&](std::size_t a, std::size_t b) { return frames[a] > frames[b]; });
        std::printf("longest frames            ");
        for (std::size_t i = 0; i < shown; ++i)
            std::printf("%s#%zu %.0f us", i ? ", " : "", order[i], frames[order[i]]);
        std::printf("\n");
    }
    std::printf("window opened in          %.3f s\n", open_s);
    std::printf("memory                    %.1f MB resident, %.1f MB at most\n",
                static_cast<double>(rss_kB) / 1024, static_cast<double>(peak_kB) / 1024);
    std::printf("threads                   %ld\n", threads);
    std::fflush(stdout);
    if (dosbox)
        printDosboxSideBySide(displayName, seconds, cpu_share, display_share, displayServer);
    return 0;
}
