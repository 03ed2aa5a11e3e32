#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/present/host_overlay.h"
#include "host/run/frame_history.h"
#include "host/run/rewind_show.h"
#include "host/travel/time_travel_keys.h"
#include "pc/ticks.h"

namespace host {

// What a back end that shows time travel (the window, the page) keeps and shows of its own beside
// the run, the same in both.

// The host's latest note for the player, shown over the picture for a while after it is given.
struct HostNote {
    static constexpr std::int64_t kShown_us = 2'000'000;

    std::string text;
    std::int64_t until_us = 0;

    void set(std::string line, std::int64_t now_us) {
        text = std::move(line);
        until_us = now_us + kShown_us;
    }
    // The note still shown at wall moment `now_us`, or "".
    std::string_view at(std::int64_t now_us) const {
        return now_us < until_us ? std::string_view(text) : std::string_view();
    }
};

// Keeps the frame at `at` for a rewind: while the run re-runs its play up to `resumesAt` only the
// pictures a rewind from there may go back to, none of a film watched. Whether the frame is one
// to show (the run is not re-running).
bool keepForRewind(FrameHistory& history, pc::Ticks at, const pc::VideoState& state,
                   bool catchingUp, pc::Ticks resumesAt, bool watching);

// A rewind from `at` while the rewind key is held, shown on `screen`: "nothing to rewind" when
// `history` holds no picture; else "rewinding", the pictures going backwards with the sound
// silent, and the game going on from the one shown last, the pictures after it dropped.
void rewindOn(RewindScreen& screen, FrameHistory& history, WallClock& clock, pc::Ticks at);

// What the host shows over the picture at virtual moment `at`: the note (for as long as a rewind
// goes on, the one it began with), and a film's position in its `filmLength` while watching.
HostOverlay travelOverlay(const TimeTravelKeys& keys, const HostNote& note, std::int64_t now_us,
                          bool watching, pc::Ticks at, pc::Ticks filmLength);

}  // namespace host
