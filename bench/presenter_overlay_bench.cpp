// What the host's overlay costs a frame of the window: the program plays the window benchmark's
// games on Easy, as fast as it goes, and each of its frames is shown in a real window on a plain
// virtual display of its own, with no overlay, with a note, with a note and a replay's position
// bar that moves with the game, and with a note shown and taken away every second; on the
// window's surface (sent by shared memory) and with SDL's OpenGL renderer, at scale 1 and over the
// whole screen. Prints, for each, the frames presented and the time show() took a frame (median,
// 99th percentile, largest and mean, wall and the process's CPU), and the display server's CPU a
// frame. The window waits for the server to take a frame before the next one, as it does before
// it sleeps, untimed. Each case runs ROUNDS times, by turns with the others, and its best figures
// are shown. Asserts nothing.
//
//   vortane_presenter_bench [SECONDS [ROUNDS]]
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench_program.h"
#include "host/keys/key_names.h"
#include "host/present/host_overlay.h"
#include "host/window/video_presenter.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "process_cpu.h"
#include "startup/entry.h"
#include "state/context.h"
#include "xvfb_display.h"

namespace {

using Clock = std::chrono::steady_clock;

double threadCpu_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct Overlaying {
    const char* what;
    // The overlay at virtual second `at_s`.
    std::function<host::HostOverlay(double at_s)> at;
};

const Overlaying kOverlayings[] = {
    {"none", [](double) { return host::HostOverlay{}; }},
    {"note",
     [](double) {
         return host::HostOverlay{"saved to slot 3", std::nullopt};
     }},
    {"note and moving bar",
     [](double at_s) {
         return host::HostOverlay{"replay", host::PlayPosition{at_s, 300, false, 1}};
     }},
    {"note every other second",
     [](double at_s) {
         return host::HostOverlay{static_cast<long>(at_s) % 2 ? "rewinding" : "", std::nullopt};
     }},
};

struct Drawing {
    const char* what;
    const char* renderDriver;
};
constexpr Drawing kDrawings[] = {{"surface", "software"}, {"renderer", "opengl"}};

struct WindowSize {
    const char* what;
    int width = 0;  // 0: at scale 1
    int height = 0;
};
constexpr WindowSize kSizes[] = {{"scale 1", 0, 0}, {"whole screen", 1024, 768}};

// Each frame of the program shown in the window, the overlay set just before.
class PresentingHost : public pc::Host {
  public:
    PresentingHost(host::VideoPresenter& presenter, const Overlaying& overlaying, pc::Ticks end)
        : presenter_(presenter), overlaying_(overlaying), end_(end) {}

    bool skipsSteps() const override { return true; }
    pc::Ticks nextDeadline() const override { return end_; }
    void onDeadline(pc::Pc&) override { throw pc::ProgramExit{0}; }
    bool wantsFrames() const override { return true; }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override {
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpu_ns();
        presenter_.setOverlay(overlaying_.at(pc::ticksToSeconds(at)));
        const bool presented = presenter_.show(state, at).presented;
        cpu_ns += threadCpu_ns() - cpuStart;
        frames_us.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        presentedCount += presented;
        presenter_.awaitSent();
    }

    std::vector<double> frames_us;
    double cpu_ns = 0;
    int presentedCount = 0;

  private:
    host::VideoPresenter& presenter_;
    const Overlaying& overlaying_;
    pc::Ticks end_;
};

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return -1;
    return sorted[static_cast<std::size_t>(static_cast<double>(sorted.size() - 1) * p + 0.5)];
}

bool sizeWindow(SDL_Window* window, const WindowSize& size) {
    if (!size.width) return true;
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, size.width, size.height);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    for (;;) {
        SDL_PumpEvents();
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        if (width == size.width && height == size.height) return true;
        if (Clock::now() > end) return false;
        SDL_Delay(10);
    }
}

// What frames cost in one run, in microseconds a frame.
struct Figures {
    std::size_t frames = 0;
    int presented = 0;
    double median_us = 0;
    double p99_us = 0;
    double largest_us = 0;
    double mean_us = 0;
    double cpu_us = 0;
    double server_us = -1;  // the display server's CPU, when known

    // The better of two runs, figure by figure: what the frames cost with the least disturbance
    // from whatever else the machine ran meanwhile.
    void keepBest(const Figures& other) {
        median_us = std::min(median_us, other.median_us);
        p99_us = std::min(p99_us, other.p99_us);
        largest_us = std::min(largest_us, other.largest_us);
        mean_us = std::min(mean_us, other.mean_us);
        cpu_us = std::min(cpu_us, other.cpu_us);
        if (other.server_us >= 0 && (server_us < 0 || other.server_us < server_us))
            server_us = other.server_us;
    }
};

Figures figuresOf(const PresentingHost& presenting, std::optional<double> serverStart,
                  std::optional<double> serverEnd) {
    Figures f;
    std::vector<double> sorted = presenting.frames_us;
    std::sort(sorted.begin(), sorted.end());
    f.frames = sorted.size();
    f.presented = presenting.presentedCount;
    if (sorted.empty()) return f;
    const auto frames = static_cast<double>(sorted.size());
    f.median_us = percentile(sorted, 0.5);
    f.p99_us = percentile(sorted, 0.99);
    f.largest_us = sorted.back();
    double total_us = 0;
    for (const double us : sorted) total_us += us;
    f.mean_us = total_us / frames;
    f.cpu_us = presenting.cpu_ns / frames / 1000;
    if (serverStart && serverEnd) f.server_us = (*serverEnd - *serverStart) * 1e6 / frames;
    return f;
}

// The program's games shown in a window drawn `drawing`'s way, of `size`, with `overlaying`;
// nothing when the window cannot be had so.
std::optional<Figures> runOne(const Drawing& drawing, const WindowSize& size,
                              const Overlaying& overlaying, double seconds, int displayServer,
                              const std::array<std::uint8_t, vortane::DataBlock::kSize>& block) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, drawing.renderDriver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    std::optional<Figures> figures;
    {
        host::VideoPresenter presenter;
        host::WindowSettings settings;
        settings.scale = 1;
        const bool opened = !presenter.open(settings);
        const bool drawnSo = opened && (SDL_GetRenderer(presenter.window()) != nullptr) ==
                                           (std::string(drawing.what) == "renderer");
        if (drawnSo && sizeWindow(presenter.window(), size)) {
            presenter.redraw();
            PresentingHost presenting(presenter, overlaying, pc::secondsToTicks(seconds));
            vortane::Context ctx(presenting);
            ctx.block.fill(block);
            ctx.data.difficulty = vortane::Difficulty::Easy;
            for (const host::KeyEvent& key : scriptedKeys(Scene::Game, seconds)) {
                for (const std::uint8_t byte : host::bytesForKeyEvent(key.code, key.down))
                    ctx.pc.keyboard().queue(key.at, byte);
            }
            const std::optional<double> serverStart = processCpuSeconds(displayServer);
            try {
                vortane::setupEnvironment(ctx);
                vortane::runProgram(ctx);
            } catch (const pc::ProgramExit&) {
            }
            figures = figuresOf(presenting, serverStart, processCpuSeconds(displayServer));
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHints();
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    XvfbDisplay display(XvfbDisplay::Screen::Plain);
    if (!display.ok()) {
        std::fprintf(stderr, "vortane_presenter_bench: cannot start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    const int displayServer = childProcess("Xvfb").value_or(0);
    std::array<std::uint8_t, vortane::DataBlock::kSize> block{};
    if (!readDataBlock(block)) {
        std::fprintf(stderr, "vortane_presenter_bench: no VORTANE.EXE in %s\n", VORTANE_BUILD_DIR);
        return 1;
    }
    struct Case {
        const Drawing* drawing;
        const WindowSize* size;
        const Overlaying* overlaying;
        std::optional<Figures> best;
    };
    std::vector<Case> cases;
    for (const Drawing& drawing : kDrawings) {
        for (const WindowSize& size : kSizes) {
            for (const Overlaying& overlaying : kOverlayings)
                cases.push_back({&drawing, &size, &overlaying, std::nullopt});
        }
    }
    // Round after round of every case in turn, so that a busy spell of the machine falls on all.
    for (int round = 0; round < rounds; ++round) {
        for (Case& c : cases) {
            const std::optional<Figures> f =
                runOne(*c.drawing, *c.size, *c.overlaying, seconds, displayServer, block);
            if (!f) continue;
            if (c.best)
                c.best->keepBest(*f);
            else
                c.best = f;
        }
    }
    std::printf("games on Easy, %.0f virtual s a run, the best of %d runs; show() a frame, us\n",
                seconds, rounds);
    std::printf("%-9s %-13s %-24s %6s %6s  %7s %7s %8s  %7s %7s  %7s\n", "drawing", "window",
                "overlay", "frames", "shown", "median", "99th", "largest", "mean", "CPU", "server");
    for (const Case& c : cases) {
        if (!c.best) {
            std::printf("%-9s %-13s %-24s not available on this display\n", c.drawing->what,
                        c.size->what, c.overlaying->what);
            continue;
        }
        const Figures& f = *c.best;
        char server[32] = "-";
        if (f.server_us >= 0) std::snprintf(server, sizeof server, "%.1f", f.server_us);
        std::printf("%-9s %-13s %-24s %6zu %6d  %7.1f %7.1f %8.1f  %7.1f %7.1f  %7s\n",
                    c.drawing->what, c.size->what, c.overlaying->what, f.frames, f.presented,
                    f.median_us, f.p99_us, f.largest_us, f.mean_us, f.cpu_us, server);
    }
    return 0;
}
