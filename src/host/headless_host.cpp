/*
 * Turns the events of an emulated PC into files: screen dumps, screenshots, a text trace, a
 * recording and a sound file. open() prepares what start() and the handlers use. While the PC
 * runs, the on...() handlers feed the trace and the sound, and nextDeadline() and onDeadline()
 * work through the timed outputs in order of time. finish() then writes the outputs that have no
 * time and closes the files. trace_ and synth_ double as switches: while one is null, its output
 * is skipped.
 */
#include "host/headless_host.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "host/screen_dump.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "pc/png_writer.h"
#include "pc/renderer.h"

namespace host {

namespace {

double microseconds(pc::Ticks at) {
    return pc::ticksToSeconds(at) * 1e6;
}

// Opening for appending leaves an existing file's content alone; a missing file is created empty.
bool writable(const std::string& path) {
    std::ofstream probe(path, std::ios::app);
    return probe.good();
}

}  // namespace

HeadlessHost::HeadlessHost(const HostOptions& options, std::vector<KeyEvent> keys)
    : options_(options), keys_(std::move(keys)) {
    auto add = [this](const std::vector<TimedFile>& files, bool screenshot) {
        // A file without a time gets kNever, the mark by which finish() picks it out.
        for (const TimedFile& f : files)
            outputs_.push_back(
                {f.atSeconds ? pc::secondsToTicks(*f.atSeconds) : pc::kNever, f.path, screenshot});
    };
    add(options.dumps, false);
    add(options.screenshots, true);
    // onDeadline() walks the list with a single index, so it must be in order of time. The sort is
    // stable: at equal times dumps stay before screenshots, each in the order given.
    std::stable_sort(outputs_.begin(), outputs_.end(),
                     [](const Output& a, const Output& b) { return a.at < b.at; });
    if (options.untilSeconds) {
        endAt_ = pc::secondsToTicks(*options.untilSeconds);
    } else {
        // The last key is taken as the latest, so the keys must come in order of time. Without
        // keys the run-on counts from tick 0.
        const pc::Ticks lastKey = keys_.empty() ? 0 : keys_.back().at;
        endAt_ = lastKey + pc::secondsToTicks(kHeadlessRunOn_s);
    }
}

HeadlessHost::~HeadlessHost() {
    if (trace_) std::fclose(trace_);
}

std::optional<std::string> HeadlessHost::open() {
    for (const Output& output : outputs_)
        if (!writable(output.path)) return "cannot write '" + output.path + "'";
    if (options_.tracePath) {
        trace_ = std::fopen(options_.tracePath->c_str(), "w");
        if (!trace_) return "cannot write '" + *options_.tracePath + "'";
    }
    if (options_.recordPath && !delivery_.recordTo(*options_.recordPath))
        return "cannot write '" + *options_.recordPath + "'";
    if (options_.wavPath) {
        wav_ = std::make_unique<pc::WavWriter>();
        if (!wav_->open(*options_.wavPath)) return "cannot write '" + *options_.wavPath + "'";
        synth_ = std::make_unique<pc::SpeakerSynth>();
    }
    return std::nullopt;
}

void HeadlessHost::start(pc::Pc& pc) {
    started_ = true;
    for (const KeyEvent& event : keys_) delivery_.queue(pc, event);
    // The synth needs the speaker's state at the start, since onSpeaker() brings only later
    // events.
    if (synth_) synth_->addEvent(pc.speaker());
}

// Writes one line, the time in whole microseconds first; the values must fit the printf format.
// Nothing is written before start() or after finish().
void HeadlessHost::trace(pc::Ticks at, const char* format, auto... values) {
    if (!trace_ || !started_) return;
    std::fprintf(trace_, "%.0f ", microseconds(at));
    std::fprintf(trace_, format, values...);
    std::fputc('\n', trace_);
}

pc::Ticks HeadlessHost::nextDeadline() const {
    const pc::Ticks output = nextOutput_ < outputs_.size() ? outputs_[nextOutput_].at : pc::kNever;
    return std::min(output, endAt_);
}

void HeadlessHost::onDeadline(pc::Pc& pc) {
    // Several outputs may be due at once. Each is written for its own moment, which may lie before
    // pc.now().
    while (nextOutput_ < outputs_.size() && outputs_[nextOutput_].at <= pc.now()) {
        writeOutput(outputs_[nextOutput_], pc, outputs_[nextOutput_].at);
        ++nextOutput_;
    }
    if (endAt_ <= pc.now()) {
        // Cleared before the throw, so that the time limit strikes only once. Outputs due by now
        // have already been written above.
        endAt_ = pc::kNever;
        onExit(pc.now(), kExitTimeLimit);
        throw pc::ProgramExit{kExitTimeLimit};
    }
}

void HeadlessHost::writeOutput(const Output& output, pc::Pc& pc, pc::Ticks at) {
    // The paths were found writable before the start; a later failure (a full disk) is told
    // without ending the run, which must not depend on its outputs.
    try {
        if (output.screenshot) {
            writePng(output.path, renderPicture(pc.cga().state(), at));
        } else {
            std::ofstream file(output.path);
            file << formatScreenDump(pc.cga().state(), at);
            // The flush brings out a write error here, where it can be told; the stream's
            // destructor would swallow it.
            if (!file.flush()) throw std::runtime_error("cannot write '" + output.path + "'");
        }
    } catch (const std::exception& e) {
        std::cerr << "vortane: " << e.what() << '\n';
    }
}

void HeadlessHost::onPortWrite(pc::Ticks at, std::uint16_t port, std::uint8_t value) {
    trace(at, "out %X %02X", static_cast<unsigned>(port), static_cast<unsigned>(value));
}

void HeadlessHost::onSpeaker(const pc::SpeakerEvent& event) {
    if (!synth_) return;
    // The sound up to the event is rendered first, while the synth still has the speaker's earlier
    // state.
    synth_->renderUntil(event.at, samples_);
    synth_->addEvent(event);
    if (samples_.size() > 48000) flushSound();
}

void HeadlessHost::flushSound() {
    if (!synth_) return;
    try {
        wav_->append(samples_);
    } catch (const std::exception& e) {
        std::cerr << "vortane: " << e.what() << '\n';
        synth_.reset();  // no more sound is written
    }
    // Emptied after a failure too, so samples are neither written twice nor piled up.
    samples_.clear();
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
    std::cout << text << std::flush;
}

void HeadlessHost::onExit(pc::Ticks at, int code) {
    if (finished_) return;
    trace(at, "exit %d", code);
}

void HeadlessHost::finish(pc::Pc& pc, int) {
    if (finished_) return;
    finished_ = true;
    for (; nextOutput_ < outputs_.size(); ++nextOutput_) {
        // Only outputs without a time are written here, showing the screen at the end. One set for
        // 5 s in a run that ends at 3 s is passed over.
        if (outputs_[nextOutput_].at == pc::kNever)
            writeOutput(outputs_[nextOutput_], pc, pc.now());
    }
    if (synth_) {
        // Renders the stretch since the last speaker event. flushSound() may drop the synth on an
        // error, but the file is closed all the same.
        synth_->renderUntil(pc.now(), samples_);
        flushSound();
        try {
            wav_->close();
        } catch (const std::exception& e) {
            std::cerr << "vortane: " << e.what() << '\n';
        }
        synth_.reset();
    }
    delivery_.closeRecord();
    if (trace_) {
        std::fclose(trace_);
        // Null keeps the destructor from closing the file a second time.
        trace_ = nullptr;
    }
}

}  // namespace host
