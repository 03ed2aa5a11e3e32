/*
 * Steps back through the frame history at a wall-clock pace, taking input between pictures.
 */
#include "host/run/rewind_show.h"

namespace host {

pc::Ticks rewindThrough(const FrameHistory& history, WallClock& clock, RewindScreen& screen,
                        pc::Ticks at) {
    std::size_t shown = history.size() - 1;
    for (;;) {
        screen.showRewound(history.frame(shown), history.timeOf(shown));
        const std::int64_t next_us = clock.now_us() + kRewindFrame_us;
        while (screen.stillRewinding()) {
            // Input may end a wait early, so the remainder is reckoned anew: 5000 us into a frame,
            // 11683 are left.
            const std::int64_t left_us = next_us - clock.now_us();
            if (left_us <= 0) break;
            screen.awaitRewindInput(at, left_us);
        }
        if (!screen.stillRewinding()) break;
        if (shown > 0) --shown;
    }
    return history.timeOf(shown);
}

}  // namespace host
