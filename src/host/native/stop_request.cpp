#include "host/native/stop_request.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string_view>

#include "pc/pc.h"

namespace host {

namespace {

std::atomic<int> requestedStop = 0;
std::atomic<pc::Pc*> breakTarget = nullptr;
// When the last SIGINT came, in nanoseconds of the monotonic clock; 0: none yet.
std::atomic<long long> lastInterrupt_ns = 0;

// What a lone SIGINT says. A terminal has echoed ^C without a line break: the line starts anew.
constexpr std::string_view kBreakNote =
    "\nvortane: Ctrl+C is the PC's Ctrl-Break, which the game ignores; a second Ctrl+C within two "
    "seconds quits\n";
std::atomic<bool> breakNoteAfterEcho = false;

static_assert(std::atomic<int>::is_always_lock_free &&
              std::atomic<long long>::is_always_lock_free &&
              std::atomic<pc::Pc*>::is_always_lock_free);

long long monotonic_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);  // safe in a signal handler
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

extern "C" void onStopSignal(int number) {
    requestStop(number);
}

extern "C" void onInterruptSignal(int number) {
    const long long now = monotonic_ns();
    const long long last = lastInterrupt_ns.exchange(now);
    if (last != 0 && now - last <= static_cast<long long>(kInterruptRepeat_s * 1e9)) {
        requestStop(number);
        return;
    }
    pc::Pc* target = breakTarget.load();
    if (!target) return;  // the run is finishing its outputs
    // write() is safe in a signal handler, where a stream is not; errno is the program's.
    const int savedErrno = errno;
    const std::string_view note = breakNoteAfterEcho ? kBreakNote : kBreakNote.substr(1);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note.data(), note.size());
    errno = savedErrno;
    target->signalBreak();
}

void handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

}  // namespace

void installStopSignals(pc::Pc& pc) {
    breakTarget = &pc;
    breakNoteAfterEcho = ::isatty(STDERR_FILENO) == 1;
    handle(SIGTERM, onStopSignal);
    handle(SIGHUP, onStopSignal);
    handle(SIGINT, onInterruptSignal);
    // A file that passes the process's size limit fails its write (EFBIG), which is told and
    // finished as a full disk is, rather than ending the run unfinished.
    handle(SIGXFSZ, SIG_IGN);
    // An output on a pipe whose reader has gone (`--trace /dev/stdout | head`) fails its write
    // (EPIPE), which is told as that output's failure while every other output is finished.
    handle(SIGPIPE, SIG_IGN);
}

void releaseBreakTarget() {
    breakTarget = nullptr;
}

int stopSignal() {
    return requestedStop.load();
}

void requestStop(int number) {
    int none = 0;
    requestedStop.compare_exchange_strong(none, number);
}

}  // namespace host
