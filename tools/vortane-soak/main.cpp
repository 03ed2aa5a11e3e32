// vortane-soak: a seeded random player through every round on every difficulty, with the game's
// invariants checked as it plays, and the program run on forged data blocks.
//
//   vortane-soak [--seed N] [--difficulties 123] [--rounds FIRST-LAST] [--seconds S]
//                [--forged N] [--forged-seconds S] [--data VORTANE.EXE]
//
// Every game of a run starts at its round (as --round does); each (difficulty, round) pair is
// played for S virtual seconds. The exit status is 1 when there was any finding.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "forged_blocks.h"
#include "invariants.h"
#include "soak_run.h"

namespace {

// With no arguments this asks for 3 difficulties x 42 rounds x 60 virtual seconds, 7560 in all,
// and no forged blocks.
struct Options {
    std::uint32_t seed = 1;
    std::string difficulties = "123";
    int firstRound = 1;
    int lastRound = 42;
    double seconds = 60;
    int forged = 0;
    double forgedSeconds = 45;
    std::string data = VORTANE_BUILD_DIR "/VORTANE.EXE";
};

// Exits with 2, which keeps a bad command line or data file apart from the 1 that stands for
// findings. As it never returns, callers need no error path after it.
[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "vortane-soak: %s\n"
                 "usage: vortane-soak [--seed N] [--difficulties 123] [--rounds FIRST-LAST]\n"
                 "                    [--seconds S] [--forged N] [--forged-seconds S]\n"
                 "                    [--data VORTANE.EXE]\n",
                 problem.c_str());
    std::exit(2);
}

// Takes the arguments in pairs of name and value, so a name in last place ends in usage before it
// is even looked up. An option given twice keeps its later value.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) usage("no value for " + name);
        const std::string value = argv[++i];
        try {
            if (name == "--seed") {
                o.seed = static_cast<std::uint32_t>(std::stoul(value));
            } else if (name == "--difficulties") {
                // Each character becomes a difficulty in main through digit - '0', so nothing but
                // 1, 2 and 3 may pass. Their order is the order of play.
                if (value.empty() || value.find_first_not_of("123") != std::string::npos)
                    usage("difficulties are digits 1, 2 and 3");
                o.difficulties = value;
            } else if (name == "--rounds") {
                // "5" has no dash and gives 5 to 5; "3-7" gives 3 to 7. A missing number, as in
                // "3-", makes stoi throw and ends in usage.
                const std::size_t dash = value.find('-');
                o.firstRound = std::stoi(value.substr(0, dash));
                o.lastRound =
                    dash == std::string::npos ? o.firstRound : std::stoi(value.substr(dash + 1));
                if (o.firstRound < 1 || o.lastRound > 42 || o.firstRound > o.lastRound)
                    usage("rounds lie in 1-42");
            } else if (name == "--seconds") {
                o.seconds = std::stod(value);
            } else if (name == "--forged") {
                o.forged = std::stoi(value);
            } else if (name == "--forged-seconds") {
                o.forgedSeconds = std::stod(value);
            } else if (name == "--data") {
                o.data = value;
            } else {
                usage("unknown option " + name);
            }
        } catch (const std::logic_error&) {
            // stoul, stoi and stod throw invalid_argument or out_of_range, both of them
            // logic_errors. The usage calls inside the try exit instead of throwing, so their own
            // messages stand.
            usage("bad value for " + name + ": " + value);
        }
    }
    return o;
}

// Opening, seeking and reading all leave their failure in the stream's state, so the one test
// after the read covers a missing file as well as one too short to fill the block.
std::optional<soak::Block> readBlock(const std::string& path) {
    soak::Block block{};
    std::ifstream file(path, std::ios::binary);
    file.seekg(vortane::DataBlock::kFileOffset);
    file.read(reinterpret_cast<char*>(block.data()), block.size());
    if (!file) return std::nullopt;
    return block;
}

// The steady clock doesn't jump when the system time is set, so long runs are timed correctly.
double wallSecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const std::optional<soak::Block> block = readBlock(options.data);
    if (!block) usage("cannot read the data block of " + options.data);
    const auto start = std::chrono::steady_clock::now();

    // One checker serves all the pairs, so its findings, ranges and rounds played add up across
    // the whole soak.
    soak::InvariantChecker checker;
    soak::RunTotals all;
    for (const char digit : options.difficulties) {
        for (int round = options.firstRound; round <= options.lastRound; ++round) {
            soak::RunPlan plan;
            plan.block = &*block;
            plan.difficulty = static_cast<vortane::Difficulty>(digit - '0');
            plan.startRound = static_cast<std::uint8_t>(round);
            plan.seconds = options.seconds;
            // Gives each pair its own seed: seed 1, difficulty 2, round 7 make 1000 + 207 = 1207.
            // The added part ends at 342, below the step of 1000, so neighbouring --seed values
            // don't share run seeds.
            plan.seed =
                options.seed * 1000u + static_cast<std::uint32_t>((digit - '0') * 100 + round);
            const soak::RunTotals t = soak::runSoak(plan, checker);
            all.virtualSeconds += t.virtualSeconds;
            all.sessions += t.sessions;
            all.games += t.games;
            all.runTimeErrors += t.runTimeErrors;
        }
        // The rounds played are this difficulty's own; seconds, games and findings are running
        // totals over the difficulties so far.
        std::printf(
            "difficulty %c: start rounds %d-%d, %d of 42 rounds played, %.0f virtual s so "
            "far, %d games, %d findings, %.0f wall s\n",
            digit, options.firstRound, options.lastRound, checker.roundsPlayed(digit - '0'),
            all.virtualSeconds, all.games, checker.findings(), wallSecondsSince(start));
        std::fflush(stdout);
    }
    std::printf(
        "soak: %.3f virtual hours, start rounds %d-%d on difficulties %s, %d games in %d "
        "sessions, %d run-time error reports, %d findings\n",
        all.virtualSeconds / 3600, options.firstRound, options.lastRound,
        options.difficulties.c_str(), all.games, all.sessions, all.runTimeErrors,
        checker.findings());
    for (const auto& [name, range] : checker.ranges())
        std::printf("  seen: %s %s\n", name.c_str(), range.text().c_str());

    // A second checker and second totals keep the forged runs out of the soak's figures.
    soak::InvariantChecker forgedChecker;
    soak::RunTotals forged;
    for (int i = 0; i < options.forged; ++i) {
        // Lives for one pass of the loop, and the plan only points to it, so the run must be done
        // with the block when runSoak returns.
        const soak::Block data =
            soak::forgedBlock(*block, options.seed, static_cast<std::uint32_t>(i));
        soak::RunPlan plan;
        plan.block = &data;
        // Both cycles start at 1: i = 43 gives difficulty 2 and round 2. As 42 is a multiple of 3,
        // a start round meets the same difficulty each time it comes up.
        plan.difficulty = static_cast<vortane::Difficulty>(1 + i % 3);
        plan.startRound = static_cast<std::uint8_t>(1 + i % 42);
        plan.seconds = options.forgedSeconds;
        plan.seed = options.seed * 1000u + static_cast<std::uint32_t>(i);
        // Forged values may break the game's limits by themselves, so a broken limit would say
        // nothing about the program here.
        plan.checkInvariants = false;
        const soak::RunTotals t = soak::runSoak(plan, forgedChecker);
        forged.virtualSeconds += t.virtualSeconds;
        forged.sessions += t.sessions;
        forged.games += t.games;
        forged.runTimeErrors += t.runTimeErrors;
    }
    if (options.forged > 0)
        std::printf(
            "forged: %d blocks, %.0f virtual s, %d games in %d sessions, %d run-time "
            "error reports, %d findings\n",
            options.forged, forged.virtualSeconds, forged.games, forged.sessions,
            forged.runTimeErrors, forgedChecker.findings());
    std::printf("wall: %.1f s\n", wallSecondsSince(start));
    // The two counts are summed before the comparison, so a finding in either part gives 1.
    return checker.findings() + forgedChecker.findings() > 0 ? 1 : 0;
}
