// The program of the browser build: the same start as the native one, with the page's back end.
// The worker (web/worker.js) gives it its command line and a small file system of its own: the
// data file /VORTANE.EXE, a key script to play, and the files the run writes (dumps, the record).

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "host/cli/options.h"
#include "host/input/key_positions.h"
#include "host/recording/key_script.h"
#include "host/run/run_host.h"
#include "host/run/run_recording.h"
#include "host/web/program_exit.h"
#include "host/web/web_host.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "state/context.h"
#include "state/data_block.h"

namespace {

constexpr const char* kProgramPath = "/vortane";
constexpr const char* kDataFile = "/VORTANE.EXE";

// What the exit handler finishes: the module ends there, so main never gets back to them.
host::RunHost* runningHost = nullptr;
pc::Pc* runningPc = nullptr;

[[noreturn]] void finishRun(int code) {
    int status = code;
    if (runningHost && runningPc) {
        runningHost->finish(*runningPc, code);
        status = runningHost->exitStatus(code);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// The page gives the player's own data file or the stand-in; either is played with the tables it
// holds, so the checksum expected is that of the file given, as in a native build made with an
// empty VORTANE_EXPECTED_CHECKSUM. A missing or short file gives checksum 0, which the loader
// refuses as it refuses any file that is not the one expected.
std::uint32_t checksumOfDataFile() {
    std::array<std::uint8_t, vortane::DataBlock::kSize> bytes{};
    std::FILE* file = std::fopen(kDataFile, "rb");
    if (!file) return 0;
    const bool read = std::fseek(file, vortane::DataBlock::kFileOffset, SEEK_SET) == 0 &&
                      std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return read ? vortane::blockChecksum(bytes) : 0;
}

}  // namespace

// The page's tables, read once at load: a line "CODE SCANCODE" for each key position (see
// key_positions.h), then "buttons" and SDL's button for each standard controller button. The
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
    add("\n");
    text[at] = '\0';
    return text;
}

int main(int argc, char** argv) {
    const host::ParseResult parsed = host::parseHostOptions(argc, argv);
    if (parsed.error) {
        std::fprintf(stderr, "%s\n", parsed.error->message.c_str());
        return parsed.error->exitStatus;
    }
    host::HostOptions options = parsed.options;
    host::RecordingScript script = host::readRunRecording(options);
    if (const auto* error = std::get_if<host::KeyScriptError>(&script)) {
        std::fprintf(stderr, "vortane: %s\n", error->message.c_str());
        return host::kExitUsage;
    }
    host::Recording replayed = std::get<host::Recording>(std::move(script));
    std::unique_ptr<host::RunHost> backEnd = host::makeWebHost(options, std::move(replayed));
    if (const auto error = backEnd->open()) {
        std::fprintf(stderr, "vortane: %s\n", error->c_str());
        return host::kExitUsage;
    }
    vortane::Context ctx(*backEnd, {kProgramPath, "/"}, checksumOfDataFile());
    ctx.data.startRound = options.startRound.value_or(host::kFirstRound);
    runningHost = backEnd.get();
    runningPc = &ctx.pc;
    host::setProgramExitHandler(finishRun);
    backEnd->start(ctx.pc);
    vortane::runMain(ctx, options.gameArgs);
}
