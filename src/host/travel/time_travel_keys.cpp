/*
 * Turns presses and releases of host actions into changes of state and calls of the back end's
 * hooks. Watching a film and playing take separate paths, and a film heeds presses alone. State is
 * changed before the hook that tells of it, so a hook that asks speed() gets the new one.
 */
#include "host/travel/time_travel_keys.h"

namespace host {

double TimeTravelKeys::speed() const {
    if (watching_) return state_.filmSpeed;
    // Fast-forward leaves playSpeed alone: play at 0.5 runs at 4 while the key is held and returns
    // to 0.5 on release.
    return fastForward_ ? kFastForwardSpeed : state_.playSpeed;
}

void TimeTravelKeys::takeAction(const HostActionChange& change, pc::Ticks at,
                                pc::Ticks filmLength) {
    if (watching_) {
        if (change.down) takeFilmAction(change.action, at, filmLength);
        return;
    }
    switch (change.action) {
        case HostAction::NextSlot:
            if (!change.down) return;
            state_.slot = nextSaveSlot(state_.slot);
            note(saveSlotName(state_.slot));
            return;
        case HostAction::Save:
            if (change.down) saveToSlot(at);
            return;
        case HostAction::Load:
            if (change.down) loadSlot();
            return;
        case HostAction::Rewind:
            if (!change.down) {
                rewinding_ = false;
            } else if (!rewinding_) {
                // Set before the hook, which goes back only while rewinding(). A release taken
                // during the call clears it, and a repeated press starts no second rewind.
                rewinding_ = true;
                rewindFrom(at);
                // If the hook returns, the rewind is over even with the key still down.
                rewinding_ = false;
            }
            return;
        case HostAction::FastForward:
            if (change.down == fastForward_) return;
            fastForward_ = change.down;
            speedChanged(at);
            note(speedNote(speed()));
            return;
        default:
            // The page's speed buttons: the speed of play from here on.
            if (const std::optional<double> faster = speedAfter(change.action, state_.playSpeed);
                faster && change.down) {
                state_.playSpeed = *faster;
                speedChanged(at);
                note(speedNote(state_.playSpeed));
            }
            return;
    }
}

void TimeTravelKeys::takeFilmAction(HostAction action, pc::Ticks at, pc::Ticks filmLength) {
    if (action == HostAction::Pause) {
        state_.paused = !state_.paused;
        return;
    }
    // Seeks and speeds answer to different actions, so at most one of these two steps acts.
    if (const std::optional<pc::Ticks> to = filmSeekTarget(action, at, filmLength)) seekTo(*to);
    if (const std::optional<double> faster = speedAfter(action, state_.filmSpeed)) {
        state_.filmSpeed = *faster;
        speedChanged(at);
        note(speedNote(state_.filmSpeed));
    }
}

}  // namespace host
