#include "host/window/window_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <string>

#include "host/desktop/kept_games.h"
#include "host/desktop/screenshot_file.h"
#include "host/desktop/user_folders.h"
#include "host/desktop/window_state_file.h"
#include "host/files/whole_file.h"
#include "host/native/run_stats.h"
#include "host/native/stop_request.h"
#include "host/present/picture_look.h"
#include "host/run/frame_history.h"
#include "host/run/paced_loop.h"
#include "host/run/rewind_show.h"
#include "host/run/scheduled_run.h"
#include "host/travel/time_controls.h"
#include "host/travel/time_travel_keys.h"
#include "host/travel/travel_view.h"
#include "host/window/audio_output.h"
#include "host/window/input_events.h"
#include "host/window/system_wall_clock.h"
#include "host/window/video_presenter.h"
#include "host/window/x11_event_wait.h"
#include "host/window/x11_key_event.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "pc/renderer.h"

namespace host {

namespace {

// A frame built this long after its moment is late (one frame of the 60 Hz display).
constexpr std::int64_t kFrame_us = 16'683;
// While the window is away and the game paused, how often a stop signal is looked for.
constexpr int kAwaySignalCheck_ms = 100;
// A screenshot's size: the framed picture of the game's screens at twice its 704 dots' width, at
// 4:3 (1280 × 960 of the picture itself), to be looked at or shared as it is.
constexpr ScreenSize kShotSize{1408, 1056};

// SDL falls back to a driver that shows nothing when it finds no display; a window there would
// run unseen for ever. Such a driver is taken only when the user names it in SDL_VIDEODRIVER.
bool showsNothing(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return (name == "offscreen" || name == "dummy") && !std::getenv("SDL_VIDEODRIVER");
}

class WindowHost : public ScheduledRun,
                   private PacedDevice,
                   private TimeTravelKeys,
                   private RewindScreen {
  public:
    WindowHost(const HostOptions& options, Recording replayed)
        : ScheduledRun(options, std::move(replayed)),
          TimeTravelKeys(options.watching, options.speed) {}
    ~WindowHost() override {
        closeAll();
        finishFileWork();
    }

    void onAdvance(pc::Pc& pc, pc::Ticks from, pc::Ticks to) override;
    bool wantsFrames() const override { return true; }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override;
    void onSpeaker(const pc::SpeakerEvent& event) override;
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override;
    void onStandardOutput(std::string_view text) override { std::cout << text << std::flush; }

  private:
    std::optional<std::string> openBackEnd() override;
    void startBackEnd(pc::Pc& pc) override;
    void resumeBackEnd(pc::Pc& pc) override;
    void finishBackEnd(pc::Pc& pc) override;
    void saved(const Recording& save) override;
    bool travelsInTime() const override { return true; }
    void gameEnded(const EndedGame& game) override {
        offTheFramePath([game] { keepEndedGame(game); });
    }
    // The files the window writes (a kept game, a screenshot) are written off the frame path, so
    // that writing them costs the game no frame; one at a time, so that each finds its folder as
    // the last one left it.
    void offTheFramePath(std::function<void()> work) {
        finishFileWork();
        fileWork_ = std::async(std::launch::async, std::move(work));
    }
    void finishFileWork() {
        if (fileWork_.valid()) fileWork_.get();
    }
    // The window writes no timed outputs: those are for headless runs.
    void writeOutput(pc::Pc&, const TimedOutput&, pc::Ticks) override {}
    int stopRequested() const override { return stopSignal(); }

    bool playsSound() const override { return audio_ != nullptr; }
    std::int64_t playSoundUntil(pc::Ticks at, pc::Ticks dueNow) override;
    bool awaitInput(pc::Pc& pc, pc::Ticks at, std::int64_t wait_us) override;
    void takeInput(pc::Pc& pc, pc::Ticks at) override;
    void presentFrame(pc::Ticks at, const pc::VideoState& state) override;

    // Time travel (time_travel_keys.h). Virtual time runs speed() times as fast as the wall clock
    // from `at` on; the sound keeps the wall clock's pace (stretched when slower, silent when
    // faster).
    void saveToSlot(pc::Ticks at) override { saveAt(at); }
    void loadSlot() override;
    void rewindFrom(pc::Ticks at) override { rewindOn(*this, history_, clock_, at); }
    // The rewind's pictures (rewind_show.h).
    void showRewound(const pc::VideoState& state, pc::Ticks at) override {
        video_.setOverlay(overlayAt(at));
        video_.show(state, at);
    }
    void awaitRewindInput(pc::Ticks at, std::int64_t wait_us) override {
        awaitInput(*pc_, at, wait_us);
    }
    bool stillRewinding() const override { return rewinding() && stopSignal() == 0; }
    void silenceFrom(pc::Ticks at) override { playSoundUntil(at, at); }
    [[noreturn]] void rewoundTo(pc::Ticks to) override { rewindTo(to); }
    void seekTo(pc::Ticks to) override { seek(to); }
    void speedChanged(pc::Ticks at) override;
    void note(const std::string& text) override { note(text, text); }
    bool pausedWhileAway() const { return options().pauseWhenInactive && !active_; }
    // On its X connection itself, while no game controller is attached (see x11_event_wait.h).
    bool waitsOnConnection() const { return x11Wait_ && SDL_NumJoysticks() == 0; }
    void waitWhileAway(pc::Pc& pc, pc::Ticks at);
    void holdStill(pc::Pc& pc, pc::Ticks at);
    // Stands still at `at` while `still()`, seeing to the window's input and to stop signals.
    template <typename Still>
    void standStill(pc::Pc& pc, pc::Ticks at, Still still);
    std::optional<std::filesystem::path> slotPath() const;
    // One line of the host's own, on standard error and, `shown` (the line cut short for the
    // window), over the picture for a moment.
    void note(const std::string& text, const std::string& shown);
    // What the host shows over the picture at virtual moment `at` (see host_overlay.h).
    HostOverlay overlayAt(pc::Ticks at) {
        return travelOverlay(*this, note_, clock_.now_us(), options().watching, at,
                             replayed().length());
    }
    void takeScreenshot(const pc::VideoState& state, pc::Ticks at);
    bool takeEvents(pc::Pc& pc, pc::Ticks at, const SDL_Event* first);
    void closeAll();

    SystemWallClock clock_;
    PacedLoop pacing_{clock_, *this};
    bool sdlStarted_ = false;
    bool shown_ = false;  // started and not yet finished
    VideoPresenter video_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<InputEvents> input_;
    std::unique_ptr<X11EventWait> x11Wait_;  // none when the window is no X one
    bool active_ = true;                     // focused and not minimised
    int screenshotsWanted_ = 0;              // at the next frame
    bool remembersPlace_ = false;            // opened where it last closed, and keeps its place
    std::filesystem::path screenshotFolder_;
    // Time travel: the pictures a rewind goes back through, the host's latest note, and the PC
    // the actions taken from the window's events act on.
    FrameHistory history_;
    HostNote note_;
    pc::Pc* pc_ = nullptr;
    std::future<void> fileWork_;  // the file being written, when there is one
    // --stats: the figures, and the keys taken from the window whose bytes are still to come,
    // each with the virtual moment it was queued at and the wall moment it was taken.
    RunStats stats_;
    struct PendingKey {
        pc::Ticks at;
        std::int64_t taken_us;
    };
    std::deque<PendingKey> pendingKeys_;
};

std::optional<std::string> WindowHost::openBackEnd() {
    // The terminal's interrupt signal is the PC's Ctrl-Break path, not a request to close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ignoreLateWakeUpErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return std::string("cannot open a window: ") + SDL_GetError();
    sdlStarted_ = true;
    if (showsNothing(SDL_GetCurrentVideoDriver()))
        return std::string("no display found (use --headless to run without one)");
    // Without controller support the keyboard still works.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    input_ = std::make_unique<InputEvents>(
        options().bindings,
        HostKeys{
            .screenshot = true, .timeTravel = !options().watching, .watching = options().watching});
    std::error_code ec;
    screenshotFolder_ = std::filesystem::absolute(screenshotFolder(options().screenshotFolder), ec)
                            .lexically_normal();
    receiveWindowSystemMessages();
    // A size or full screen asked for is this run's alone: the place remembered stays as it was.
    remembersPlace_ = !options().scale && !options().fullscreen;
    if (auto error =
            video_.open({options().scale, options().fullscreen, options().integerScale,
                         options().look, remembersPlace_ ? readWindowState() : std::nullopt}))
        return error;
    if (const auto& refusal = video_.scaleRefusal()) std::cerr << "vortane: " << *refusal << '\n';
    x11Wait_ = X11EventWait::of(video_.window());
    if (!options().noSound) {
        audio_ = std::make_unique<AudioOutput>();
        if (audio_->open(options().volume)) {
            std::cerr << "vortane: no sound device, playing silently\n";
            audio_.reset();
        }
    }
    return std::nullopt;
}

void WindowHost::startBackEnd(pc::Pc& pc) {
    if (!shown_) stats_.start(pc.now());
    shown_ = true;
}

// Shown from here, after the program started or re-ran its play up to here: the sound goes on
// from the speaker as it is, and the PC's keys are made to match those the player holds.
void WindowHost::resumeBackEnd(pc::Pc& pc) {
    pacing_.start(pc.now());
    if (audio_) audio_->takeUpAt(pc.now(), pc.speaker());
    speedChanged(pc.now());
    if (!input_ || options().watching) return;
    for (const KeyChange& change : keysToHold(record().kept(), input_->heldCodes()))
        queueKey(pc, {pc.now(), change.code, change.down});
}

void WindowHost::speedChanged(pc::Ticks at) {
    markSpeed(at, speed());
    pacing_.setSpeed(speed());
    if (audio_) audio_->setSpeed(pacing_.pacer().speed());
}

void WindowHost::onAdvance(pc::Pc& pc, pc::Ticks from, pc::Ticks to) {
    if (!shown_ || catchingUp()) return;
    if (pausedWhileAway()) waitWhileAway(pc, from);
    // A film stands still at its end, where it can be sought back from.
    if (options().watching && (paused() || to >= replayed().length())) holdStill(pc, from);
    pacing_.advance(pc, to);
}

// Stands still at `at` while the film is paused or at its end, seeing to the window's input; a
// seek leaves from here.
void WindowHost::holdStill(pc::Pc& pc, pc::Ticks at) {
    pauseFilm();
    // At its end there is nothing to play on to, paused or not.
    standStill(pc, at, [&] { return paused() || at >= replayed().length(); });
}

template <typename Still>
void WindowHost::standStill(pc::Pc& pc, pc::Ticks at, Still still) {
    playSoundUntil(at, at);
    while (still() && stopSignal() == 0) {
        video_.setOverlay(overlayAt(at));
        video_.presentOverlay();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kAwaySignalCheck_ms)) takeEvents(pc, at, &event);
        // No frame comes while standing still: a screenshot is of the picture as it stands.
        for (; screenshotsWanted_ > 0; --screenshotsWanted_) takeScreenshot(pc.cga().state(), at);
    }
    pacing_.start(at);
}

std::optional<std::filesystem::path> WindowHost::slotPath() const {
    const std::optional<std::filesystem::path> data = dataFolder();
    if (!data) return std::nullopt;
    return *data / "vortane" / "saves" / saveSlotFileName(slot());
}

void WindowHost::note(const std::string& text, const std::string& shown) {
    std::cerr << "vortane: " << text << '\n';
    note_.set(shown, clock_.now_us());
}

void WindowHost::saved(const Recording& save) {
    const std::optional<std::filesystem::path> path = slotPath();
    const std::string name = saveSlotName(slot());
    if (!path) {
        note(name + ": not saved, neither XDG_DATA_HOME nor HOME is set");
        return;
    }
    try {
        std::error_code ec;
        std::filesystem::create_directories(path->parent_path(), ec);
        replaceWholeFile(*path, formatRecording(save), "save");
        note("saved to " + name + " (" + path->string() + ")", "saved to " + name);
    } catch (const std::exception& e) {
        note(std::string(e.what()));
    }
}

void WindowHost::loadSlot() {
    const std::optional<std::filesystem::path> path = slotPath();
    if (!path) {
        note(saveSlotName(slot()) + " is empty");
        return;
    }
    SlotSave read = readSlotSave(path->string(), slot());
    note(read.note);
    if (!read.save) return;
    history_.clear();
    const pc::Ticks to = read.save->end->at;
    travel(std::move(*read.save), to, TravelMark::Kind::Load);
}

std::int64_t WindowHost::playSoundUntil(pc::Ticks at, pc::Ticks dueNow) {
    return audio_ ? audio_->playUntil(at, dueNow) : 0;
}

// Waits on the X connection to the microsecond; else as SDL waits, in whole milliseconds to the
// nearest.
bool WindowHost::awaitInput(pc::Pc& pc, pc::Ticks at, std::int64_t wait_us) {
    if (!input_) {
        stats_.countWait();
        clock_.sleepUntil(clock_.now_us() + wait_us);
        return false;
    }
    if (waitsOnConnection()) {
        stats_.countWait();
        return x11Wait_->wait(wait_us) && (takeEvents(pc, at, nullptr) || pausedWhileAway());
    }
    const int wait_ms = wholeMilliseconds(wait_us);
    if (wait_ms == 0) return true;
    stats_.countWait();
    SDL_Event event;
    return SDL_WaitEventTimeout(&event, wait_ms) &&
           (takeEvents(pc, at, &event) || pausedWhileAway());
}

void WindowHost::takeInput(pc::Pc& pc, pc::Ticks at) {
    if (!input_) return;
    if (waitsOnConnection()) {
        if (x11Wait_->take()) takeEvents(pc, at, nullptr);
        return;
    }
    SDL_PumpEvents();
    takeEvents(pc, at, nullptr);
}

// --pause-when-inactive: while the window is away the virtual clock stands still at `at`, so the
// game cannot tell; the sound device plays out the few milliseconds it holds, then nothing. Once
// the window is back, pacing takes up from this moment as from a start, without catching up.
void WindowHost::waitWhileAway(pc::Pc& pc, pc::Ticks at) {
    const std::int64_t awayFrom_us = clock_.now_us();
    standStill(pc, at, [this] { return pausedWhileAway(); });
    stats_.addTimeAway_us(clock_.now_us() - awayFrom_us);
}

// Handles `first` (when there is one) and every event waiting in SDL's queue after it, without
// reading the window system anew; true when they brought keys, which are queued at `at`.
bool WindowHost::takeEvents(pc::Pc& pc, pc::Ticks at, const SDL_Event* first) {
    InputEvents::Actions actions;
    if (first) input_->handle(*first, actions);
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        input_->handle(event, actions);
    const std::int64_t taken_us = clock_.now_us();
    // While rewinding, the keys are left to be matched where the game goes on.
    for (const KeyChange& change : actions.keys) {
        if (rewinding()) continue;
        queueKey(pc, {at, change.code, change.down});
        if (options().stats) pendingKeys_.push_back({at, taken_us});
    }
    if (actions.active) active_ = *actions.active;
    screenshotsWanted_ += actions.screenshots;
    if (actions.toggleFullscreen)
        video_.toggleFullscreen();
    else if (actions.redraw)
        video_.redraw();
    if (actions.quit) {
        closedAt(at);
        throw pc::CloseRequest{};
    }
    pc_ = &pc;
    for (const HostActionChange& change : actions.actions)
        takeAction(change, at, replayed().length());
    return !actions.keys.empty();
}

void WindowHost::onFrame(pc::Ticks at, const pc::VideoState& state) {
    if (keepForRewind(history_, at, state, catchingUp(), resumesAt(), options().watching))
        pacing_.frame(at, state);
}

void WindowHost::presentFrame(pc::Ticks at, const pc::VideoState& state) {
    const std::int64_t begin_us = clock_.now_us();
    video_.setOverlay(overlayAt(at));
    const FrameCost cost = video_.show(state, at);
    for (; screenshotsWanted_ > 0; --screenshotsWanted_) takeScreenshot(state, at);
    if (!options().stats) return;
    const bool late = begin_us - pacing_.pacer().wallFor(at) > kFrame_us;
    stats_.addFrame(cost, late);
}

// The frame shown as the window shows it, in its border at 4:3 and in the look, without the
// overlay: the picture is taken now, and scaled and written off the frame path.
void WindowHost::takeScreenshot(const pc::VideoState& state, pc::Ticks at) {
    offTheFramePath([picture = pc::renderFramedPicture(state, at), folder = screenshotFolder_,
                     look = options().look, when = std::time(nullptr)] {
        try {
            const std::filesystem::path path =
                saveScreenshot(folder, scaledFramedPicture(picture, kShotSize, look), when);
            std::cerr << "vortane: screenshot saved as " << path.string() << '\n';
        } catch (const std::exception& e) {
            std::cerr << "vortane: " << e.what() << '\n';
        }
    });
}

void WindowHost::onSpeaker(const pc::SpeakerEvent& event) {
    if (audio_ && !catchingUp()) audio_->addEvent(event);
}

// A key's latency runs from the moment it was taken from the window to the first byte that
// reaches the PC at or after the moment it was queued at.
void WindowHost::onKeyDelivered(pc::Ticks at, std::uint8_t code) {
    ScheduledRun::onKeyDelivered(at, code);
    const std::int64_t now_us = clock_.now_us();
    while (!pendingKeys_.empty() && pendingKeys_.front().at <= at) {
        stats_.addKeyLatency_us(now_us - pendingKeys_.front().taken_us);
        pendingKeys_.pop_front();
    }
}

void WindowHost::finishBackEnd(pc::Pc& pc) {
    playSoundUntil(pc.now(), pc.now());
    // The figures are taken before the window closes, which is no part of the run.
    std::string report;
    if (options().stats && shown_) {
        stats_.setLargestLag_us(pacing_.pacer().largestLag_us());
        report = stats_.report(pc.now());
    }
    shown_ = false;
    closeAll();
    finishFileWork();
    std::cerr << report << std::flush;
}

void WindowHost::closeAll() {
    if (const std::optional<WindowPlace> place = video_.place(); place && remembersPlace_) {
        if (const auto error = writeWindowState(*place)) std::cerr << "vortane: " << *error << '\n';
    }
    audio_.reset();
    x11Wait_.reset();
    input_.reset();  // its controllers are closed while SDL is still there
    video_.close();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

}  // namespace

std::unique_ptr<RunHost> makeWindowHost(const HostOptions& options, Recording replayed) {
    return std::make_unique<WindowHost>(options, std::move(replayed));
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
