// The program itself, headless, through a scripted game of 3000 virtual seconds: how many virtual
// seconds it covers a wall second plain and with each output on. Re-simulating a recording (a
// replay, and loading a save) runs at the figure with the record on. Then the hall of fame's
// costs: --verify of an hour of play, and keeping a game of an hour at its end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/desktop/kept_games.h"
#include "host/recording/key_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr long kGame_s = 3000;

// Enter through the notice and the menu; then a self-destruct every ten seconds and, every four,
// F1 held down while the ship sweeps left or right: round after round, on Easy from round 10.
std::string gameScript(long game_s = kGame_s) {
    std::string script = "300 down enter\n350 up enter\n600 down enter\n650 up enter\n";
    std::vector<std::pair<long, std::string>> events;
    for (long t = 2000; t < game_s * 1000; t += 10000) {
        events.emplace_back(t, "down backspace");
        events.emplace_back(t + 100, "up backspace");
    }
    for (long t = 3000; t < game_s * 1000; t += 4000) {
        const std::string side = (t / 4000) % 2 == 0 ? "left" : "right";
        events.emplace_back(t, "down f1");
        events.emplace_back(t + 1, "down " + side);
        events.emplace_back(t + 1500, "up f1");
        events.emplace_back(t + 1801, "up " + side);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, what] : events) script += std::to_string(at) + " " + what + "\n";
    return script;
}

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("vortane-bench-" + std::to_string(getpid()));
    Scratch() {
        fs::create_directories(dir);
        std::ofstream(dir / "game.keys") << gameScript();
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Runs the program with `args` (after its name) to its end, what it prints thrown away when
// `quiet`: its exit status, or -1.
int runProgram(std::vector<std::string> args, bool quiet = false) {
    args.insert(args.begin(), VORTANE_BUILD_DIR "/vortane");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program with the game and `outputs` (each a pair of option and file name); false when
// it did not end at its time limit.
bool runGame(const Scratch& scratch, const std::vector<std::string>& outputs) {
    std::vector<std::string> args = {"--headless", "--round",
                                     "10",         "1",
                                     "--keys",     (scratch.dir / "game.keys").string(),
                                     "--until",    std::to_string(static_cast<int>(kGame_s))};
    for (std::size_t i = 0; i + 1 < outputs.size(); i += 2) {
        args.push_back(outputs[i]);
        args.push_back((scratch.dir / outputs[i + 1]).string());
    }
    return runProgram(args) == 124;
}

void HeadlessGame(benchmark::State& state, std::vector<std::string> outputs) {
    const Scratch scratch;
    for (auto _ : state) {
        if (!runGame(scratch, outputs)) {
            state.SkipWithError("the program did not play the game to its time limit");
            return;
        }
    }
    state.counters["virtual_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(kGame_s * state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(HeadlessGame, plain, std::vector<std::string>{})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(HeadlessGame, record, std::vector<std::string>{"--record", "game.rec"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(HeadlessGame, wav, std::vector<std::string>{"--wav", "game.wav"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(HeadlessGame, trace, std::vector<std::string>{"--trace", "game.trace"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(HeadlessGame, every_output,
                  std::vector<std::string>{"--record", "game.rec", "--trace", "game.trace", "--wav",
                                           "game.wav"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// An hour of play, its sessions' games one after another, recorded headless: the recording that
// --verify re-runs whole and that a game at the end of such a session is kept with.
struct HourOfPlay {
    static constexpr long kHour_s = 3600;
    Scratch scratch;
    fs::path recording = scratch.dir / "hour.rec";
    bool made = false;
    HourOfPlay() {
        std::ofstream(scratch.dir / "hour.keys") << gameScript(kHour_s);
        made = runProgram({"--headless", "--round", "10", "1", "--keys",
                           (scratch.dir / "hour.keys").string(), "--until", std::to_string(kHour_s),
                           "--record", recording.string()}) == 124;
    }
};

void VerifyAnHourOfPlay(benchmark::State& state) {
    const HourOfPlay hour;
    if (!hour.made) {
        state.SkipWithError("the hour of play was not recorded");
        return;
    }
    for (auto _ : state) {
        if (runProgram({"--verify", hour.recording.string()}, true) != 0) {
            state.SkipWithError("the hour of play did not verify");
            return;
        }
    }
    state.counters["virtual_s"] = static_cast<double>(HourOfPlay::kHour_s);
}
BENCHMARK(VerifyAnHourOfPlay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// What the window does at a game's end, for a game at the end of an hour of play: the recording
// written whole into the games folder and the folder pruned, with a full folder of kept games.
void KeepAGameAfterAnHourOfPlay(benchmark::State& state) {
    const HourOfPlay hour;
    const host::RecordingScript read = host::readRecordingFile(hour.recording.string());
    if (!hour.made || !std::holds_alternative<host::Recording>(read)) {
        state.SkipWithError("the hour of play was not recorded");
        return;
    }
    host::EndedGame game{host::GameSummary{1, 10, 12300, 14, 0, 0, true},
                         std::get<host::Recording>(read)};
    const fs::path folder = hour.scratch.dir / "games";
    int second = 0;
    for (auto _ : state) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "20260101-%06d", second++);
        game.summary.score += 100;
        if (!host::keepGame(game, folder, stamp).path) {
            state.SkipWithError("the game was not kept");
            return;
        }
    }
    state.counters["recording_kB"] =
        static_cast<double>(host::formatRecording(game.recording).size()) / 1000;
}
BENCHMARK(KeepAGameAfterAnHourOfPlay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace
