// What time travel costs, through the run the window and the headless back end share, in this
// process and without a window: a scripted game of an hour is played with the window's time
// travel kept (its record and its pictures of the last stretch, kept as the window keeps them)
// and saved at its end; then
// - the load of that save: from reading the file to the moment the run is shown from (where the
//   back end takes up its pacing, picture and sound), both as the window re-runs it (every frame
//   handed over, the pictures a rewind may go back to kept) and as a headless run does;
// - a rewind's first backward picture: the newest picture kept, unpacked and drawn, at 1 and at
//   60 minutes into the session;
// - the live game's CPU at 1 times with time travel and without: the same stretch of play both
//   ways, and the history's own cost a frame;
// - the memory the history and the kept record take at 60 minutes.
//
//   time_travel_bench [MINUTES]   (60 by default)
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench_program.h"
#include "host/cli/options.h"
#include "host/files/whole_file.h"
#include "host/recording/key_script.h"
#include "host/run/frame_history.h"
#include "host/run/run_recording.h"
#include "host/run/scheduled_run.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "pc/renderer.h"
#include "startup/entry.h"
#include "state/context.h"
#include "state/data_block.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the issue asks of time travel.
constexpr double kRewindGoal_ms = 50;
constexpr double kLoadGoal_ms = 500;
constexpr double kLiveCpuGoal_pp = 0.5;
constexpr double kMemoryGoal_mb = 16;
constexpr double kFrames_hz = 60;

double threadCpu_s() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double since_ms(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The run as a back end with time travel keeps it (the window's way: the record in memory, and
// while catching up only the pictures within a rewind's reach of the moment it is shown from), or
// as a plain headless run, which keeps neither. It follows no clock.
class BenchRun : public host::ScheduledRun {
  public:
    BenchRun(const host::HostOptions& options, host::Recording replayed, bool travels)
        : ScheduledRun(options, std::move(replayed)), travels_(travels) {}

    bool skipsSteps() const override { return true; }
    bool wantsFrames() const override { return travels_; }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override {
        const bool newer = history_.empty() || at > history_.timeOf(history_.size() - 1);
        if (catchingUp()) {
            if (newer && at + pc::secondsToTicks(host::FrameHistory::kSpan_s) >= resumesAt())
                history_.add(at, state);
            return;
        }
        const double begin_s = threadCpu_s();
        history_.add(at, state);
        historyCpu_s_ += threadCpu_s() - begin_s;
        ++liveFrames_;
        if (nextSnapshot_ < snapshotsAt_.size() && at >= snapshotsAt_[nextSnapshot_]) {
            snapshots_.push_back(history_);
            ++nextSnapshot_;
        }
    }

    // The history as it is at each of these moments, for the rewinds.
    void snapshotHistoryAt(std::vector<pc::Ticks> moments) { snapshotsAt_ = std::move(moments); }
    const std::vector<host::FrameHistory>& snapshots() const { return snapshots_; }
    const host::FrameHistory& history() const { return history_; }
    const host::RecordWriter& kept() const { return record(); }
    std::optional<Clock::time_point> shownAt() const { return shownAt_; }
    double shownCpu_s() const { return shownCpu_s_; }
    double historyCpu_s() const { return historyCpu_s_; }
    long liveFrames() const { return liveFrames_; }
    const std::optional<host::Recording>& save() const { return save_; }

  private:
    bool travelsInTime() const override { return travels_; }
    void resumeBackEnd(pc::Pc&) override {
        shownAt_ = Clock::now();
        shownCpu_s_ = threadCpu_s();
    }
    void writeOutput(pc::Pc& pc, const host::TimedOutput& output, pc::Ticks) override {
        if (output.kind == host::TimedOutput::Kind::Save) save_ = saveNow(pc);
    }

    bool travels_;
    host::FrameHistory history_;
    std::vector<pc::Ticks> snapshotsAt_;
    std::size_t nextSnapshot_ = 0;
    std::vector<host::FrameHistory> snapshots_;
    std::optional<Clock::time_point> shownAt_;
    double shownCpu_s_ = 0;
    double historyCpu_s_ = 0;
    long liveFrames_ = 0;
    std::optional<host::Recording> save_;
};

struct Program {
    std::string path = VORTANE_BUILD_DIR "/vortane";  // beside it, the data file
    std::uint32_t checksum = 0;
};

// The program through the run, as main takes it: started again on a fresh machine after each
// travel, to its end.
void runProgram(const Program& program, BenchRun& run) {
    for (;;) {
        vortane::Context ctx(run, {program.path, fs::current_path()}, program.checksum);
        const host::RecordedGame game = run.game();
        ctx.data.startRound = game.startRound;
        run.start(ctx.pc);
        std::optional<int> code;
        try {
            vortane::runMain(ctx, game.gameArgs);
            code = 0;
        } catch (const pc::ProgramExit& exit) {
            code = exit.code;
        } catch (const host::TimeTravel&) {
        }
        if (!code) continue;
        run.finish(ctx.pc, *code);
        return;
    }
}

host::HostOptions optionsOf(const std::vector<std::string>& args) {
    return host::parseHostOptions(args).options;
}

// The benchmarks' game on Easy from round 10: a self-destruct every ten seconds, F1 held and the
// ship swept from side to side.
host::Recording scriptedGame(double game_s) {
    host::Recording game;
    game.events = scriptedKeys(Scene::Game, game_s);
    return game;
}

std::vector<std::string> gameArgs(double game_s) {
    return {"--headless", "--round", "10", "1", "--until", std::to_string(game_s)};
}

struct LoadTime {
    double wall_ms;
    double cpu_ms;  // this thread's: what the load costs, whatever else the machine runs
};

// The time from reading the save to the moment the run is shown from.
LoadTime loadShown(const Program& program, const std::string& savePath, bool travels) {
    const Clock::time_point begin = Clock::now();
    const double beginCpu_s = threadCpu_s();
    host::HostOptions options = optionsOf({"--headless", "--load", savePath});
    host::RecordingScript read = host::readRunRecording(options);
    const pc::Ticks end = std::get<host::Recording>(read).end->at;
    options.untilSeconds = pc::ticksToSeconds(end) + 0.001;  // a moment after it is shown
    BenchRun run(options, std::get<host::Recording>(std::move(read)), travels);
    if (!run.open()) runProgram(program, run);
    if (!run.shownAt()) std::abort();
    return {std::chrono::duration<double, std::milli>(*run.shownAt() - begin).count(),
            (run.shownCpu_s() - beginCpu_s) * 1000};
}

// The key's work up to the first backward picture: the newest picture kept, unpacked and drawn.
std::vector<double> rewindFirstPicture_ms(const host::FrameHistory& history, int times) {
    std::vector<double> taken;
    for (int i = 0; i < times; ++i) {
        const Clock::time_point begin = Clock::now();
        const std::size_t newest = history.size() - 1;
        const pc::Picture picture =
            pc::renderPicture(history.frame(newest), history.timeOf(newest));
        taken.push_back(since_ms(begin));
        if (picture.dots.empty()) std::abort();
    }
    return taken;
}

// The record's vectors and the history's frames as the allocator holds them.
double recordBytes(const host::Recording& record) {
    return static_cast<double>(record.events.capacity() * sizeof(host::KeyEvent) +
                               record.checks.capacity() * sizeof(host::StateCheck) +
                               record.travels.capacity() * sizeof(host::TravelMark));
}

double historyBytes(const host::FrameHistory& history) {
    constexpr double kPerFrame = sizeof(pc::Ticks) + sizeof(std::vector<std::uint8_t>) + 16;
    return static_cast<double>(history.bytes()) + kPerFrame * static_cast<double>(history.size());
}

struct LiveCpu {
    double with_s;
    double without_s;
    double history_s;
    long frames;
};

// The same stretch of play with time travel kept and without, each the best of `rounds`.
LiveCpu liveCpu(const Program& program, double game_s, int rounds) {
    LiveCpu best{1e9, 1e9, 0, 0};
    for (int i = 0; i < rounds; ++i) {
        for (const bool travels : {true, false}) {
            BenchRun run(optionsOf(gameArgs(game_s)), scriptedGame(game_s), travels);
            if (run.open()) std::abort();
            const double begin_s = threadCpu_s();
            runProgram(program, run);
            const double used_s = threadCpu_s() - begin_s;
            if (!travels) {
                best.without_s = std::min(best.without_s, used_s);
            } else if (used_s < best.with_s) {
                best.with_s = used_s;
                best.history_s = run.historyCpu_s();
                best.frames = run.liveFrames();
            }
        }
    }
    return best;
}

const char* verdict(bool met) {
    return met ? "met" : "NOT met";
}

}  // namespace

int main(int argc, char** argv) {
    const double session_min = argc > 1 ? std::atof(argv[1]) : 60;
    if (session_min < 2) {
        std::fprintf(stderr, "usage: time_travel_bench [MINUTES, at least 2]\n");
        return 2;
    }
    const double session_s = session_min * 60;
    Program program;
    std::array<std::uint8_t, vortane::DataBlock::kSize> block{};
    if (!readDataBlock(block)) {
        std::fprintf(stderr, "time_travel_bench: no VORTANE.EXE beside %s\n", program.path.c_str());
        return 1;
    }
    program.checksum = vortane::blockChecksum(block);
    const fs::path scratch =
        fs::temp_directory_path() / ("vortane-time-travel-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::string savePath = (scratch / "session.rec").string();

    // The session: played with time travel kept, saved at its end.
    std::vector<std::string> args = gameArgs(session_s + 0.1);
    args.insert(args.end(), {"--save", std::to_string(session_s) + ":" + savePath});
    BenchRun session(optionsOf(args), scriptedGame(session_s), true);
    session.snapshotHistoryAt({pc::secondsToTicks(60), pc::secondsToTicks(session_s)});
    if (session.open()) std::abort();
    const Clock::time_point played = Clock::now();
    runProgram(program, session);
    const double played_s = since_ms(played) / 1000;
    if (!session.save() || session.snapshots().size() != 2) {
        std::fprintf(stderr, "time_travel_bench: the session did not reach its save\n");
        return 1;
    }
    host::replaceWholeFile(savePath, host::formatRecording(*session.save()), "save");
    std::printf(
        "A session of %g virtual minutes (games on Easy from round 10), played with time "
        "travel kept in %.2f s\n\n",
        session_min, played_s);

    std::printf("Loading its save (%.0f s of play re-run unseen), to the moment it is shown:\n",
                session_s);
    for (const bool travels : {true, false}) {
        std::vector<double> wall_ms, cpu_ms;
        for (int i = 0; i < 5; ++i) {
            const LoadTime load = loadShown(program, savePath, travels);
            wall_ms.push_back(load.wall_ms);
            cpu_ms.push_back(load.cpu_ms);
        }
        const double best = *std::ranges::min_element(wall_ms);
        std::printf(
            "  %-32s best %5.0f ms, median %5.0f ms (CPU best %5.0f ms): %5.0f x (goal %g "
            "ms, %.0f x): %s\n",
            travels ? "as the window (frames, history)" : "as a headless run", best,
            median(wall_ms), *std::ranges::min_element(cpu_ms), session_s * 1000 / best,
            kLoadGoal_ms, session_s * 1000 / kLoadGoal_ms, verdict(best <= kLoadGoal_ms));
    }

    std::printf("\nA rewind's first backward picture (the newest kept, unpacked and drawn):\n");
    const char* when[] = {"1 minute", "the session's end"};
    for (std::size_t i = 0; i < 2; ++i) {
        const host::FrameHistory& history = session.snapshots()[i];
        const std::vector<double> taken = rewindFirstPicture_ms(history, 50);
        const double worst = *std::ranges::max_element(taken);
        std::printf(
            "  at %-18s %4zu pictures over %4.1f s: median %.3f ms, worst %.3f ms (goal "
            "%g ms): %s\n",
            when[i], history.size(),
            pc::ticksToSeconds(history.timeOf(history.size() - 1) - history.timeOf(0)),
            median(taken), worst, kRewindGoal_ms, verdict(worst <= kRewindGoal_ms));
    }

    const double live_s = std::min(session_s, 900.0);
    const LiveCpu cpu = liveCpu(program, live_s, 3);
    const double extra_pp = (cpu.with_s - cpu.without_s) / live_s * 100;
    const double historyPerFrame_us = cpu.history_s / static_cast<double>(cpu.frames) * 1e6;
    const double history_pp = historyPerFrame_us * 1e-6 * kFrames_hz * 100;
    std::printf(
        "\nThe live game at 1 x, %.0f virtual s played with time travel kept and without "
        "(best of 3):\n",
        live_s);
    std::printf("  CPU %.3f s with, %.3f s without: %+.3f percentage points at 1 x (goal %g): %s\n",
                cpu.with_s, cpu.without_s, extra_pp, kLiveCpuGoal_pp,
                verdict(extra_pp <= kLiveCpuGoal_pp));
    std::printf("  of which the history: %.2f us a frame, %.3f percentage points at %g frames/s\n",
                historyPerFrame_us, history_pp, kFrames_hz);

    const double historyMb = historyBytes(session.history()) / (1 << 20);
    const double recordMb = recordBytes(session.kept().kept()) / (1 << 20);
    std::printf(
        "\nMemory at %g minutes: history %.2f MB (%zu pictures), record %.2f MB (%zu "
        "keys, %zu checks): %.2f MB (goal %g MB): %s\n",
        session_min, historyMb, session.history().size(), recordMb,
        session.kept().kept().events.size(), session.kept().kept().checks.size(),
        historyMb + recordMb, kMemoryGoal_mb, verdict(historyMb + recordMb <= kMemoryGoal_mb));

    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
