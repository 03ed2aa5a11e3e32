#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/run/key_delivery.h"
#include "host/recording/key_script.h"
#include "host/cli/options.h"
#include "host/files/output_stream.h"
#include "host/run/replay_checks.h"
#include "host/run/run_host.h"
#include "host/native/run_stats.h"
#include "pc/speaker_synth.h"
#include "host/media_files/wav_writer.h"

namespace host {

// The host of a run without window or sound device: virtual time runs as fast as the machine
// allows; the key script comes in, and dumps, screenshots, a trace, a key record and the sound
// go out, all at exact moments of virtual time. A dump or screenshot file is made only when its
// time comes; one whose time never comes is named on standard error at the end. Every output's
// first write error is told on standard error, and the exit status says that one failed.
class HeadlessHost : public RunHost {
  public:
    // `checks`: those of the recording that `keys` come from, to compare the run with.
    HeadlessHost(const HostOptions& options, std::vector<KeyEvent> keys,
                 std::vector<StateCheck> checks = {});
    ~HeadlessHost() override;

    std::optional<std::string> open() override;
    void start(pc::Pc& pc) override;
    void finish(pc::Pc& pc, int code) override;
    int exitStatus(int code) const override;

    pc::Ticks nextDeadline() const override;
    void onDeadline(pc::Pc& pc) override;
    void onPortWrite(pc::Ticks at, std::uint16_t port, std::uint8_t value) override;
    void onSpeaker(const pc::SpeakerEvent& event) override;
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override;
    void onVectorChange(pc::Ticks at, std::uint8_t vector, pc::FarAddress handler) override;
    void onStandardOutput(std::string_view text) override;
    void onExit(pc::Ticks at, int code) override;

  private:
    struct Output {
        pc::Ticks at;  // pc::kNever: at exit
        TimedFile file;
        bool screenshot;
    };
    void findDeadline();
    void endRun(pc::Pc& pc, int code);
    void writeOutput(const Output& output, pc::Pc& pc, pc::Ticks at);
    void flushSound();
    void closeSound(pc::Pc& pc);
    void trace(pc::Ticks at, const char* format, auto... values);

    const HostOptions& options_;
    std::vector<KeyEvent> keys_;
    std::vector<Output> outputs_;  // sorted by time, exits last
    std::size_t nextOutput_ = 0;
    pc::Ticks endAt_ = pc::kNever;
    pc::Ticks deadline_ = pc::kNever;  // of the outputs, the checks and the end, as last found
    bool started_ = false;
    bool finished_ = false;
    bool outputFailed_ = false;  // a dump, screenshot or the sound could not be written
    bool standardOutputFailed_ = false;
    OutputStream trace_{"trace file"};
    KeyDelivery delivery_;
    ReplayChecks checks_;
    std::unique_ptr<pc::SpeakerSynth> synth_;
    std::unique_ptr<host::WavWriter> wav_;
    std::vector<std::int16_t> samples_;
    RunStats stats_;  // --stats
};

}  // namespace host
