#include "host/web/web_host.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "host/files/screen_dump.h"
#include "host/files/whole_file.h"
#include "host/present/sound_queue_level.h"
#include "host/present/speaker_at_speed.h"
#include "host/run/paced_loop.h"
#include "host/run/scheduled_run.h"
#include "host/web/page_imports.h"
#include "host/web/page_input.h"
#include "host/web/page_keys.h"
#include "host/web/page_picture.h"
#include "pc/cga.h"
#include "pc/pc.h"
#include "pc/speaker_synth.h"

namespace host {

namespace {

// Where the screen's text picture goes when the page asks for it.
constexpr const char* kScreenPath = "/screen.txt";

class PageClock : public WallClock {
  public:
    std::int64_t now_us() override { return static_cast<std::int64_t>(page_now_us()); }
    void sleepUntil(std::int64_t wall_us) override {
        const std::int64_t left_us = wall_us - now_us();
        if (left_us > 0) page_wait_ms(static_cast<double>(left_us) / 1000.0);
    }
};

class WebHost : public ScheduledRun, private PacedDevice {
  public:
    using ScheduledRun::ScheduledRun;

    void onAdvance(pc::Pc& pc, pc::Ticks, pc::Ticks to) override {
        if (started() && !options().headless) pacing_.advance(pc, to);
    }
    bool wantsFrames() const override { return !options().headless; }
    bool skipsSteps() const override { return options().headless; }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override;
    void onSpeaker(const pc::SpeakerEvent& event) override {
        if (!options().headless) speaker_.addEvent(event);
    }
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override {
        ScheduledRun::onKeyDelivered(at, code);
        if (options().recordPath && record().isOpen()) announce(*options().recordPath);
    }
    void onStandardOutput(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

  private:
    std::optional<std::string> openBackEnd() override {
        speaker_.setVolume(pc::SpeakerSynth::kDefaultVolume * options().volume / kDefaultVolume);
        return std::nullopt;
    }
    void startBackEnd(pc::Pc& pc) override {
        pacing_.start(pc.now());
        speaker_.addEvent(pc.speaker());
        applySpeed(pc.now(), options().speed);
    }
    // Virtual time runs `speed` times as fast as the page's clock from `at` on; the sound keeps
    // the clock's pace (stretched when slower, silent when faster).
    void applySpeed(pc::Ticks at, double speed) {
        if (!options().headless) markSpeed(at, speed);
        pacing_.setSpeed(speed);
        speaker_.setSpeed(pacing_.pacer().speed());
    }
    void finishBackEnd(pc::Pc& pc) override;
    void writeOutput(pc::Pc& pc, const TimedOutput& output, pc::Ticks at) override;

    bool playsSound() const override { return !options().headless; }
    std::int64_t playSoundUntil(pc::Ticks at, pc::Ticks dueNow) override;
    // The worker's wait ends early when the page puts input in its queue.
    bool awaitInput(pc::Pc& pc, pc::Ticks at, std::int64_t wait_us) override {
        page_wait_ms(static_cast<double>(wait_us) / 1000.0);
        return takeKeys(pc, at);
    }
    void takeInput(pc::Pc& pc, pc::Ticks at) override { takeKeys(pc, at); }
    void presentFrame(pc::Ticks at, const pc::VideoState& state) override;

    bool takeKeys(pc::Pc& pc, pc::Ticks at);
    void writeDump(pc::Pc& pc, const std::string& path, pc::Ticks at);
    void announce(const std::string& path) {
        page_file_written(path.c_str(), static_cast<std::int32_t>(path.size()));
    }

    PageClock clock_;
    PacedLoop pacing_{clock_, *this};
    PageKeys keys_{options().bindings};
    std::vector<KeyChange> changes_;
    SpeakerAtSpeed speaker_;
    SoundQueueLevel level_;
    std::vector<std::int16_t> chunk_;
    PagePicture picture_;
};

// True when the page's input brought keys, which are queued at `at`.
bool WebHost::takeKeys(pc::Pc& pc, pc::Ticks at) {
    changes_.clear();
    while (const std::optional<PageInput> input = unpackPageInput(page_take_input())) {
        if (input->kind == PageInput::Kind::Screen)
            writeDump(pc, kScreenPath, at);
        else
            keys_.take(*input, changes_);
    }
    for (const KeyChange& change : changes_) queueKey(pc, {at, change.code, change.down});
    return !changes_.empty();
}

std::int64_t WebHost::playSoundUntil(pc::Ticks at, pc::Ticks dueNow) {
    if (options().headless) return 0;
    chunk_.clear();
    speaker_.renderUntil(at, chunk_);
    const auto queued = static_cast<std::size_t>(page_sound_queued());
    if (chunk_.empty()) return level_.lasts_us(queued);
    level_.fit(queued, chunk_, speaker_.samplesAheadOf(dueNow));
    if (!chunk_.empty()) page_play_sound(chunk_.data(), static_cast<std::int32_t>(chunk_.size()));
    return level_.lasts_us(queued + chunk_.size());
}

void WebHost::onFrame(pc::Ticks at, const pc::VideoState& state) {
    pacing_.frame(at, state);
}

void WebHost::presentFrame(pc::Ticks at, const pc::VideoState& state) {
    if (picture_.update(state, at))
        page_show_picture(picture_.dots(), picture_.width(), picture_.height());
}

// The page has no PNG writer: its screenshot is the canvas.
void WebHost::writeOutput(pc::Pc& pc, const TimedOutput& output, pc::Ticks at) {
    switch (output.kind) {
        case TimedOutput::Kind::Screenshot:
            std::fprintf(stderr, "vortane: --screenshot %s: not written in the browser\n",
                         output.file.path.c_str());
            break;
        case TimedOutput::Kind::Dump:
            writeDump(pc, output.file.path, at);
            break;
        case TimedOutput::Kind::Save:
            // The worker's own files, which the page takes as a whole once announced.
            if (const std::optional<Recording> save = saveNow(pc)) {
                const std::string text = formatRecording(*save);
                writeWholeFile(output.file.path,
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                               "save");
                announce(output.file.path);
            }
            break;
    }
}

void WebHost::writeDump(pc::Pc& pc, const std::string& path, pc::Ticks at) {
    writeScreenDump(path, pc.cga().state(), at);
    announce(path);
}

void WebHost::finishBackEnd(pc::Pc& pc) {
    playSoundUntil(pc.now(), pc.now());
    // The screen the program left (back to DOS) shows, though no frame of it came.
    if (!options().headless) {
        picture_.forget();
        presentFrame(pc.now(), pc.cga().state());
    }
    if (options().recordPath) announce(*options().recordPath);
}

}  // namespace

std::unique_ptr<RunHost> makeWebHost(const HostOptions& options, Recording replayed) {
    return std::make_unique<WebHost>(options, std::move(replayed));
}

}  // namespace host
