/*
 * Fills the picture history as frames come, plays a rewind out of it, and builds the overlay. The
 * history, clock and screen belong to the caller, and what keepForRewind adds is what rewindOn can
 * go back through.
 */
#include "host/travel/travel_view.h"

#include "host/travel/time_controls.h"

namespace host {

bool keepForRewind(FrameHistory& history, pc::Ticks at, const pc::VideoState& state,
                   bool catchingUp, pc::Ticks resumesAt, bool watching) {
    if (catchingUp) {
        const bool newer = history.empty() || at > history.timeOf(history.size() - 1);
        // Written as a sum, so a resume moment earlier than the span needs no negative time.
        if (newer && at + pc::secondsToTicks(FrameHistory::kSpan_s) >= resumesAt)
            history.add(at, state);
        return false;
    }
    if (!watching) history.add(at, state);
    return true;
}

void rewindOn(RewindScreen& screen, FrameHistory& history, WallClock& clock, pc::Ticks at) {
    if (history.empty()) {
        screen.note("nothing to rewind");
        return;
    }
    screen.note("rewinding");
    screen.silenceFrom(at);
    const pc::Ticks to = rewindThrough(history, clock, screen, at);
    // Cut before the screen goes on from `to`, so frames added next follow the ones kept.
    history.dropFrom(to);
    screen.note(rewoundNote(to));
    screen.rewoundTo(to);
}

HostOverlay travelOverlay(const TimeTravelKeys& keys, const HostNote& note, std::int64_t now_us,
                          bool watching, pc::Ticks at, pc::Ticks filmLength) {
    HostOverlay overlay;
    // While rewinding, the text is read without its two-second limit.
    overlay.note = keys.rewinding() ? note.text : std::string(note.at(now_us));
    if (watching)
        overlay.position = PlayPosition{pc::ticksToSeconds(at), pc::ticksToSeconds(filmLength),
                                        keys.paused(), keys.filmSpeed()};
    return overlay;
}

}  // namespace host
