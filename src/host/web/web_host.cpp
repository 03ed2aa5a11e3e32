#include "host/web/web_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/cli/exit_status.h"
#include "host/files/screen_dump.h"
#include "host/files/whole_file.h"
#include "host/present/host_overlay.h"
#include "host/present/picture_look.h"
#include "host/present/sound_queue_level.h"
#include "host/present/speaker_at_speed.h"
#include "host/run/frame_history.h"
#include "host/run/paced_loop.h"
#include "host/run/rewind_show.h"
#include "host/run/scheduled_run.h"
#include "host/travel/time_controls.h"
#include "host/travel/time_travel_keys.h"
#include "host/travel/travel_view.h"
#include "host/web/page_fame.h"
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
// The overlay's layer: as large as the picture is shown, at the 4:3 it is shown at, so that its
// dots are square.
constexpr int kOverlayWidth = 960;
constexpr int kOverlayHeight = 720;
// How often a film standing still looks at its input.
constexpr std::int64_t kStandStillWait_us = 100'000;

class PageClock : public WallClock {
  public:
    std::int64_t now_us() override { return static_cast<std::int64_t>(page_now_us()); }
    void sleepUntil(std::int64_t wall_us) override {
        const std::int64_t left_us = wall_us - now_us();
        if (left_us > 0) page_wait_ms(static_cast<double>(left_us) / 1000.0);
    }
};

HostKeys pageHostKeys(const HostOptions& options) {
    return {.screenshot = false, .timeTravel = !options.watching, .watching = options.watching};
}

// The overlay's dots, 0xAARRGGBB, in the canvas's byte order: red, green, blue, alpha.
void toCanvasOrder(std::vector<std::uint32_t>& dots) {
    for (std::uint32_t& dot : dots)
        dot = (dot & 0xFF00FF00u) | (dot & 0xFFu) << 16 | (dot >> 16 & 0xFFu);
}

class WebHost : public ScheduledRun,
                private PacedDevice,
                private TimeTravelKeys,
                private RewindScreen {
  public:
    WebHost(const HostOptions& options, Recording replayed, std::optional<PageTravel> handedOn);

    void onAdvance(pc::Pc& pc, pc::Ticks from, pc::Ticks to) override;
    // Re-running its play, only the frames a rewind may go back to once it goes on.
    bool wantsFrames() const override {
        return !options().headless &&
               (!catchingUp() ||
                reached_ + pc::secondsToTicks(FrameHistory::kSpan_s) >= resumesAt());
    }
    void onFrame(pc::Ticks at, const pc::VideoState& state) override;
    void onSpeaker(const pc::SpeakerEvent& event) override;
    // The record as it grows; re-run, it is announced once the run goes on.
    void onKeyDelivered(pc::Ticks at, std::uint8_t code) override {
        ScheduledRun::onKeyDelivered(at, code);
        if (!catchingUp()) announceRecord();
    }
    void onStandardOutput(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

  private:
    std::optional<std::string> openBackEnd() override {
        speaker_.setVolume(pc::SpeakerSynth::kDefaultVolume * options().volume / kDefaultVolume);
        page_picture_look(options().look == PictureLook::Scanlines ? 1 : 0);
        return std::nullopt;
    }
    void resumeBackEnd(pc::Pc& pc) override;
    void finishBackEnd(pc::Pc& pc) override;
    void writeOutput(pc::Pc& pc, const TimedOutput& output, pc::Ticks at) override;
    bool travelsInTime() const override { return !options().headless; }
    void saved(const Recording& save) override;
    [[noreturn]] void travelling(const Recording& timeline, pc::Ticks to) override;
    // A game played on the page has ended: the page keeps it for the hall of fame.
    void gameEnded(const EndedGame& game) override { note(keepPageGame(game)); }

    // Virtual time runs speed() times as fast as the page's clock from `at` on; the sound keeps
    // the clock's pace (stretched when slower, silent when faster).
    void speedChanged(pc::Ticks at) override;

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
    void saveToSlot(pc::Ticks at) override { saveAt(at); }
    void loadSlot() override;
    void rewindFrom(pc::Ticks at) override { rewindOn(*this, history_, clock_, at); }
    // The rewind's pictures (rewind_show.h).
    void showRewound(const pc::VideoState& state, pc::Ticks at) override {
        presentFrame(at, state);
    }
    void awaitRewindInput(pc::Ticks at, std::int64_t wait_us) override {
        awaitInput(*pc_, at, wait_us);
    }
    bool stillRewinding() const override { return rewinding(); }
    void silenceFrom(pc::Ticks at) override { playSoundUntil(at, at); }
    [[noreturn]] void rewoundTo(pc::Ticks to) override { rewindTo(to); }
    void seekTo(pc::Ticks to) override { seek(to); }
    std::string slotPath() const { return "/" + saveSlotFileName(slot()); }
    // Stands still at `at` while a film is paused or at its end, seeing to the page's input; a
    // seek leaves from here.
    void holdStill(pc::Pc& pc, pc::Ticks at);
    // One line of the host's own, on standard error and over the picture for a moment.
    void note(const std::string& text) override;
    // Draws the overlay as it is at virtual moment `at`, when it looks otherwise than it did.
    void showOverlay(pc::Ticks at);
    void writeDump(pc::Pc& pc, const std::string& path, pc::Ticks at);
    void announce(const std::string& path) {
        page_file_written(path.c_str(), static_cast<std::int32_t>(path.size()));
    }
    void announceRecord() {
        if (options().recordPath && record().isOpen()) announce(*options().recordPath);
    }
    // The speaker's moments from where this instance was first shown: the sound output starts
    // there, whatever moment a travel went on from.
    pc::Ticks soundMoment(pc::Ticks at) const { return at > soundFrom_ ? at - soundFrom_ : 0; }

    PageClock clock_;
    PacedLoop pacing_{clock_, *this};
    PageKeys keys_{options().bindings, pageHostKeys(options())};
    SpeakerAtSpeed speaker_;
    SoundQueueLevel level_;
    std::vector<std::int16_t> chunk_;
    PagePicture picture_;
    pc::Ticks soundFrom_ = 0;
    pc::Ticks reached_ = 0;  // by the machine, as it re-runs its play
    bool shown_ = false;     // resumed once
    bool framePresented_ = false;  // by this instance
    // Time travel: the pictures a rewind goes back through, the machine the keys act on, and
    // the keys held as the last instance travelled.
    FrameHistory history_;
    pc::Pc* pc_ = nullptr;
    std::vector<PageInput> heldAcross_;
    // The overlay: the note and until when it shows, and the look drawn last.
    HostNote note_;
    OverlayLook shownLook_;
};

WebHost::WebHost(const HostOptions& options, Recording replayed, std::optional<PageTravel> handedOn)
    : ScheduledRun(options, std::move(replayed)), TimeTravelKeys(options.watching, options.speed) {
    if (!handedOn) return;
    restore(handedOn->keys);
    heldAcross_ = std::move(handedOn->held);
    if (!handedOn->note.empty()) note_.set(handedOn->note, clock_.now_us());
    goOnFrom(std::move(handedOn->timeline), handedOn->resumeAt, handedOn->outputsWritten);
}

// Shown from here, after the program started or re-ran its play up to here: the sound goes on
// from the speaker as it is, and the PC's keys are made to match those the player holds.
void WebHost::resumeBackEnd(pc::Pc& pc) {
    shown_ = true;
    soundFrom_ = pc.now();
    pacing_.start(pc.now());
    pc::SpeakerEvent speaker = pc.speaker();
    speaker.at = soundMoment(pc.now());
    speaker_.addEvent(speaker);
    speedChanged(pc.now());
    announceRecord();
    if (options().headless || options().watching) return;
    std::vector<KeyChange> ignored;
    keys_.holdAgain(heldAcross_, ignored);
    heldAcross_.clear();
    for (const KeyChange& change : keysToHold(record().kept(), keys_.heldCodes()))
        queueKey(pc, {pc.now(), change.code, change.down});
}

void WebHost::speedChanged(pc::Ticks at) {
    if (!options().headless) markSpeed(at, speed());
    pacing_.setSpeed(speed());
    speaker_.setSpeed(pacing_.pacer().speed());
}

void WebHost::onAdvance(pc::Pc& pc, pc::Ticks from, pc::Ticks to) {
    reached_ = to;
    if (!shown_ || options().headless || catchingUp()) return;
    // A film stands still at its end, where it can be sought back from.
    if (options().watching && (paused() || to >= replayed().length())) holdStill(pc, from);
    pacing_.advance(pc, to);
}

void WebHost::holdStill(pc::Pc& pc, pc::Ticks at) {
    pauseFilm();
    playSoundUntil(at, at);
    // Sought to while paused, the film has shown no frame of where it stands: the screen as it
    // stands there is shown, as a screenshot of that moment has it.
    if (!framePresented_) presentFrame(at, pc.cga().state());
    // At its end there is nothing to play on to, paused or not.
    while (paused() || at >= replayed().length()) {
        showOverlay(at);
        awaitInput(pc, at, kStandStillWait_us);
    }
    pacing_.start(at);
}

// True when the page's input brought keys or actions; keys are queued at `at`, except while
// rewinding, when they are left to be matched where the game goes on.
bool WebHost::takeKeys(pc::Pc& pc, pc::Ticks at) {
    // Local: an action may rewind, whose wait takes the page's input again.
    std::vector<KeyChange> changes;
    std::vector<HostActionChange> actions;
    while (const std::optional<PageInput> input = unpackPageInput(page_take_input())) {
        if (input->kind == PageInput::Kind::Screen)
            writeDump(pc, kScreenPath, at);
        else
            keys_.take(*input, changes, actions);
    }
    if (!rewinding())
        for (const KeyChange& change : changes) queueKey(pc, {at, change.code, change.down});
    pc_ = &pc;
    for (const HostActionChange& change : actions) takeAction(change, at, replayed().length());
    return !changes.empty() || !actions.empty();
}

// The page keeps the save in the browser's store, under the slot's name.
void WebHost::saved(const Recording& save) {
    const std::string path = slotPath();
    const std::string text = formatRecording(save);
    try {
        writeWholeFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                       "save");
    } catch (const std::exception& e) {
        note(e.what());
        return;
    }
    page_keep_file(path.c_str(), static_cast<std::int32_t>(path.size()));
    note("saved to " + saveSlotName(slot()));
}

void WebHost::loadSlot() {
    SlotSave read = readSlotSave(slotPath(), slot());
    note(read.note);
    if (!read.save) return;
    history_.clear();
    const pc::Ticks to = read.save->end->at;
    travel(std::move(*read.save), to, TravelMark::Kind::Load);
}

// The instance ends here; the worker starts the next with what is handed on.
void WebHost::travelling(const Recording& timeline, pc::Ticks to) {
    const std::string note(note_.at(clock_.now_us()));
    const std::string text =
        formatPageTravel({timeline, to, state(), outputsWritten(), note, keys_.held()});
    page_travel(text.data(), static_cast<std::int32_t>(text.size()));
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kExitNormal);
}

void WebHost::note(const std::string& text) {
    std::fprintf(stderr, "vortane: %s\n", text.c_str());
    note_.set(text, clock_.now_us());
}

void WebHost::showOverlay(pc::Ticks at) {
    if (options().headless) return;
    const HostOverlay overlay =
        travelOverlay(*this, note_, clock_.now_us(), options().watching, at, replayed().length());
    const OverlayLook look =
        layOutOverlay(overlay, {0, 0, kOverlayWidth, kOverlayHeight}, overlayScale(kOverlayHeight));
    if (look == shownLook_) return;
    shownLook_ = look;
    page_clear_overlay(kOverlayWidth, kOverlayHeight);
    for (OverlayPart& part : drawOverlay(look)) {
        toCanvasOrder(part.bitmap.dots);
        page_show_overlay(part.bitmap.dots.data(), part.bitmap.width, part.bitmap.height, part.at.x,
                          part.at.y);
    }
}

std::int64_t WebHost::playSoundUntil(pc::Ticks at, pc::Ticks dueNow) {
    if (options().headless) return 0;
    chunk_.clear();
    speaker_.renderUntil(soundMoment(at), chunk_);
    const auto queued = static_cast<std::size_t>(page_sound_queued());
    if (chunk_.empty()) return level_.lasts_us(queued);
    level_.fit(queued, chunk_, speaker_.samplesAheadOf(soundMoment(dueNow)));
    if (!chunk_.empty()) page_play_sound(chunk_.data(), static_cast<std::int32_t>(chunk_.size()));
    return level_.lasts_us(queued + chunk_.size());
}

void WebHost::onSpeaker(const pc::SpeakerEvent& event) {
    if (options().headless || !shown_ || catchingUp()) return;
    pc::SpeakerEvent moved = event;
    moved.at = soundMoment(event.at);
    speaker_.addEvent(moved);
}

void WebHost::onFrame(pc::Ticks at, const pc::VideoState& state) {
    if (keepForRewind(history_, at, state, catchingUp(), resumesAt(), options().watching))
        pacing_.frame(at, state);
}

void WebHost::presentFrame(pc::Ticks at, const pc::VideoState& state) {
    framePresented_ = true;
    if (picture_.update(state, at)) {
        const pc::LineSpan rows = picture_.changedRows();
        page_show_picture(picture_.dots(), picture_.width(), picture_.height(), rows.first,
                          rows.end);
    }
    showOverlay(at);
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
    announceRecord();
}

}  // namespace

std::unique_ptr<RunHost> makeWebHost(const HostOptions& options, Recording replayed,
                                     std::optional<PageTravel> handedOn) {
    return std::make_unique<WebHost>(options, std::move(replayed), std::move(handedOn));
}

}  // namespace host
