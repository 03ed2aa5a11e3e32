// How closely the window back end keeps virtual time with the wall clock, in a real window on a
// virtual display of its own, while the program runs its attract screen (Enter at the notice and
// in the menu lead there; the F10 presses injected meanwhile only switch its sound on). Prints the
// ratio of virtual to wall time, the largest lag of the virtual clock, the CPU used as a share of
// one core, how long an injected key event takes to reach port 60h, how long the window takes to
// show each frame (building, uploading and presenting it), how long it took to open, and the
// process's memory and threads at the end. Asserts nothing.
//
//   vortane_window_bench [SECONDS] [--sound]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/window/window_host.h"
#include "observed_host.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "state/context.h"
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
            std::this_thread::sleep_for(std::chrono::milliseconds(3000));
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(97));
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
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void delivered() {
        std::lock_guard lock(mutex_);
        if (pushed_.empty()) return;
        latencies_ms_.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - pushed_.front()).count());
        pushed_.pop_front();
    }
    std::vector<double> latencies_ms() const { return latencies_ms_; }

  private:
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::deque<Clock::time_point> pushed_;
    std::vector<double> latencies_ms_;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    bool sound = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sound")
            sound = true;
        else
            seconds = std::atof(argv[i]);
    }
    XvfbDisplay display;
    if (!display.ok()) {
        std::fprintf(stderr, "vortane_window_bench: cannot start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", display.name().c_str(), 1);

    host::HostOptions options;
    options.scale = 1;
    options.noSound = !sound;
    options.stats = true;  // the window's own figures, on standard error at the end
    std::unique_ptr<host::RunHost> window = host::makeWindowHost(options, {});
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
    for (const pc::Ticks at : {pc::secondsToTicks(0.3), pc::secondsToTicks(0.6)}) {
        ctx.pc.keyboard().queue(at, 28);  // Enter
        ctx.pc.keyboard().queue(at + pc::secondsToTicks(0.05), 28 + 128);
    }

    KeyInjector keys;
    observed.keyDelivered = [&](pc::Ticks, std::uint8_t) { keys.delivered(); };
    Clock::time_point wallStart;
    pc::Ticks virtualStart = 0;
    double largestLag_s = 0;
    observed.afterAdvance = [&](pc::Ticks to) {
        const double lag = secondsSince(wallStart) - pc::ticksToSeconds(to - virtualStart);
        largestLag_s = std::max(largestLag_s, lag);
        if (secondsSince(wallStart) >= seconds) throw pc::ProgramExit{0};
    };

    window->start(ctx.pc);
    wallStart = Clock::now();
    virtualStart = ctx.pc.now();
    const double cpuStart = cpuSeconds();
    const long wakeUpsStart = wakeUps();
    keys.start();
    try {
        vortane::setupEnvironment(ctx);
        vortane::runProgram(ctx);
    } catch (const pc::ProgramExit&) {
    }
    const bool reachedTheEnd = secondsSince(wallStart) >= seconds;
    const double wall_s = secondsSince(wallStart);
    const double virtual_s = pc::ticksToSeconds(ctx.pc.now() - virtualStart);
    const double cpu_s = cpuSeconds() - cpuStart;
    const long wakeUpCount = wakeUps() - wakeUpsStart;
    const long rss_kB = processStatus("VmRSS");
    const long peak_kB = processStatus("VmHWM");
    const long threads = processStatus("Threads");
    keys.stop();
    window->finish(ctx.pc, 0);

    std::vector<double> latencies = keys.latencies_ms();
    std::sort(latencies.begin(), latencies.end());
    if (!reachedTheEnd) std::printf("the program ended before the time was up\n");
    std::printf("wall time                 %.3f s\n", wall_s);
    std::printf("virtual / wall            %.5f (%+.3f %%)\n", virtual_s / wall_s,
                (virtual_s / wall_s - 1) * 100);
    std::printf("largest lag               %.3f ms\n", largestLag_s * 1000);
    std::printf("CPU, share of one core    %.1f %%\n", cpu_s / wall_s * 100);
    std::printf("wake-ups                  %.0f a second\n",
                static_cast<double>(wakeUpCount) / wall_s);
    if (!latencies.empty()) {
        std::printf(
            "key to port 60h           median %.3f ms, 99th %.3f ms, largest %.3f ms (%zu keys)\n",
            latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100],
            latencies.back(), latencies.size());
    }
    std::vector<double> frames = observed.frames_us();
    if (!frames.empty()) {
        double total = 0;
        for (const double f : frames) total += f;
        std::sort(frames.begin(), frames.end());
        std::printf(
            "frame shown in            mean %.1f us, 99th %.1f us, largest %.1f us (%zu frames)\n",
            total / static_cast<double>(frames.size()), frames[frames.size() * 99 / 100],
            frames.back(), frames.size());
    }
    std::printf("window opened in          %.3f s\n", open_s);
    std::printf("memory                    %.1f MB resident, %.1f MB at most\n",
                static_cast<double>(rss_kB) / 1024, static_cast<double>(peak_kB) / 1024);
    std::printf("threads                   %ld\n", threads);
    return 0;
}
