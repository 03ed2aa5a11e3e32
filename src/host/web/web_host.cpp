#include "host/web/web_host.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "host/run/key_delivery.h"
#include "host/run/pacing.h"
#include "host/run/run_recording.h"
#include "host/run/replay_checks.h"
#include "host/files/screen_dump.h"
#include "host/present/sound_queue_level.h"
#include "host/web/page_imports.h"
#include "host/web/page_input.h"
#include "host/web/page_keys.h"
#include "host/web/page_picture.h"
#include "pc/cga.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "pc/speaker_synth.h"
#include "host/files/whole_file.h"

namespace host {

namespace {

// While the machine runs without waiting (catching up), keys and sound are seen to at most this
// often; with sound, a wait is cut into pieces no longer than the sound feed's (as the window's).
constexpr std::int64_t kServiceInterval_us = 900;
constexpr std::int64_t kSoundFeedInterval_us = 4'000;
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

class WebHost : public RunHost {
  public:
    WebHost(const HostOptions& options, std::vector<KeyEvent> keys, std::vector<StateCheck> checks)
        : options_(options), script_(std::move(keys)), checks_(std::move(checks), delivery_) {
        for (const TimedFile& dump : options.dumps)
            dumps_.push_back(
                {dump.atSeconds ? pc::secondsToTicks(*dump.atSeconds) : pc::kNever, dump.path});
        std::ranges::stable_sort(dumps_, {}, &Dump::at);
        // As a native headless run ends; the page plays on until the program ends.
        if (options.untilSeconds)
            endAt_ = pc::secondsToTicks(*options.untilSeconds);
        else if (options.headless)
            endAt_ =
                (script_.empty() ? 0 : script_.back().at) + pc::secondsToTicks(kHeadlessRunOn_s);
    }

    std::optional<std::string> open() override {
        if (options_.recordPath &&
            !delivery_.recordTo(*options_.recordPath, recordedGame(options_)))
            return "cannot write '" + *options_.recordPath + "'";
        synth_.setVolume(pc::SpeakerSynth::kDefaultVolume * options_.volume / kDefaultVolume);
        return std::nullopt;
    }

    void start(pc::Pc& pc) override {
        started_ = true;
        pacer_.start(pc.now());
        lastService_us_ = clock_.now_us();
        synth_.addEvent(pc.speaker());
    }

    pc::Ticks nextDeadline() const override {
        const pc::Ticks scripted =
            nextScripted_ < script_.size() ? script_[nextScripted_].at : pc::kNever;
        const pc::Ticks dump = nextDump_ < dumps_.size() ? dumps_[nextDump_].at : pc::kNever;
        return std::min({scripted, dump, endAt_, checks_.nextAt()});
    }

    void onDeadline(pc::Pc& pc) override {
        if (const std::optional<std::string> differs = checks_.check(pc)) {
            std::fprintf(stderr, "vortane: %s\n", differs->c_str());
            throw pc::ProgramExit{kExitReplayDiffers};
        }
        while (nextScripted_ < script_.size() && script_[nextScripted_].at <= pc.now())
            delivery_.queue(pc, script_[nextScripted_++]);
        while (nextDump_ < dumps_.size() && dumps_[nextDump_].at <= pc.now())
            writeDump(pc, dumps_[nextDump_++]);
        if (endAt_ <= pc.now()) throw pc::ProgramExit{kExitTimeLimit};
    }

    void onAdvance(pc::Pc& pc, pc::Ticks, pc::Ticks to) override {
        if (!started_ || options_.headless) return;
        if (const std::optional<std::int64_t> due_us = pacer_.waitFor(to))
            waitUntil(pc, to, *due_us);
        else if (clock_.now_us() - lastService_us_ >= kServiceInterval_us)
            service(pc, to);
    }

    bool wantsFrames() const override { return !options_.headless; }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override;
    void onSpeaker(const pc::SpeakerEvent& event) override {
        if (!options_.headless) synth_.addEvent(event);
    }
    void onKeyDelivered(pc::Ticks at, std::uint8_t) override {
        delivery_.onByteDelivered(at);
        if (delivery_.recording()) announce(*options_.recordPath);
    }
    void onStandardOutput(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

    void finish(pc::Pc& pc, int) override {
        if (finished_) return;
        finished_ = true;
        playSoundUntil(pc.now());
        // The screen the program left (back to DOS) shows, though no frame of it came.
        if (!options_.headless) {
            picture_.forget();
            onFrame(pc.now(), pc.cga().state());
        }
        for (; nextDump_ < dumps_.size(); ++nextDump_)
            if (dumps_[nextDump_].at == pc::kNever) writeDump(pc, dumps_[nextDump_]);
        delivery_.closeRecord();
        if (options_.recordPath) announce(*options_.recordPath);
    }

    int exitStatus(int code) const override {
        const bool otherwiseGood = code == kExitNormal || code == kExitTimeLimit;
        return delivery_.recordFailed() && otherwiseGood ? kExitOutputFailed : code;
    }

  private:
    struct Dump {
        pc::Ticks at;  // pc::kNever: at exit
        std::string path;
    };

    void waitUntil(pc::Pc& pc, pc::Ticks to, std::int64_t due_us);
    void service(pc::Pc& pc, pc::Ticks at);
    bool takeInput(pc::Pc& pc, pc::Ticks at);
    void playSoundUntil(pc::Ticks at);
    void writeDump(pc::Pc& pc, const Dump& dump);
    void announce(const std::string& path) {
        page_file_written(path.c_str(), static_cast<std::int32_t>(path.size()));
    }

    const HostOptions& options_;
    std::vector<KeyEvent> script_;
    std::size_t nextScripted_ = 0;
    std::vector<Dump> dumps_;
    std::size_t nextDump_ = 0;
    pc::Ticks endAt_ = pc::kNever;
    PageClock clock_;
    Pacer pacer_{clock_};
    bool started_ = false;
    bool finished_ = false;
    KeyDelivery delivery_;
    ReplayChecks checks_;
    PageKeys keys_;
    std::vector<KeyChange> changes_;
    pc::SpeakerSynth synth_;
    SoundQueueLevel level_;
    std::vector<std::int16_t> chunk_;
    std::int64_t lastService_us_ = 0;
    PagePicture picture_;
};

// As the window waits: until `to` is due, feeding the sound output, woken early by the page's
// input, which is then queued at `to` and the step taken at once.
void WebHost::waitUntil(pc::Pc& pc, pc::Ticks to, std::int64_t due_us) {
    for (;;) {
        const std::int64_t now_us = clock_.now_us();
        playSoundUntil(std::min(to, pacer_.ticksAt(now_us)));
        if (takeInput(pc, to)) break;
        const std::int64_t left_us = std::min(due_us - now_us, kSoundFeedInterval_us);
        if (left_us <= 0) break;
        page_wait_ms(static_cast<double>(left_us) / 1000.0);
    }
    lastService_us_ = clock_.now_us();
}

void WebHost::service(pc::Pc& pc, pc::Ticks at) {
    lastService_us_ = clock_.now_us();
    playSoundUntil(at);
    takeInput(pc, at);
}

bool WebHost::takeInput(pc::Pc& pc, pc::Ticks at) {
    changes_.clear();
    while (const std::optional<PageInput> input = unpackPageInput(page_take_input())) {
        if (input->kind == PageInput::Kind::Screen)
            writeDump(pc, {at, kScreenPath});
        else
            keys_.take(*input, changes_);
    }
    for (const KeyChange& change : changes_) delivery_.queue(pc, {at, change.code, change.down});
    return !changes_.empty();
}

void WebHost::playSoundUntil(pc::Ticks at) {
    if (options_.headless) return;
    chunk_.clear();
    synth_.renderUntil(at, chunk_);
    if (chunk_.empty()) return;
    level_.fit(static_cast<std::size_t>(page_sound_queued()), chunk_);
    if (!chunk_.empty()) page_play_sound(chunk_.data(), static_cast<std::int32_t>(chunk_.size()));
}

void WebHost::onFrame(pc::Ticks at, const pc::VideoState& state) {
    if (picture_.update(state, at))
        page_show_picture(picture_.dots(), picture_.width(), picture_.height());
}

void WebHost::writeDump(pc::Pc& pc, const Dump& dump) {
    const std::string text =
        formatScreenDump(pc.cga().state(), dump.at == pc::kNever ? pc.now() : dump.at);
    host::writeWholeFile(dump.path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                       "dump file");
    announce(dump.path);
}

}  // namespace

std::unique_ptr<RunHost> makeWebHost(const HostOptions& options, std::vector<KeyEvent> keys,
                                     std::vector<StateCheck> checks) {
    return std::make_unique<WebHost>(options, std::move(keys), std::move(checks));
}

}  // namespace host
