#include "host/run/scheduled_run.h"

#include <algorithm>
#include <cstdio>

#include "host/run/exit_status.h"
#include "host/run/run_recording.h"
#include "pc/exit.h"
#include "pc/pc.h"

namespace host {

namespace {

// The moment a run ends by itself: at --until, or, for a headless run without it, a while after
// its last scripted key; a run that shows itself plays on until the program ends.
pc::Ticks endOfRun(const HostOptions& options, const std::vector<KeyEvent>& keys) {
    if (options.untilSeconds) return pc::secondsToTicks(*options.untilSeconds);
    if (!options.headless) return pc::kNever;
    const pc::Ticks lastKey = keys.empty() ? 0 : keys.back().at;
    return lastKey + pc::secondsToTicks(kHeadlessRunOn_s);
}

std::string optionText(const TimedOutput& output) {
    char when[32];
    std::snprintf(when, sizeof when, "%g", output.file.atSeconds.value_or(0));
    return std::string("--") + (output.screenshot ? "screenshot" : "dump") + " " +
           (output.file.atSeconds ? when : "exit") + ":" + output.file.path;
}

}  // namespace

ScheduledRun::ScheduledRun(const HostOptions& options, std::vector<KeyEvent> keys,
                           std::vector<StateCheck> checks)
    : options_(options),
      script_(std::move(keys)),
      endAt_(endOfRun(options_, script_)),
      checks_(std::move(checks), record_) {
    auto add = [this](const std::vector<TimedFile>& files, bool screenshot) {
        for (const TimedFile& f : files)
            outputs_.push_back(
                {f.atSeconds ? pc::secondsToTicks(*f.atSeconds) : pc::kNever, f, screenshot});
    };
    add(options_.dumps, false);
    add(options_.screenshots, true);
    std::ranges::stable_sort(outputs_, {}, &TimedOutput::at);
    findDeadline();
}

// The record comes last, so that a run that cannot start leaves none behind.
std::optional<std::string> ScheduledRun::open() {
    if (std::optional<std::string> error = openBackEnd()) return error;
    if (options_.recordPath && !record_.open(*options_.recordPath, recordedGame(options_)))
        return "cannot write '" + *options_.recordPath + "'";
    findDeadline();  // a record adds a check at each second
    return std::nullopt;
}

void ScheduledRun::start(pc::Pc& pc) {
    started_ = true;
    startBackEnd(pc);
}

pc::Ticks ScheduledRun::nextDeadline() const {
    if (stopRequested() != 0) return 0;  // at once
    return deadline_;
}

// The deadline moves only when a key, an output, a check or the end is taken, so it is found
// again only then rather than at every step of time.
void ScheduledRun::findDeadline() {
    const pc::Ticks key = nextScripted_ < script_.size() ? script_[nextScripted_].at : pc::kNever;
    const pc::Ticks output = nextOutput_ < outputs_.size() ? outputs_[nextOutput_].at : pc::kNever;
    deadline_ = std::min({key, output, endAt_, checks_.nextAt()});
}

void ScheduledRun::onDeadline(pc::Pc& pc) {
    if (const int signal = stopRequested()) endRun(pc, kExitSignalBase + signal);
    if (const std::optional<std::string> differs = checks_.check(pc)) {
        std::fprintf(stderr, "vortane: %s\n", differs->c_str());
        endRun(pc, kExitReplayDiffers);
    }
    while (nextScripted_ < script_.size() && script_[nextScripted_].at <= pc.now())
        delivery_.queue(pc, script_[nextScripted_++]);
    while (nextOutput_ < outputs_.size() && outputs_[nextOutput_].at <= pc.now()) {
        writeOutput(pc, outputs_[nextOutput_], outputs_[nextOutput_].at);
        ++nextOutput_;
    }
    if (endAt_ <= pc.now()) endRun(pc, kExitTimeLimit);
    findDeadline();
}

// Ends the run from a deadline: main finishes every output on its way out.
void ScheduledRun::endRun(pc::Pc& pc, int code) {
    endAt_ = pc::kNever;
    findDeadline();
    onExit(pc.now(), code);
    throw pc::ProgramExit{code};
}

void ScheduledRun::onKeyDelivered(pc::Ticks at, std::uint8_t) {
    delivery_.onByteDelivered(at);
}

void ScheduledRun::finish(pc::Pc& pc, int) {
    if (finished_) return;
    finished_ = true;
    for (; nextOutput_ < outputs_.size(); ++nextOutput_) {
        const TimedOutput& output = outputs_[nextOutput_];
        if (output.at == pc::kNever)
            writeOutput(pc, output, pc.now());
        else
            std::fprintf(stderr, "vortane: %s: not written, the run ended before its time\n",
                         optionText(output).c_str());
    }
    record_.close();
    finishBackEnd(pc);
}

int ScheduledRun::exitStatus(int code) const {
    return runExitStatus(code, record_.failed() || outputFailed());
}

}  // namespace host
