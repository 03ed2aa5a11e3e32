#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/present/sound_queue_level.h"
#include "host/present/speaker_at_speed.h"
#include "pc/speaker_event.h"

namespace host {

// The PC speaker through the host's sound device: the shared synthesiser turns the speaker's
// events into 48 kHz samples as virtual time passes, and they are queued for the device a few
// milliseconds ahead of its playing them. At a speed other than 1 the samples keep the wall
// clock's pace (see SpeakerAtSpeed): slower, the tones are stretched; faster, silence. The device
// takes them in blocks of the size it works in, so that SDL copies them straight through, and its
// thread wakes once a block.
class AudioOutput {
  public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // `volume` 0..100; kDefaultVolume is the synthesiser's own level, the one of a headless
    // run's sound file.
    std::optional<std::string> open(int volume);
    void addEvent(const pc::SpeakerEvent& event);
    // The run goes on from virtual moment `at` with the speaker in `state` (it started again, as
    // after a load or a rewind): the sound carries on from what was sent, without a gap.
    void takeUpAt(pc::Ticks at, const pc::SpeakerEvent& state);
    // Virtual time runs `speed` times as fast as the wall clock from what the output has been
    // given on: at most 1 sounds, stretched; above 1 is silence.
    void setSpeed(double speed) { speaker_.setSpeed(speed); }
    // Sends the device everything the speaker did before virtual moment `at`, of which what lies
    // after `dueNow` is ahead of its time; returns how long what the device then holds lasts
    // before it runs low, in microseconds.
    std::int64_t playUntil(pc::Ticks at, pc::Ticks dueNow);
    void close();

  private:
    // The speaker's clock runs on across runs that start again: a virtual moment plus
    // `shift_` is its moment.
    pc::Ticks toSynth(pc::Ticks at) const { return at + shift_; }

    SDL_AudioDeviceID device_ = 0;
    pc::Ticks shift_ = 0;
    pc::Ticks sentUntil_ = 0;  // on the speaker's clock
    SpeakerAtSpeed speaker_;
    SoundQueueLevel level_;
    std::vector<std::int16_t> chunk_;
};

}  // namespace host
