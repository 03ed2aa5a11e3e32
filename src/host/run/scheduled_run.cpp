#include "host/run/scheduled_run.h"

#include <algorithm>
#include <cstdio>

#include "host/cli/exit_status.h"
#include "host/run/frame_history.h"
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
        case RunEnd::Kind::Saved:
            return when + ", a save";
    }
    return when;
}

std::string optionText(const TimedOutput& output) {
    constexpr const char* kOptions[] = {"dump", "screenshot", "save"};
    char when[32];
    std::snprintf(when, sizeof when, "%g", output.file.atSeconds.value_or(0));
    return std::string("--") + kOptions[static_cast<int>(output.kind)] + " " +
           (output.file.atSeconds ? when : "exit") + ":" + output.file.path;
}

}  // namespace

ScheduledRun::ScheduledRun(const HostOptions& options, Recording replayed)
    : options_(options),
      replayed_(std::move(replayed)),
      game_(recordedGame(options_)),
      // A loaded save plays on past its end.
      recordedEnd_(options_.loadsSave ? std::nullopt : replayed_.end),
      endAt_(endOfRun(options_, replayed_.events, recordedEnd_)),
      checks_({}, record_) {
    auto add = [this](const std::vector<TimedFile>& files, TimedOutput::Kind kind) {
        for (const TimedFile& f : files)
            outputs_.push_back(
                {f.atSeconds ? pc::secondsToTicks(*f.atSeconds) : pc::kNever, f, kind});
    };
    add(options_.dumps, TimedOutput::Kind::Dump);
    add(options_.screenshots, TimedOutput::Kind::Screenshot);
    add(options_.saves, TimedOutput::Kind::Save);
    std::ranges::stable_sort(outputs_, {}, &TimedOutput::at);
    nextTimeline_ = replayed_;
    nextTimeline_->game.reset();  // the command line's, which took the recording's already
    if (options_.loadsSave) {
        nextResumeAt_ = replayed_.length();
        nextTimeline_->travels.push_back({nextResumeAt_, TravelMark::Kind::Load});
    } else if (options_.watching) {
        nextResumeAt_ = std::min(pc::secondsToTicks(options_.watchFrom_s), replayed_.length());
    }
}

// The record comes last, so that a run that cannot start leaves none behind.
std::optional<std::string> ScheduledRun::open() {
    if (std::optional<std::string> error = openBackEnd()) return error;
    if (options_.recordPath && !record_.open(*options_.recordPath, game_, origin_))
        return "cannot write '" + *options_.recordPath + "'";
    // A run keeps its record for its saves and rewinds, and for the games it keeps.
    const bool keeps =
        !options_.saves.empty() || (travelsInTime() && !options_.watching) || wantsGameEnds();
    if (!options_.recordPath && keeps) record_.keep(game_, origin_);
    return std::nullopt;
}

// A run started again writes its record anew, from the beginning.
void ScheduledRun::openRecord() {
    if (options_.recordPath) {
        if (!record_.open(*options_.recordPath, game_, origin_))
            std::fprintf(stderr, "vortane: cannot write '%s' again: the record stops here\n",
                         options_.recordPath->c_str());
    } else if (record_.isOpen()) {
        record_.keep(game_, origin_);
    }
}

RecordedGame ScheduledRun::game() const {
    return nextTimeline_ && nextTimeline_->game ? *nextTimeline_->game : game_;
}

void ScheduledRun::takeUp(pc::Ticks resumeAt) {
    game_ = game();
    Recording timeline = std::move(*nextTimeline_);
    nextTimeline_.reset();
    script_ = std::move(timeline.events);
    travels_ = std::move(timeline.travels);
    nextScripted_ = 0;
    nextTravel_ = 0;
    checks_.restart(std::move(timeline.checks));
    delivery_.clear();
    savedState_.reset();
    if (timeline.end && timeline.end->kind == RunEnd::Kind::Saved) savedState_ = *timeline.end;
    resumeAt_ = resumeAt;
    saveAt_ = pc::kNever;
    gameEnds_ = GameEnds{};
    gameEndAt_ = pc::kNever;
}

void ScheduledRun::start(pc::Pc& pc) {
    takeUp(nextResumeAt_);
    if (started_) openRecord();
    started_ = true;
    findDeadline();
    startBackEnd(pc);
    if (!catchingUp()) resumeBackEnd(pc);
}

void ScheduledRun::goOnFrom(Recording timeline, pc::Ticks to, std::size_t outputsWritten) {
    nextTimeline_ = std::move(timeline);
    nextResumeAt_ = to;
    nextOutput_ = std::min(outputsWritten, outputs_.size());
    game_ = game();  // the record opens with the timeline's game
}

void ScheduledRun::travel(Recording timeline, pc::Ticks to, TravelMark::Kind why) {
    timeline.travels.push_back({to, why});
    nextTimeline_ = std::move(timeline);
    nextResumeAt_ = to;
    travelling(*nextTimeline_, to);
    throw TimeTravel{};
}

void ScheduledRun::seek(pc::Ticks to) {
    nextTimeline_ = replayed_;
    nextResumeAt_ = to;
    travelling(*nextTimeline_, to);
    throw TimeTravel{};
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
    const pc::Ticks mark = nextTravel_ < travels_.size() ? travels_[nextTravel_].at : pc::kNever;
    const pc::Ticks resume = catchingUp() ? resumeAt_ : pc::kNever;
    const pc::Ticks saved = savedState_ ? savedState_->at : pc::kNever;
    deadline_ =
        std::min({key, output, endAt_, checks_.nextAt(), mark, resume, saved, saveAt_, gameEndAt_});
}

void ScheduledRun::onDeadline(pc::Pc& pc) {
    if (const int signal = stopRequested())
        endRun(pc, kExitSignalBase + signal, {pc.now(), RunEnd::Kind::Stop, signal});
    if (const std::optional<std::string> differs = checks_.check(pc)) {
        onHostNote(*differs);
        endRun(pc, kExitReplayDiffers, {pc.now(), RunEnd::Kind::Differs});
    }
    while (nextScripted_ < script_.size() && script_[nextScripted_].at <= pc.now())
        delivery_.queue(pc, script_[nextScripted_++]);
    while (nextTravel_ < travels_.size() && travels_[nextTravel_].at <= pc.now())
        record_.write(travels_[nextTravel_++]);
    if (savedState_ && savedState_->at <= pc.now()) compareSavedState(pc);
    if (catchingUp() && resumeAt_ <= pc.now()) {
        resumeAt_ = 0;
        resumeBackEnd(pc);
    }
    if (saveAt_ <= pc.now()) save(pc);
    while (nextOutput_ < outputs_.size() && outputs_[nextOutput_].at <= pc.now()) {
        writeOutput(pc, outputs_[nextOutput_], outputs_[nextOutput_].at);
        ++nextOutput_;
    }
    if (gameEndAt_ <= pc.now()) endGame(pc);
    if (endAt_ <= pc.now()) {
        // A replay that has come to where its recording was cut off ends as that one did.
        if (replaysToItsEnd() && recordedEnd_->kind != RunEnd::Kind::Exit &&
            recordedEnd_->at == pc.now()) {
            onHostNote("replay ended where its recording ended, at second " + seconds(pc.now()));
            endRun(pc, kExitNormal, *recordedEnd_);
        }
        endRun(pc, kExitTimeLimit, {pc.now(), RunEnd::Kind::Limit});
    }
    findDeadline();
}

// A save is compared with the state it was saved in when the run comes to its moment: a replay
// that differs there ends as one that differs at a check; a game shown plays on, told.
void ScheduledRun::compareSavedState(pc::Pc& pc) {
    const RunEnd saved = *savedState_;
    savedState_.reset();
    const std::string parts = differingParts(saved.state, hashState(pc, CheckHash::Xxh64));
    if (parts.empty()) return;
    onHostNote("the save differs from the state it was saved in, at second " + seconds(saved.at) +
               ": " + parts + " (made with another data file?)");
    if (options_.headless) endRun(pc, kExitReplayDiffers, {pc.now(), RunEnd::Kind::Differs});
}

// A save holds the record up to now, its own mark and the state it was made in.
std::optional<Recording> ScheduledRun::saveNow(pc::Pc& pc) {
    if (!record_.isOpen()) return std::nullopt;
    markTravel(pc.now(), TravelMark::Kind::Save);
    Recording save = record_.kept();
    save.end = RunEnd{pc.now(), RunEnd::Kind::Saved, 0, hashState(pc, CheckHash::Xxh64)};
    return save;
}

void ScheduledRun::save(pc::Pc& pc) {
    saveAt_ = pc::kNever;
    if (const std::optional<Recording> save = saveNow(pc)) saved(*save);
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
    onHostNote("replay differs at its end: the recording ended " + described(*recordedEnd_) +
               ", the replay " + described(end));
    endDiffers_ = true;
}

// The game's end is taken a tick after its key handler went out, at a deadline: the PC stops
// there in a replay of the recording at the same step of the program, so the state it ends with
// is the same.
void ScheduledRun::onVectorChange(pc::Ticks at, std::uint8_t vector, pc::FarAddress) {
    constexpr std::uint8_t kKeyboardVector = 9;
    if (vector != kKeyboardVector || !probe_ || !wantsGameEnds()) return;
    if (const std::optional<pc::Ticks> started =
            gameEnds_.keyboardVectorChanged(at, probe_().over)) {
        gameStartedAt_ = *started;
        gameEndAt_ = at + 1;
        findDeadline();
    }
}

void ScheduledRun::endGame(pc::Pc& pc) {
    gameEndAt_ = pc::kNever;
    if (catchingUp() || !record_.isOpen()) return;
    EndedGame game;
    game.recording = record_.kept();
    game.recording.end = RunEnd{pc.now(), RunEnd::Kind::Saved, 0, hashState(pc, CheckHash::Xxh64)};
    game.summary = summarise(probe_(), game.recording, gameStartedAt_, pc.now());
    gameEnded(game);
}

void ScheduledRun::onKeyDelivered(pc::Ticks at, std::uint8_t) {
    delivery_.onByteDelivered(at);
}

pc::Ticks ScheduledRun::framesWantedFrom() const {
    const pc::Ticks reach = pc::secondsToTicks(FrameHistory::kSpan_s);
    if (!catchingUp() || !travelsInTime() || resumeAt_ <= reach) return 0;
    return resumeAt_ - reach;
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
