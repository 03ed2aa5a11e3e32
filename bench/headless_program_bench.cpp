// The program itself, headless, through a scripted game of 3000 virtual seconds: how many virtual
// seconds it covers a wall second plain and with each output on. Re-simulating a recording (a
// replay, and loading a save) runs at the figure with the record on.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr long kGame_s = 3000;

// Enter through the notice and the menu; then a self-destruct every ten seconds and, every four,
// F1 held down while the ship sweeps left or right: round after round, on Easy from round 10.
std::string gameScript() {
    std::string script = "300 down enter\n350 up enter\n600 down enter\n650 up enter\n";
    std::vector<std::pair<long, std::string>> events;
    for (long t = 2000; t < kGame_s * 1000; t += 10000) {
        events.emplace_back(t, "down backspace");
        events.emplace_back(t + 100, "up backspace");
    }
    for (long t = 3000; t < kGame_s * 1000; t += 4000) {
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

// Runs the program with the game and `outputs` (each a pair of option and file name); false when
// it did not end at its time limit.
bool runGame(const Scratch& scratch, const std::vector<std::string>& outputs) {
    std::vector<std::string> args = {VORTANE_BUILD_DIR "/vortane",
                                     "--headless",
                                     "--round",
                                     "10",
                                     "1",
                                     "--keys",
                                     (scratch.dir / "game.keys").string(),
                                     "--until",
                                     std::to_string(static_cast<int>(kGame_s))};
    for (std::size_t i = 0; i + 1 < outputs.size(); i += 2) {
        args.push_back(outputs[i]);
        args.push_back((scratch.dir / outputs[i + 1]).string());
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 124;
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

}  // namespace
