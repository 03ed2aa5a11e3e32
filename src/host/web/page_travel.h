#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/recording/key_script.h"
#include "host/travel/time_travel_keys.h"
#include "host/web/page_input.h"

namespace host {

// What the page's program hands on to its next start when it travels in time. The browser build
// cannot unwind to main, so a travel ends the instance, and the worker starts a fresh one with
// the same command line and this as the file kPageTravelPath: the timeline to re-run unseen, the
// moment to go on from, and what the host keeps of its own across the travel.
struct PageTravel {
    Recording timeline;
    pc::Ticks resumeAt = 0;
    TimeTravelKeys::State keys{kFirstSaveSlot, 1, 1, false};
    std::size_t outputsWritten = 0;  // of the run's timed outputs, in their order
    std::string note;                // the host's note over the picture as the travel left
    std::vector<PageInput> held;

    bool operator==(const PageTravel&) const = default;
};

inline constexpr const char* kPageTravelPath = "/travel.txt";

// Lines `resume TICKS`, `slot N`, `speed PLAY FILM`, `paused 0|1`, `outputs N`, `held WORD...`
// (packed page inputs), `note TEXT`, then `timeline` and the recording as formatRecording
// writes it.
std::string formatPageTravel(const PageTravel& travel);
// Nothing when the text is not one formatPageTravel wrote.
std::optional<PageTravel> parsePageTravel(const std::string& text);

}  // namespace host
