#include "host/run/scheduled_run.h"

#include <algorithm>
#include <cstdio>

#include "host/cli/exit_status.h"
#include "host/run/run_recording.h"
#include "pc/exit.h"
#include "pc/pc.h"

namespace host {

namespace {

// The moment a run ends by itself: at --until; for a headless replay of a recording that says
// how it ended, where it ended (or, when its program ended by itself, a while after, in case
// the replay's does not); for another headless run a while after its last scripted key. A run
// that shows itself plays on until the program ends.
pc::Ticks endOfRun(const HostOptions& options, const std::vector<KeyEvent>& keys,
                   const std::optional<RunEnd>& recordedEnd) {
    if (options.untilSeconds) return pc::secondsToTicks(*options.untilSeconds);
    if (!options.headless) return pc::kNever;
    pc::Ticks last = keys.empty() ? 0 : keys.back().at;
    if (recordedEnd) {
        if (recordedEnd->kind != RunEnd::Kind::Exit) return recordedEnd->at;
        last = std::max(last, recordedEnd->at);
    }
    return last + pc::secondsToTicks(kHeadlessRunOn_s);
}

std::string seconds(pc::Ticks at) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", pc::ticksToSeconds(at));
    return text;
}

std::string described(const RunEnd& end) {
    const std::string when = "at second " + seconds(end.at);
    switch (end.kind) {
        case RunEnd::Kind::Exit:
            return when + ", exit " + std::to_string(end.code);
        case RunEnd::Kind::Limit:
            return when + ", the time limit";
        case RunEnd::Kind::Stop:
            return when + ", signal " + std::to_string(end.code);
        case RunEnd::Kind::Differs:
            return when + ", a replay that differed";
        case RunEnd::Kind::Closed:
            return when + ", the window closed";
    }
    return when;
}

std::string optionText(const TimedOutput& output) {
    char when[32];
    std::snprintf(when, sizeof when, "%g", output.file.atSeconds.value_or(0));
    return std::string("--") + (output.screenshot ? "screenshot" : "dump") + " " +
           (output.file.atSeconds ? when : "exit") + ":" + output.file.path;
}

}  // namespace

ScheduledRun::ScheduledRun(const HostOptions& options, Recording replayed)
    : options_(options),
      script_(std::move(replayed.events)),
      recordedEnd_(replayed.end),
      endAt_(endOfRun(options_, script_, recordedEnd_)),
      checks_(std::move(replayed.checks), record_) {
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
    if (const int signal = stopRequested())
        endRun(pc, kExitSignalBase + signal, {pc.now(), RunEnd::Kind::Stop, signal});
    if (const std::optional<std::string> differs = checks_.check(pc)) {
        std::fprintf(stderr, "vortane: %s\n", differs->c_str());
        endRun(pc, kExitReplayDiffers, {pc.now(), RunEnd::Kind::Differs});
    }
    while (nextScripted_ < script_.size() && script_[nextScripted_].at <= pc.now())
        delivery_.queue(pc, script_[nextScripted_++]);
    while (nextOutput_ < outputs_.size() && outputs_[nextOutput_].at <= pc.now()) {
        writeOutput(pc, outputs_[nextOutput_], outputs_[nextOutput_].at);
        ++nextOutput_;
    }
    if (endAt_ <= pc.now()) {
        // A replay that has come to where its recording was cut off ends as that one did.
        if (replaysToItsEnd() && recordedEnd_->kind != RunEnd::Kind::Exit &&
            recordedEnd_->at == pc.now()) {
            std::fprintf(stderr, "vortane: replay ended where its recording ended, at second %s\n",
                         seconds(pc.now()).c_str());
            endRun(pc, kExitNormal, *recordedEnd_);
        }
        endRun(pc, kExitTimeLimit, {pc.now(), RunEnd::Kind::Limit});
    }
    findDeadline();
}

// Ends the run from a deadline: main finishes every output on its way out.
void ScheduledRun::endRun(pc::Pc& pc, int code, RunEnd end) {
    endAt_ = pc::kNever;
    endedBy_ = end;
    findDeadline();
    onExit(pc.now(), code);
    throw pc::ProgramExit{code};
}

// A headless replay without --until of a recording that says how it ended runs to that end and
// must end there the same way.
bool ScheduledRun::replaysToItsEnd() const {
    return recordedEnd_ && options_.headless && !options_.untilSeconds;
}

void ScheduledRun::compareEnds(const RunEnd& end) {
    if (!replaysToItsEnd() || end == *recordedEnd_) return;
    std::fprintf(stderr,
                 "vortane: replay differs at its end: the recording ended %s, the replay %s\n",
                 described(*recordedEnd_).c_str(), described(end).c_str());
    endDiffers_ = true;
}

void ScheduledRun::onKeyDelivered(pc::Ticks at, std::uint8_t) {
    delivery_.onByteDelivered(at);
}

void ScheduledRun::finish(pc::Pc& pc, int code) {
    if (finished_) return;
    finished_ = true;
    const RunEnd end = endedBy_.value_or(RunEnd{pc.now(), RunEnd::Kind::Exit, code});
    // A run stopped by a signal or by a differing check has said why already.
    const bool endedByItself =
        !endedBy_ || endedBy_->kind == RunEnd::Kind::Limit || endedBy_ == recordedEnd_;
    if (endedByItself) compareEnds(end);
    for (; nextOutput_ < outputs_.size(); ++nextOutput_) {
        const TimedOutput& output = outputs_[nextOutput_];
        if (output.at == pc::kNever)
            writeOutput(pc, output, pc.now());
        else
            std::fprintf(stderr, "vortane: %s: not written, the run ended before its time\n",
                         optionText(output).c_str());
    }
    if (started_) record_.write(end);
    record_.close();
    finishBackEnd(pc);
}

int ScheduledRun::exitStatus(int code) const {
    if (endDiffers_) return kExitReplayDiffers;
    return runExitStatus(code, record_.failed() || outputFailed());
}

}  // namespace host
