#include "host/headless/headless_host.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "host/desktop/kept_games.h"
#include "host/files/screen_dump.h"
#include "host/files/whole_file.h"
#include "host/headless/trace_line.h"
#include "host/media_files/png_writer.h"
#include "host/native/stop_request.h"
#include "pc/pc.h"
#include "pc/renderer.h"

namespace host {

namespace {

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

}  // namespace

HeadlessHost::~HeadlessHost() = default;

std::optional<std::string> HeadlessHost::openBackEnd() {
    for (const std::vector<TimedFile>* files :
         {&options().dumps, &options().screenshots, &options().saves})
        for (const TimedFile& file : *files)
            if (!writable(file.path)) return "cannot write '" + file.path + "'";
    if (options().tracePath && !trace_.open(*options().tracePath))
        return "cannot write '" + *options().tracePath + "'";
    if (options().wavPath) {
        wav_ = std::make_unique<WavWriter>();
        if (!wav_->open(*options().wavPath)) return "cannot write '" + *options().wavPath + "'";
        synth_ = std::make_unique<pc::SpeakerSynth>();
    }
    return std::nullopt;
}

void HeadlessHost::startBackEnd(pc::Pc& pc) {
    stats_.start(pc.now());
    if (synth_) synth_->addEvent(pc.speaker());
}

int HeadlessHost::stopRequested() const {
    return stopSignal();
}

bool HeadlessHost::tracing() const {
    return trace_.isOpen() && started();
}

void HeadlessHost::writeOutput(pc::Pc& pc, const TimedOutput& output, pc::Ticks at) {
    // The paths were found writable before the start; a later failure (a full disk) is told
    // without ending the run, which must not depend on its outputs.
    try {
        switch (output.kind) {
            case TimedOutput::Kind::Screenshot:
                writePng(output.file.path, pc::renderPicture(pc.cga().state(), at));
                break;
            case TimedOutput::Kind::Dump:
                writeScreenDump(output.file.path, pc.cga().state(), at);
                break;
            case TimedOutput::Kind::Save:
                replaceWholeFile(output.file.path, formatRecording(*saveNow(pc)), "save");
                break;
        }
    } catch (const std::exception& e) {
        std::cerr << "vortane: " << e.what() << '\n';
        outputFailed_ = true;
    }
}

void HeadlessHost::onPortWrite(pc::Ticks at, std::uint16_t port, std::uint8_t value) {
    if (tracing())
        trace_.write(TraceLine(at).text("out ").hex(port).text(" ").hex(value, 2).line());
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
    if (tracing()) trace_.write(TraceLine(at).text("key ").decimal(code).line());
    ScheduledRun::onKeyDelivered(at, code);
}

void HeadlessHost::onVectorChange(pc::Ticks at, std::uint8_t vector, pc::FarAddress handler) {
    ScheduledRun::onVectorChange(at, vector, handler);
    if (!tracing()) return;
    trace_.write(TraceLine(at)
                     .text("vector ")
                     .hex(vector, 2)
                     .text(" ")
                     .hex(handler.segment, 4)
                     .text(":")
                     .hex(handler.offset, 4)
                     .line());
}

// Only with --keep-games, so that a headless run leaves nothing behind unless asked.
void HeadlessHost::gameEnded(const EndedGame& game) {
    keepEndedGame(game);
}

void HeadlessHost::onStandardOutput(std::string_view text) {
    if (standardOutputFailed_) return;
    std::cout << text << std::flush;
    if (!std::cout) {
        standardOutputFailed_ = true;
        std::cerr << "vortane: standard output: cannot write\n";
    }
}

// The program's exit, or the run's end at a deadline (after the finish the trace is closed).
void HeadlessHost::onExit(pc::Ticks at, int code) {
    if (tracing()) trace_.write(TraceLine(at).text("exit ").decimal(code).line());
}

void HeadlessHost::finishBackEnd(pc::Pc& pc) {
    closeSound(pc);
    trace_.close();
    if (options().stats && started()) std::cerr << stats_.report(pc.now()) << std::flush;
}

bool HeadlessHost::outputFailed() const {
    return outputFailed_ || standardOutputFailed_ || trace_.failed();
}

}  // namespace host
