#include "host/window/audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>

#include "host/cli/options.h"

namespace host {

namespace {

// The device's own buffer, on top of what waits in its queue, as asked for: about 21 ms, the
// block DOSBox mixes in, so that the device's thread wakes less often than the window does. A
// device that works in blocks of another size keeps its own, and SDL hands it blocks of that
// size.
constexpr Uint16 kDeviceBufferSamples = 1024;

// ALSA tells of every device it fails to open in several lines of its own on standard error;
// the host says in one line what it means. SDL loads the library by the same name, so the same
// copy is quieted. Without the library there is nothing to quiet.
extern "C" void sayNothing(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;  // kept loaded, as SDL keeps it
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
        reinterpret_cast<SetErrorHandler>(set)(sayNothing);
}

}  // namespace

AudioOutput::~AudioOutput() {
    close();
}

std::optional<std::string> AudioOutput::open(int volume) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(pc::kSampleRate_hz);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferSamples;
    SDL_AudioSpec obtained{};
    // SDL converts to whatever rate and format the device wants; the block is the device's own,
    // which spares SDL a stream that cuts the queue's samples into blocks of another size.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    level_ = SoundQueueLevel(obtained.samples);
    speaker_.setVolume(pc::SpeakerSynth::kDefaultVolume * volume / kDefaultVolume);
    SDL_PauseAudioDevice(device_, 0);
    return std::nullopt;
}

void AudioOutput::addEvent(const pc::SpeakerEvent& event) {
    pc::SpeakerEvent shifted = event;
    shifted.at = toSynth(event.at);
    speaker_.addEvent(shifted);
}

void AudioOutput::takeUpAt(pc::Ticks at, const pc::SpeakerEvent& state) {
    // The speaker's clock only goes on, so the new run's moments are moved to follow it.
    shift_ = sentUntil_ - at;
    pc::SpeakerEvent now = state;
    now.at = at;
    addEvent(now);
}

std::int64_t AudioOutput::playUntil(pc::Ticks at, pc::Ticks dueNow) {
    if (device_ == 0) return 0;
    at = toSynth(at);
    dueNow = toSynth(dueNow);
    sentUntil_ = std::max(sentUntil_, at);
    chunk_.clear();
    speaker_.renderUntil(at, chunk_);
    const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
    if (chunk_.empty()) return level_.lasts_us(queued);
    level_.fit(queued, chunk_, speaker_.samplesAheadOf(dueNow));
    if (!chunk_.empty())
        SDL_QueueAudio(device_, chunk_.data(),
                       static_cast<Uint32>(chunk_.size() * sizeof(std::int16_t)));
    return level_.lasts_us(queued + chunk_.size());
}

void AudioOutput::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace host
