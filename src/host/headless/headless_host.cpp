#include "host/headless/headless_host.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "host/run/run_recording.h"
#include "host/files/screen_dump.h"
#include "host/native/stop_request.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "host/media_files/png_writer.h"
#include "pc/renderer.h"
#include "host/files/whole_file.h"

namespace host {

namespace {

double microseconds(pc::Ticks at) {
    return pc::ticksToSeconds(at) * 1e6;
}

// Whether a file could be written at `path`, found without making it: an existing file must be
// writable, a new one needs a writable directory.
bool writable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) return !fs::is_directory(status) && ::access(path.c_str(), W_OK) == 0;
    fs::path directory = fs::path(path).parent_path();
    if (directory.empty()) directory = ".";
    return fs::is_directory(directory, ec) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

std::string option(const char* name, const TimedFile& file) {
    char when[32];
    std::snprintf(when, sizeof when, "%g", file.atSeconds.value_or(0));
    return std::string("--") + name + " " + (file.atSeconds ? when : "exit") + ":" + file.path;
}

}  // namespace

HeadlessHost::HeadlessHost(const HostOptions& options, std::vector<KeyEvent> keys,
                           std::vector<StateCheck> checks)
    : options_(options), keys_(std::move(keys)), checks_(std::move(checks), delivery_) {
    auto add = [this](const std::vector<TimedFile>& files, bool screenshot) {
        for (const TimedFile& f : files)
            outputs_.push_back(
                {f.atSeconds ? pc::secondsToTicks(*f.atSeconds) : pc::kNever, f, screenshot});
    };
    add(options.dumps, false);
    add(options.screenshots, true);
    std::stable_sort(outputs_.begin(), outputs_.end(),
                     [](const Output& a, const Output& b) { return a.at < b.at; });
    if (options.untilSeconds) {
        endAt_ = pc::secondsToTicks(*options.untilSeconds);
    } else {
        const pc::Ticks lastKey = keys_.empty() ? 0 : keys_.back().at;
        endAt_ = lastKey + pc::secondsToTicks(kHeadlessRunOn_s);
    }
    findDeadline();
}

HeadlessHost::~HeadlessHost() = default;

std::optional<std::string> HeadlessHost::open() {
    for (const Output& output : outputs_)
        if (!writable(output.file.path)) return "cannot write '" + output.file.path + "'";
    if (options_.tracePath && !trace_.open(*options_.tracePath))
        return "cannot write '" + *options_.tracePath + "'";
    if (options_.recordPath && !delivery_.recordTo(*options_.recordPath, recordedGame(options_)))
        return "cannot write '" + *options_.recordPath + "'";
    if (options_.wavPath) {
        wav_ = std::make_unique<host::WavWriter>();
        if (!wav_->open(*options_.wavPath)) return "cannot write '" + *options_.wavPath + "'";
        synth_ = std::make_unique<pc::SpeakerSynth>();
    }
    findDeadline();  // a record adds a check at each second
    return std::nullopt;
}

void HeadlessHost::start(pc::Pc& pc) {
    started_ = true;
    findDeadline();
    stats_.start(pc.now());
    for (const KeyEvent& event : keys_) delivery_.queue(pc, event);
    if (synth_) synth_->addEvent(pc.speaker());
}

void HeadlessHost::trace(pc::Ticks at, const char* format, auto... values) {
    if (!trace_.isOpen() || !started_) return;
    char line[128];
    int length = std::snprintf(line, sizeof line, "%.0f ", microseconds(at));
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), format,
                            values...);
    trace_.write(std::string_view(line, static_cast<std::size_t>(length)));
    trace_.write("\n");
}

pc::Ticks HeadlessHost::nextDeadline() const {
    if (stopSignal() != 0) return 0;  // at once
    return deadline_;
}

// The deadline moves only when an output, a check or the end is taken, so it is found again only
// then rather than at every step of time.
void HeadlessHost::findDeadline() {
    const pc::Ticks output = nextOutput_ < outputs_.size() ? outputs_[nextOutput_].at : pc::kNever;
    deadline_ = std::min({output, endAt_, checks_.nextAt()});
}

void HeadlessHost::onDeadline(pc::Pc& pc) {
    if (const int signal = stopSignal()) endRun(pc, kExitSignalBase + signal);
    if (const std::optional<std::string> differs = checks_.check(pc)) {
        std::cerr << "vortane: " << *differs << '\n';
        endRun(pc, kExitReplayDiffers);
    }
    while (nextOutput_ < outputs_.size() && outputs_[nextOutput_].at <= pc.now()) {
        writeOutput(outputs_[nextOutput_], pc, outputs_[nextOutput_].at);
        ++nextOutput_;
    }
    if (endAt_ <= pc.now()) endRun(pc, kExitTimeLimit);
    findDeadline();
}

// Ends the run from a deadline: main finishes every output on its way out.
void HeadlessHost::endRun(pc::Pc& pc, int code) {
    endAt_ = pc::kNever;
    findDeadline();
    onExit(pc.now(), code);
    throw pc::ProgramExit{code};
}

void HeadlessHost::writeOutput(const Output& output, pc::Pc& pc, pc::Ticks at) {
    // The paths were found writable before the start; a later failure (a full disk) is told
    // without ending the run, which must not depend on its outputs.
    try {
        if (output.screenshot) {
            writePng(output.file.path, renderPicture(pc.cga().state(), at));
        } else {
            const std::string dump = formatScreenDump(pc.cga().state(), at);
            host::writeWholeFile(output.file.path,
                               {reinterpret_cast<const std::uint8_t*>(dump.data()), dump.size()},
                               "dump file");
        }
    } catch (const std::exception& e) {
        std::cerr << "vortane: " << e.what() << '\n';
        outputFailed_ = true;
    }
}

void HeadlessHost::onPortWrite(pc::Ticks at, std::uint16_t port, std::uint8_t value) {
    trace(at, "out %X %02X", static_cast<unsigned>(port), static_cast<unsigned>(value));
}

void HeadlessHost::onSpeaker(const pc::SpeakerEvent& event) {
    if (!synth_) return;
    synth_->renderUntil(event.at, samples_);
    synth_->addEvent(event);
    if (samples_.size() > 48000) flushSound();
}

void HeadlessHost::flushSound() {
    if (!synth_) return;
    try {
        wav_->append(samples_);
    } catch (const std::exception& e) {
        // The writer has finished the file over what it holds; no more sound is written.
        std::cerr << "vortane: " << e.what() << '\n';
        outputFailed_ = true;
        synth_.reset();
    }
    samples_.clear();
}

void HeadlessHost::closeSound(pc::Pc& pc) {
    if (!synth_) return;
    synth_->renderUntil(pc.now(), samples_);
    flushSound();
    if (!synth_) return;
    synth_.reset();
    try {
        wav_->close();
    } catch (const std::exception& e) {
        std::cerr << "vortane: " << e.what() << '\n';
        outputFailed_ = true;
    }
}

void HeadlessHost::onKeyDelivered(pc::Ticks at, std::uint8_t code) {
    trace(at, "key %u", static_cast<unsigned>(code));
    delivery_.onByteDelivered(at);
}

void HeadlessHost::onVectorChange(pc::Ticks at, std::uint8_t vector, pc::FarAddress handler) {
    trace(at, "vector %02X %04X:%04X", static_cast<unsigned>(vector),
          static_cast<unsigned>(handler.segment), static_cast<unsigned>(handler.offset));
}

void HeadlessHost::onStandardOutput(std::string_view text) {
    if (standardOutputFailed_) return;
    std::cout << text << std::flush;
    if (!std::cout) {
        standardOutputFailed_ = true;
        std::cerr << "vortane: standard output: cannot write\n";
    }
}

void HeadlessHost::onExit(pc::Ticks at, int code) {
    if (finished_) return;
    trace(at, "exit %d", code);
}

void HeadlessHost::finish(pc::Pc& pc, int) {
    if (finished_) return;
    finished_ = true;
    for (; nextOutput_ < outputs_.size(); ++nextOutput_) {
        const Output& output = outputs_[nextOutput_];
        if (output.at == pc::kNever) {
            writeOutput(output, pc, pc.now());
        } else {
            std::cerr << "vortane: "
                      << option(output.screenshot ? "screenshot" : "dump", output.file)
                      << ": not written, the run ended before its time\n";
        }
    }
    closeSound(pc);
    delivery_.closeRecord();
    trace_.close();
    if (options_.stats && started_) std::cerr << stats_.report(pc.now()) << std::flush;
}

int HeadlessHost::exitStatus(int code) const {
    const bool failed =
        outputFailed_ || standardOutputFailed_ || trace_.failed() || delivery_.recordFailed();
    const bool otherwiseGood = code == kExitNormal || code == kExitTimeLimit;
    return failed && otherwiseGood ? kExitOutputFailed : code;
}

}  // namespace host
