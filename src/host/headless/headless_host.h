#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/files/output_stream.h"
#include "host/media_files/wav_writer.h"
#include "host/native/run_stats.h"
#include "host/run/scheduled_run.h"
#include "pc/speaker_synth.h"

namespace host {

// The back end of a run without window or sound device: virtual time runs as fast as the machine
// allows, and besides the run's own outputs a trace and the sound go out at exact moments of
// virtual time. A dump or screenshot file is made only when its time comes; every output's first
// write error is told on standard error, and the exit status says that one failed.
class HeadlessHost : public ScheduledRun {
  public:
    using ScheduledRun::ScheduledRun;
    ~HeadlessHost() override;

    bool skipsSteps() const override { return true; }  // it follows no clock
    void onPortWrite(pc::Ticks at, std::uint16_t port, std::uint8_t value) override;
    void onSpeaker(const pc::SpeakerEvent& event) override;
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override;
    void onVectorChange(pc::Ticks at, std::uint8_t vector, pc::FarAddress handler) override;
    void onStandardOutput(std::string_view text) override;
    void onExit(pc::Ticks at, int code) override;

  private:
    std::optional<std::string> openBackEnd() override;
    void startBackEnd(pc::Pc& pc) override;
    void finishBackEnd(pc::Pc& pc) override;
    void writeOutput(pc::Pc& pc, const TimedOutput& output, pc::Ticks at) override;
    bool outputFailed() const override;
    int stopRequested() const override;

    void gameEnded(const EndedGame& game) override;

    void flushSound();
    void closeSound(pc::Pc& pc);
    bool tracing() const;

    bool outputFailed_ = false;  // a dump, screenshot or the sound could not be written
    bool standardOutputFailed_ = false;
    OutputStream trace_{"trace file"};
    std::unique_ptr<pc::SpeakerSynth> synth_;
    std::unique_ptr<WavWriter> wav_;
    std::vector<std::int16_t> samples_;
    RunStats stats_;  // --stats
};

}  // namespace host
