/*
 * Reads the options and an optional key script, chooses a window or headless host, and runs the
 * program on a machine built over that host. Errors in options, script or host opening end the
 * process before the machine exists. After that, the program's exit code, or the normal one if it
 * simply returns, passes through the host's finish to the caller.
 */
#include <csignal>
#include <filesystem>
#include <iostream>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/options.h"
#include "host/run_host.h"
#ifdef VORTANE_HAVE_WINDOW
#include "host/window/window_host.h"
#endif
#include "pc/exit.h"
#include "startup/context.h"
#include "startup/entry.h"

namespace {

// The machine that Ctrl-C goes to, null while none is running. It is atomic because the signal
// handler may read it at any moment.
std::atomic<pc::Pc*> interruptTarget = nullptr;

void onInterruptSignal(int) {
    if (pc::Pc* target = interruptTarget.load()) target->signalBreak();
}

// The link names the running binary whatever argv[0] says; where it cannot be read, argv[0] is
// taken relative to the current directory.
std::string executablePath(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    return std::filesystem::absolute(argv0, ec).string();
}

int usageError(const std::string& message) {
    std::cerr << "vortane: " << message << '\n';
    return host::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    const host::ParseResult parsed = host::parseHostOptions(argc, argv);
    if (parsed.error) {
        std::cerr << parsed.error->message << '\n';
        return parsed.error->exitStatus;
    }
    if (parsed.helpRequested) {
        std::cout << host::helpText();
        return host::kExitNormal;
    }
    if (parsed.versionRequested) {
        std::cout << host::versionText() << '\n';
        return host::kExitNormal;
    }
    const host::HostOptions& options = parsed.options;
#ifndef VORTANE_HAVE_WINDOW
    if (!options.headless)
        return usageError("this build has no window (SDL2 was not found); run it with --headless");
#endif

    std::vector<host::KeyEvent> keys;
    if (options.keysPath) {
        host::KeyScript script = host::readKeyScriptFile(*options.keysPath);
        if (const auto* error = std::get_if<host::KeyScriptError>(&script)) {
            std::cerr << error->message << '\n';
            return host::kExitUsage;
        }
        keys = std::get<std::vector<host::KeyEvent>>(std::move(script));
    }

    std::unique_ptr<host::RunHost> backEnd;
#ifdef VORTANE_HAVE_WINDOW
    if (!options.headless) backEnd = host::makeWindowHost(options, std::move(keys));
#endif
    // Still null with --headless, and the keys have then not been moved away.
    if (!backEnd) backEnd = std::make_unique<host::HeadlessHost>(options, std::move(keys));
    if (const auto error = backEnd->open()) return usageError(*error);

    std::error_code ec;
    // Declared after backEnd, so it is destroyed first and the host outlives it. With the error
    // code passed, an unreadable current directory gives an empty path instead of an exception.
    vortane::Context ctx(*backEnd, {executablePath(argv[0]), std::filesystem::current_path(ec)});
    backEnd->start(ctx.pc);
    // Set before the handler is installed, so that the first signal already finds its machine.
    interruptTarget = &ctx.pc;
    std::signal(SIGINT, onInterruptSignal);

    int code = host::kExitNormal;
    try {
        // The program may end from any depth by throwing ProgramExit, which carries its exit code
        // here.
        vortane::runMain(ctx, options.gameArgs);
    } catch (const pc::ProgramExit& exit) {
        code = exit.code;
    }
    // Cleared while the machine still exists: the handler stays installed, and a later Ctrl-C then
    // does nothing.
    interruptTarget = nullptr;
    backEnd->finish(ctx.pc, code);
    return code;
}
