/*
 * Puts the speaker's events on the speed timeline before they reach the synthesiser, and mutes
 * them above speed 1. latest_ and state_ follow every event even while muted, so setSpeed can
 * bring back the current tone.
 */
#include "host/present/speaker_at_speed.h"

#include <algorithm>

#include "host/present/sound_queue_level.h"

namespace host {

void SpeakerAtSpeed::setSpeed(double speed) {
    const bool wasAudible = audible();
    timeline_.setSpeed(speed, latest_);
    // Events already sent stay valid unless audibility flips; then state_ is sent again, with its
    // data bit off when going silent.
    if (audible() == wasAudible) return;
    // The change takes effect at the latest moment given, on the timeline as it stands now.
    pc::SpeakerEvent change = state_;
    change.at = latest_;
    if (!audible()) change.speakerData = false;
    sound(change);
}

void SpeakerAtSpeed::addEvent(const pc::SpeakerEvent& event) {
    latest_ = std::max(latest_, event.at);
    state_ = event;
    if (audible()) sound(event);
}

void SpeakerAtSpeed::sound(pc::SpeakerEvent event) {
    event.at = timeline_.at(event.at);
    synth_.addEvent(event);
}

void SpeakerAtSpeed::renderUntil(pc::Ticks at, std::vector<std::int16_t>& out) {
    latest_ = std::max(latest_, at);
    synth_.renderUntil(timeline_.at(at), out);
}

std::size_t SpeakerAtSpeed::samplesAheadOf(pc::Ticks dueNow) const {
    return SoundQueueLevel::aheadOf(synth_.samplesRendered(), timeline_.at(dueNow));
}

}  // namespace host
