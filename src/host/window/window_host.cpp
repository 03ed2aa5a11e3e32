#include "host/window/window_host.h"

#include <SDL.h>

#include <iostream>

#include "host/key_delivery.h"
#include "host/pacing.h"
#include "host/recorded_game.h"
#include "host/replay_checks.h"
#include "host/stop_request.h"
#include "host/window/audio_output.h"
#include "host/window/input_events.h"
#include "host/window/system_wall_clock.h"
#include "host/window/video_presenter.h"
#include "host/window/x11_key_event.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "pc/renderer.h"

namespace host {

namespace {

// Virtual time never runs longer than this without the host looking at its events, so that a key
// reaches the PC within about this long of its arrival.
const pc::Ticks kPollTicks = pc::millisecondsToTicks(1.0);
// Events and sound are seen to at most this often, however finely the machine's waits cut time.
constexpr std::int64_t kServiceInterval_us = 900;

class WindowHost : public RunHost {
  public:
    WindowHost(const HostOptions& options, std::vector<KeyEvent> keys,
               std::vector<StateCheck> checks)
        : options_(options), script_(std::move(keys)), checks_(std::move(checks), delivery_) {}
    ~WindowHost() override { closeAll(); }

    std::optional<std::string> open() override;
    void start(pc::Pc& pc) override;
    void finish(pc::Pc& pc, int code) override;
    int exitStatus(int code) const override;

    pc::Ticks nextDeadline() const override;
    void onDeadline(pc::Pc& pc) override;
    void onAdvance(pc::Pc& pc, pc::Ticks from, pc::Ticks to) override;
    bool wantsFrames() const override { return true; }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override;
    void onSpeaker(const pc::SpeakerEvent& event) override;
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override;
    void onStandardOutput(std::string_view text) override { std::cout << text << std::flush; }

  private:
    void service(pc::Pc& pc, pc::Ticks at);
    void closeAll();

    const HostOptions options_;
    std::vector<KeyEvent> script_;
    std::size_t nextScripted_ = 0;
    SystemWallClock clock_;
    Pacer pacer_{clock_};
    bool sdlStarted_ = false;
    bool started_ = false;
    VideoPresenter video_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<InputEvents> input_;
    KeyDelivery delivery_;
    ReplayChecks checks_;
    pc::Ticks pollAt_ = pc::kNever;
    std::int64_t lastService_us_ = 0;
};

std::optional<std::string> WindowHost::open() {
    // The terminal's interrupt signal is the PC's Ctrl-Break path, not a request to close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return std::string("cannot open a window: ") + SDL_GetError();
    sdlStarted_ = true;
    // Without controller support the keyboard still works.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    input_ = std::make_unique<InputEvents>();
    receiveWindowSystemMessages();
    if (auto error = video_.open({options_.scale, options_.fullscreen, options_.integerScale}))
        return error;
    if (!options_.noSound) {
        audio_ = std::make_unique<AudioOutput>();
        if (auto error = audio_->open(options_.volume)) {
            std::cerr << "vortane: no sound (" << *error << ")\n";
            audio_.reset();
        }
    }
    if (options_.recordPath && !delivery_.recordTo(*options_.recordPath, recordedGame(options_)))
        return "cannot write '" + *options_.recordPath + "'";
    return std::nullopt;
}

void WindowHost::start(pc::Pc& pc) {
    started_ = true;
    pacer_.start(pc.now());
    lastService_us_ = clock_.now_us();
    pollAt_ = pc.now() + kPollTicks;
    if (audio_) audio_->addEvent(pc.speaker());
}

pc::Ticks WindowHost::nextDeadline() const {
    const pc::Ticks scripted =
        nextScripted_ < script_.size() ? script_[nextScripted_].at : pc::kNever;
    return std::min({pollAt_, scripted, checks_.nextAt()});
}

void WindowHost::onDeadline(pc::Pc& pc) {
    // SIGTERM, SIGHUP or a repeated SIGINT: the run ends here and its record is finished.
    if (const int signal = stopSignal()) throw pc::ProgramExit{kExitSignalBase + signal};
    if (const std::optional<std::string> differs = checks_.check(pc)) {
        std::cerr << "vortane: " << *differs << '\n';
        throw pc::ProgramExit{kExitReplayDiffers};
    }
    while (nextScripted_ < script_.size() && script_[nextScripted_].at <= pc.now())
        delivery_.queue(pc, script_[nextScripted_++]);
    if (pollAt_ <= pc.now()) pollAt_ = pc.now() + kPollTicks;
}

void WindowHost::onAdvance(pc::Pc& pc, pc::Ticks, pc::Ticks to) {
    if (!started_) return;
    pacer_.follow(to);
    if (clock_.now_us() - lastService_us_ >= kServiceInterval_us) service(pc, to);
}

// Keys that arrived while virtual time ran up to `at` are delivered at `at`, the first moment
// still to come for the PC.
void WindowHost::service(pc::Pc& pc, pc::Ticks at) {
    lastService_us_ = clock_.now_us();
    if (audio_) audio_->playUntil(at);
    if (!input_) return;
    const InputEvents::Actions actions = input_->poll();
    for (const KeyChange& change : actions.keys)
        delivery_.queue(pc, {at, change.code, change.down});
    if (actions.toggleFullscreen)
        video_.toggleFullscreen();
    else if (actions.redraw)
        video_.redraw();
    if (actions.quit) throw pc::CloseRequest{};
}

void WindowHost::onFrame(pc::Ticks at, const pc::VideoState& state) {
    video_.show(pc::renderFramedPicture(state, at));
}

void WindowHost::onSpeaker(const pc::SpeakerEvent& event) {
    if (audio_) audio_->addEvent(event);
}

void WindowHost::onKeyDelivered(pc::Ticks at, std::uint8_t) {
    delivery_.onByteDelivered(at);
}

void WindowHost::finish(pc::Pc& pc, int) {
    if (audio_) audio_->playUntil(pc.now());
    closeAll();
}

int WindowHost::exitStatus(int code) const {
    const bool otherwiseGood = code == kExitNormal || code == kExitTimeLimit;
    return delivery_.recordFailed() && otherwiseGood ? kExitOutputFailed : code;
}

void WindowHost::closeAll() {
    delivery_.closeRecord();
    audio_.reset();
    input_.reset();  // its controllers are closed while SDL is still there
    video_.close();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

}  // namespace

std::unique_ptr<RunHost> makeWindowHost(const HostOptions& options, std::vector<KeyEvent> keys,
                                        std::vector<StateCheck> checks) {
    return std::make_unique<WindowHost>(options, std::move(keys), std::move(checks));
}

}  // namespace host

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of a sanitizer build would report what the system's display, sound and
// message-bus libraries keep until the process ends; that is theirs, not ours, to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libX11.so\nleak:libasound.so\n"
           "leak:libpulse\n";
}
#endif
