// The program of the browser build: the same start as the native one, with the page's back end.
// The worker (web/worker.js) gives it its command line and a small file system of its own: the
// data file /VORTANE.EXE, a key script to play, and the files the run writes (dumps, the record).

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/cli/options.h"
#include "host/input/key_positions.h"
#include "host/keys/host_action.h"
#include "host/recording/key_script.h"
#include "host/run/run_host.h"
#include "host/run/run_recording.h"
#include "host/web/page_fame.h"
#include "host/web/page_travel.h"
#include "host/web/program_exit.h"
#include "host/web/web_host.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "startup/loader.h"
#include "state/context.h"
#include "state/data_block.h"
#include "state/game_state_variables.h"

namespace {

constexpr const char* kProgramPath = "/vortane";
constexpr const char* kDataFile = "/VORTANE.EXE";
// The size of the VORTANE.EXE v2 was made from: the page keeps no larger file as a data file.
constexpr long kDataFileSize = 60416;

// What the exit handler finishes: the module ends there, so main never gets back to them.
host::RunHost* runningHost = nullptr;
pc::Pc* runningPc = nullptr;
// The run is a re-run of --verify or --scores, which its end hands to the hall of fame.
bool proving = false;

[[noreturn]] void finishRun(int code) {
    int status = code;
    if (runningHost && runningPc) {
        runningHost->finish(*runningPc, code);
        status = runningHost->exitStatus(code);
    }
    if (proving) host::finishPageProof(status);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// The data file's block as the loader reads it: the block, or fewer bytes when the file ends
// before it does.
struct BlockRead {
    std::array<std::uint8_t, vortane::DataBlock::kSize> bytes{};
    std::size_t got = 0;
    std::span<const std::uint8_t> read() const { return std::span(bytes).first(got); }
};

BlockRead readBlock(std::FILE* file) {
    BlockRead block;
    if (std::fseek(file, vortane::DataBlock::kFileOffset, SEEK_SET) == 0)
        block.got = std::fread(block.bytes.data(), 1, block.bytes.size(), file);
    return block;
}

// The page gives the player's own data file or the stand-in; either is played with the tables it
// holds, so the checksum expected is that of the file given, as in a native build made with an
// empty VORTANE_EXPECTED_CHECKSUM. A missing or short file gives checksum 0, which the loader
// refuses as it refuses any file that is not the one expected.
std::uint32_t expectedChecksum(const BlockRead& block) {
    return block.got == vortane::DataBlock::kSize ? vortane::blockChecksum(block.bytes) : 0;
}

std::uint32_t checksumOfDataFile() {
    std::FILE* file = std::fopen(kDataFile, "rb");
    if (!file) return 0;
    const BlockRead block = readBlock(file);
    std::fclose(file);
    return expectedChecksum(block);
}

// Why the page should not keep `file` (null: one that cannot be opened) as the player's data
// file, or nothing when it may.
std::optional<std::string> refusalOf(std::FILE* file) {
    if (file && std::fseek(file, kDataFileSize, SEEK_SET) == 0 && std::fgetc(file) != EOF)
        return "It is larger than a data file can be: VORTANE.EXE is " +
               std::to_string(kDataFileSize) + " bytes.";
    const BlockRead block = file ? readBlock(file) : BlockRead{};
    if (const auto refusal = vortane::blockRefusal(block.read(), expectedChecksum(block)))
        return "The game refuses it: " + std::string(*refusal);
    return std::nullopt;
}

// What the instance before this one handed on when it travelled in time, if it did: taken once.
std::optional<host::PageTravel> handedOnTravel() {
    std::FILE* file = std::fopen(host::kPageTravelPath, "rb");
    if (!file) return std::nullopt;
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, got);
    std::fclose(file);
    std::remove(host::kPageTravelPath);
    std::optional<host::PageTravel> travel = host::parsePageTravel(text);
    if (!travel)
        std::fprintf(stderr, "vortane: the travel handed on is unreadable: starting anew\n");
    return travel;
}

// What the host may read of the game on the machine: from the game's state and the program's
// own data.
host::GameFacts gameFactsOf(const vortane::Context& ctx) {
    return {ctx.image.get(vortane::var::gameOver) != 0, ctx.image.get(vortane::var::score),
            ctx.image.get(vortane::var::round), static_cast<int>(ctx.data.difficulty)};
}

// Runs the program on the opened back end; it ends the module at the program's end.
[[noreturn]] void runOn(host::RunHost& backEnd, std::uint32_t checksum) {
    vortane::Context ctx(backEnd, {kProgramPath, "/"}, checksum);
    backEnd.probeGameWith([&ctx] { return gameFactsOf(ctx); });
    const host::RecordedGame game = backEnd.game();
    ctx.data.startRound = game.startRound;
    runningHost = &backEnd;
    runningPc = &ctx.pc;
    host::setProgramExitHandler(finishRun);
    backEnd.start(ctx.pc);
    vortane::runMain(ctx, game.gameArgs);
    finishRun(host::kExitNormal);
}

}  // namespace

// The page's tables, read once at load: a line "CODE SCANCODE" for each key position (see
// key_positions.h), then "buttons" and SDL's button for each standard controller button, then
// "actions" and the host's actions by name, in the order the page's buttons number them. The
// module's exports run its static constructors and destructors around each call, so the page
// makes this one call, and the text is kept in a plain array that no destructor touches.
extern "C" __attribute__((export_name("page_tables"))) const char* pageTables() {
    static char text[4096];
    std::size_t at = 0;
    auto add = [&](const std::string& line) {
        if (at + line.size() < sizeof text) line.copy(text + at, line.size());
        at = std::min(at + line.size(), sizeof text - 1);
    };
    for (const host::KeyPosition& key : host::keyPositions())
        add(std::string(key.code) + ' ' + std::to_string(key.scancode) + '\n');
    add("buttons");
    for (int index = 0; index < host::kStandardButtonCount; ++index)
        add(' ' + std::to_string(host::buttonForStandardIndex(index)));
    add("\nactions");
    for (const host::HostActionName& action : host::hostActionNames())
        add(" " + std::string(action.name));
    add("\n");
    text[at] = '\0';
    return text;
}

// Whether the page may keep the file the worker has placed at /VORTANE.EXE as the player's data
// file: "" when it may, else the reason it may not, in a sentence for the page to show. A file is
// refused when it is larger than the data file, or when the loader would refuse it at the
// program's start, for the loader's reason. The page makes this one call of a fresh instance, as
// for its tables.
extern "C" __attribute__((export_name("data_file_refusal"))) const char* dataFileRefusal() {
    static char text[256];
    std::FILE* file = std::fopen(kDataFile, "rb");
    const std::string refusal = refusalOf(file).value_or("");
    if (file) std::fclose(file);
    const std::size_t length = refusal.copy(text, sizeof text - 1);
    text[length] = '\0';
    return text;
}

int main(int argc, char** argv) {
    const host::ParseResult parsed = host::parseHostOptions(argc, argv);
    if (parsed.error) {
        std::fprintf(stderr, "%s\n", parsed.error->message.c_str());
        return parsed.error->exitStatus;
    }
    const host::RecordingOrigin here{VORTANE_VERSION, checksumOfDataFile()};
    // The hall of fame re-runs recordings headless here, one an instance.
    if (parsed.verifyPath || parsed.scoresRequested) {
        host::PageProofStart proof = parsed.verifyPath
                                         ? host::startPageVerify(*parsed.verifyPath, here)
                                         : host::startPageScores(here);
        if (!proof.run) return proof.status;
        proving = true;
        runOn(*proof.run, here.dataChecksum);
    }
    host::HostOptions options = parsed.options;
    if (options.watching && options.keysPath && host::namesTableEntry(*options.keysPath)) {
        const host::WatchedGame watched = host::pageWatchedGame(*options.keysPath);
        if (!watched.path) {
            std::fprintf(stderr, "vortane: %s\n", watched.problem.c_str());
            return host::kExitUsage;
        }
        options.keysPath = watched.path->string();
        options.watchFrom_s = pc::ticksToSeconds(watched.startedAt);
    }
    host::RecordingScript script = host::readRunRecording(options);
    if (const auto* error = std::get_if<host::KeyScriptError>(&script)) {
        std::fprintf(stderr, "vortane: %s\n", error->message.c_str());
        return host::kExitUsage;
    }
    host::Recording replayed = std::get<host::Recording>(std::move(script));
    std::unique_ptr<host::RunHost> backEnd =
        host::makeWebHost(options, std::move(replayed), handedOnTravel());
    backEnd->describeProgram(here);
    if (const auto error = backEnd->open()) {
        std::fprintf(stderr, "vortane: %s\n", error->c_str());
        return host::kExitUsage;
    }
    runOn(*backEnd, here.dataChecksum);
}
