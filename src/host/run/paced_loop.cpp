#include "host/run/paced_loop.h"

#include <algorithm>

namespace host {

void PacedLoop::start(pc::Ticks at) {
    pacer_.start(at);
    lastService_us_ = clock_.now_us();
}

void PacedLoop::advance(pc::Pc& pc, pc::Ticks to) {
    if (const std::optional<std::int64_t> due_us = pacer_.waitFor(to)) {
        waitUntil(pc, to, *due_us);
    } else if (clock_.now_us() - lastService_us_ >= kServiceInterval_us) {
        lastService_us_ = clock_.now_us();
        device_.playSoundUntil(to);
        device_.takeInput(pc, to);
    }
}

// Waits for the device's input until `to` is due, feeding the sound between; what is left over
// of a wait, either way, the pacer makes up at the next. Input that comes during the wait ends
// it: its keys are queued at `to` and the step taken at once, so they reach the PC as they come.
void PacedLoop::waitUntil(pc::Pc& pc, pc::Ticks to, std::int64_t due_us) {
    for (;;) {
        const std::int64_t now_us = clock_.now_us();
        // Nothing sounds anew within the step, so the speaker is known up to the present.
        device_.playSoundUntil(std::min(to, pacer_.ticksAt(now_us)));
        const std::int64_t left_us = due_us - now_us;
        const std::int64_t wait_us =
            device_.playsSound() ? std::min(left_us, kSoundFeedInterval_us) : left_us;
        if (wait_us <= 0 || device_.awaitInput(pc, to, wait_us)) break;
    }
    lastService_us_ = clock_.now_us();
}

}  // namespace host
