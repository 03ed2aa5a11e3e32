#include "host/run/paced_loop.h"

#include <algorithm>

#include "pc/pc.h"

namespace host {

void PacedLoop::start(pc::Ticks at) {
    pacer_.start(at);
    lastService_us_ = clock_.now_us();
}

void PacedLoop::advance(pc::Pc& pc, pc::Ticks to) {
    if (heldAt_) {
        // Keys that come meanwhile end this wait too; the frame stays held for the next.
        if (pacer_.wallFor(*heldAt_) - clock_.now_us() > kPunctual_us &&
            !waitUntil(pc, to, *heldAt_))
            return;
        presentHeld();
    }
    // Passed without a frame when the adapter was set anew meanwhile: the next is looked for.
    if (!nextFrame_ || *nextFrame_ <= pc.now()) nextFrame_ = pc.cga().nextVerticalSync(pc.now());
    if (to >= *nextFrame_ && pacer_.waitFor(to, kPunctual_us)) {
        waitUntil(pc, to, to);
        return;
    }
    if (++stepsUnseen_ < kStepsPerLook) return;
    stepsUnseen_ = 0;
    const std::int64_t now_us = clock_.now_us();
    if (now_us - lastService_us_ < kServiceInterval_us) return;
    lastService_us_ = now_us;
    // Ahead of the wall clock, the frame's wait feeds the sound output.
    const pc::Ticks dueNow = pacer_.ticksAt(now_us);
    if (to <= dueNow) device_.playSoundUntil(to, dueNow);
    device_.takeInput(pc, to);
}

void PacedLoop::frame(pc::Ticks at, const pc::VideoState& state) {
    nextFrame_.reset();
    // One held still (keys cut its wait short again) goes first, however early.
    if (heldAt_) presentHeld();
    if (pacer_.wallFor(at) - clock_.now_us() > kPunctual_us) {
        heldAt_ = at;
        held_ = state;
        return;
    }
    device_.presentFrame(at, state);
}

void PacedLoop::presentHeld() {
    const pc::Ticks at = *heldAt_;
    heldAt_.reset();
    device_.presentFrame(at, held_);
}

// Waits for the device's input until virtual moment `dueAt` is due, feeding the sound output;
// false when the wait ended first (keys came: they are queued at `to`, and the step is taken at
// once, so that they reach the PC as they come). The moment's wall time is taken anew after each
// piece of the wait, so that a change of speed the device made meanwhile counts at once. What is
// left over of a wait, either way, the pacer makes up at the next.
bool PacedLoop::waitUntil(pc::Pc& pc, pc::Ticks to, pc::Ticks dueAt) {
    bool reached = true;
    for (;;) {
        const std::int64_t now_us = clock_.now_us();
        const std::int64_t due_us = pacer_.wallFor(dueAt);
        if (due_us - now_us <= kPunctual_us) break;
        std::int64_t end_us = due_us;
        if (device_.playsSound()) {
            // Nothing sounds anew within the step, so the speaker is known up to `to`: the output
            // is given that, up to a lead ahead of the wall clock, and more before it runs low.
            const pc::Ticks until = std::min(to, pacer_.ticksAt(now_us + kSoundLead_us));
            const std::int64_t lasts_us = device_.playSoundUntil(until, pacer_.ticksAt(now_us));
            if (until < to) end_us = std::min(end_us, now_us + lasts_us);
        }
        if (device_.awaitInput(pc, to, std::max(end_us - now_us, 2 * kPunctual_us))) {
            reached = false;
            break;
        }
    }
    lastService_us_ = clock_.now_us();
    return reached;
}

}  // namespace host
