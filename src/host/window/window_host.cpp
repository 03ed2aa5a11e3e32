#include "host/window/window_host.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "host/run/key_delivery.h"
#include "host/run/pacing.h"
#include "host/run/run_recording.h"
#include "host/run/replay_checks.h"
#include "host/native/run_stats.h"
#include "host/desktop/screenshot_file.h"
#include "host/native/stop_request.h"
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

// While the machine runs without waiting (catching up), events and sound are seen to at most
// this often, however finely its steps cut time.
constexpr std::int64_t kServiceInterval_us = 900;
// With sound, a wait is cut into pieces no longer than this, and the device is fed between them,
// so that what it holds never runs low.
constexpr std::int64_t kSoundFeedInterval_us = 4'000;
// A frame built this long after its moment is late (one frame of the 60 Hz display).
constexpr std::int64_t kFrame_us = 16'683;
// While the window is away and the game paused, how often a stop signal is looked for.
constexpr int kAwaySignalCheck_ms = 100;

// SDL falls back to a driver that shows nothing when it finds no display; a window there would
// run unseen for ever. Such a driver is taken only when the user names it in SDL_VIDEODRIVER.
bool showsNothing(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return (name == "offscreen" || name == "dummy") && !std::getenv("SDL_VIDEODRIVER");
}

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
    void waitUntil(pc::Pc& pc, pc::Ticks to, std::int64_t due_us);
    bool pausedWhileAway() const { return options_.pauseWhenInactive && !active_; }
    void waitWhileAway(pc::Pc& pc, pc::Ticks at);
    void takeScreenshot(const pc::VideoState& state, pc::Ticks at);
    void service(pc::Pc& pc, pc::Ticks at);
    bool takeEvents(pc::Pc& pc, pc::Ticks at, const SDL_Event* first);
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
    std::int64_t lastService_us_ = 0;
    bool active_ = true;         // focused and not minimised
    int screenshotsWanted_ = 0;  // at the next frame
    std::filesystem::path screenshotFolder_;
    // --stats: the figures, and the keys taken from the window whose bytes are still to come,
    // each with the virtual moment it was queued at and the wall moment it was taken.
    RunStats stats_;
    struct PendingKey {
        pc::Ticks at;
        std::int64_t taken_us;
    };
    std::deque<PendingKey> pendingKeys_;
};

std::optional<std::string> WindowHost::open() {
    // The terminal's interrupt signal is the PC's Ctrl-Break path, not a request to close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return std::string("cannot open a window: ") + SDL_GetError();
    sdlStarted_ = true;
    if (showsNothing(SDL_GetCurrentVideoDriver()))
        return std::string("no display found (use --headless to run without one)");
    // Without controller support the keyboard still works.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    input_ = std::make_unique<InputEvents>(options_.bindings);
    std::error_code ec;
    screenshotFolder_ = std::filesystem::absolute(screenshotFolder(options_.screenshotFolder), ec);
    receiveWindowSystemMessages();
    if (auto error = video_.open({options_.scale, options_.fullscreen, options_.integerScale}))
        return error;
    if (!options_.noSound) {
        audio_ = std::make_unique<AudioOutput>();
        if (audio_->open(options_.volume)) {
            std::cerr << "vortane: no sound device, playing silently\n";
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
    stats_.start(pc.now());
    if (audio_) audio_->addEvent(pc.speaker());
}

pc::Ticks WindowHost::nextDeadline() const {
    if (stopSignal() != 0) return 0;  // at once
    const pc::Ticks scripted =
        nextScripted_ < script_.size() ? script_[nextScripted_].at : pc::kNever;
    return std::min(scripted, checks_.nextAt());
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
}

// The machine is about to step from now to `to`, a step in which nothing happens. Ahead of the
// wall clock, the host waits on the window's events until `to` is due; behind it, the machine
// runs on, looking at the events now and then.
void WindowHost::onAdvance(pc::Pc& pc, pc::Ticks from, pc::Ticks to) {
    if (!started_) return;
    if (pausedWhileAway()) waitWhileAway(pc, from);
    if (const std::optional<std::int64_t> due_us = pacer_.waitFor(to))
        waitUntil(pc, to, *due_us);
    else if (clock_.now_us() - lastService_us_ >= kServiceInterval_us)
        service(pc, to);
}

// Waits in whole milliseconds, as SDL does, rounded to the nearest: what is left over, either
// way, the pacer makes up at the next wait. A key that comes during the wait ends it: the key is
// queued at `to` and the step taken at once, so its bytes reach the PC as it arrives.
void WindowHost::waitUntil(pc::Pc& pc, pc::Ticks to, std::int64_t due_us) {
    for (;;) {
        const std::int64_t now_us = clock_.now_us();
        // Nothing sounds anew within the step, so the speaker is known up to the present.
        if (audio_) audio_->playUntil(std::min(to, pacer_.ticksAt(now_us)));
        const std::int64_t left_us = due_us - now_us;
        const int wait_ms =
            wholeMilliseconds(audio_ ? std::min(left_us, kSoundFeedInterval_us) : left_us);
        if (wait_ms == 0) break;
        stats_.countWait();
        if (!input_) {
            clock_.sleepUntil(now_us + std::int64_t{wait_ms} * 1000);
            continue;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait_ms) &&
            (takeEvents(pc, to, &event) || pausedWhileAway()))
            break;
    }
    lastService_us_ = clock_.now_us();
}

// --pause-when-inactive: while the window is away the virtual clock stands still at `at`, so the
// game cannot tell; the sound device plays out the few milliseconds it holds, then nothing. Once
// the window is back, the pacer takes up from this moment as from a start, without catching up.
void WindowHost::waitWhileAway(pc::Pc& pc, pc::Ticks at) {
    if (audio_) audio_->playUntil(at);
    const std::int64_t awayFrom_us = clock_.now_us();
    while (pausedWhileAway() && stopSignal() == 0) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kAwaySignalCheck_ms)) takeEvents(pc, at, &event);
    }
    pacer_.start(at);
    lastService_us_ = clock_.now_us();
    stats_.addTimeAway_us(lastService_us_ - awayFrom_us);
}

// Keys that arrived while virtual time ran up to `at` are delivered at `at`, the first moment
// still to come for the PC.
void WindowHost::service(pc::Pc& pc, pc::Ticks at) {
    lastService_us_ = clock_.now_us();
    if (audio_) audio_->playUntil(at);
    if (input_) takeEvents(pc, at, nullptr);
}

// Handles `first` (when there is one) and every event waiting after it; true when they brought
// keys, which are queued at `at`.
bool WindowHost::takeEvents(pc::Pc& pc, pc::Ticks at, const SDL_Event* first) {
    InputEvents::Actions actions;
    if (first) input_->handle(*first, actions);
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_->handle(event, actions);
    const std::int64_t taken_us = clock_.now_us();
    for (const KeyChange& change : actions.keys) {
        delivery_.queue(pc, {at, change.code, change.down});
        if (options_.stats) pendingKeys_.push_back({at, taken_us});
    }
    if (actions.active) active_ = *actions.active;
    screenshotsWanted_ += actions.screenshots;
    if (actions.toggleFullscreen)
        video_.toggleFullscreen();
    else if (actions.redraw)
        video_.redraw();
    if (actions.quit) throw pc::CloseRequest{};
    return !actions.keys.empty();
}

void WindowHost::onFrame(pc::Ticks at, const pc::VideoState& state) {
    const std::int64_t begin_us = clock_.now_us();
    const FrameCost cost = video_.show(state, at);
    for (; screenshotsWanted_ > 0; --screenshotsWanted_) takeScreenshot(state, at);
    if (!options_.stats) return;
    const bool late = begin_us - pacer_.wallFor(at) > kFrame_us;
    stats_.addFrame(cost, late);
}

// The frame shown, drawn as a headless run's --screenshot draws it.
void WindowHost::takeScreenshot(const pc::VideoState& state, pc::Ticks at) {
    try {
        const std::filesystem::path path =
            saveScreenshot(screenshotFolder_, pc::renderPicture(state, at), std::time(nullptr));
        std::cerr << "vortane: screenshot saved as " << path.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "vortane: " << e.what() << '\n';
    }
}

void WindowHost::onSpeaker(const pc::SpeakerEvent& event) {
    if (audio_) audio_->addEvent(event);
}

// A key's latency runs from the moment it was taken from the window to the first byte that
// reaches the PC at or after the moment it was queued at.
void WindowHost::onKeyDelivered(pc::Ticks at, std::uint8_t) {
    delivery_.onByteDelivered(at);
    const std::int64_t now_us = clock_.now_us();
    while (!pendingKeys_.empty() && pendingKeys_.front().at <= at) {
        stats_.addKeyLatency_us(now_us - pendingKeys_.front().taken_us);
        pendingKeys_.pop_front();
    }
}

void WindowHost::finish(pc::Pc& pc, int) {
    if (audio_) audio_->playUntil(pc.now());
    // The figures are taken before the window closes, which is no part of the run.
    std::string report;
    if (options_.stats && started_) {
        stats_.setLargestLag_us(pacer_.largestLag_us());
        report = stats_.report(pc.now());
    }
    started_ = false;
    closeAll();
    std::cerr << report << std::flush;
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
