/*
 * Plays the game's audio through an SDL device whose callback pulls mixed stereo frames on SDL's
 * own thread. Opening settles a sample format and rate, builds the mixer for that rate and only
 * then starts the callback. After that, calls from the game go into the shared mixer's queue, and
 * the callback applies them just before it mixes. If no device can be opened, the caller gets a
 * silent backend instead.
 */
#include "engine/audio/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SharedMixer.h"
#include "engine/core/Log.h"

namespace engine::audio {

class SdlBackend::Impl {
public:
    // The device is closed in the body because members are destroyed after it: a callback still
    // running would otherwise use a freed mixer or scratch buffer. A zero device means opening
    // failed, and only the subsystem is released.
    ~Impl() {
        if (device != 0) SDL_CloseAudioDevice(device);   // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Called once the device is open (and still paused, so the callback cannot run yet).
    void Configure(SDL_AudioDeviceID id, const SDL_AudioSpec& spec) {
        device = id;
        int16 = spec.format == AUDIO_S16SYS;
        mixer = std::make_unique<SharedMixer>(spec.freq);
        // Two floats per frame, sized up front so that the callback does not normally allocate.
        scratch.resize(static_cast<std::size_t>(spec.samples) * 2);
    }

    // SDL passes a length in bytes. A stereo frame takes 4 bytes as 16-bit and 8 as float, so 4096
    // and 8192 bytes both mean 1024 frames. Float output is mixed straight into SDL's buffer,
    // while 16-bit goes through scratch.
    static void Callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<Impl*>(user);
        if (self->int16) {
            int frames = bytes / static_cast<int>(2 * sizeof(std::int16_t));
            if (self->scratch.size() < static_cast<std::size_t>(frames) * 2) {
                self->scratch.resize(static_cast<std::size_t>(frames) * 2);
            }
            self->mixer->Render(self->scratch.data(), frames);
            ConvertToInt16(self->scratch.data(), reinterpret_cast<std::int16_t*>(stream),
                           static_cast<std::size_t>(frames) * 2);
        } else {
            int frames = bytes / static_cast<int>(2 * sizeof(float));
            self->mixer->Render(reinterpret_cast<float*>(stream), frames);
        }
    }

    SDL_AudioDeviceID device = 0;
    bool int16 = false;
    // Null until Configure runs; the callback uses it unchecked.
    std::unique_ptr<SharedMixer> mixer;
    std::vector<float> scratch;   // device thread only
};

// `count` is samples, not frames. Clamping comes before the cast so that loud input saturates
// instead of overflowing: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
void ConvertToInt16(const float* in, std::int16_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        float scaled = std::clamp(in[i], -1.0f, 1.0f) * 32767.0f;
        out[i] = static_cast<std::int16_t>(std::lround(scaled));
    }
}

namespace {

// The mixer only speaks float and 16-bit; anything else the device prefers SDL converts for us.
SDL_AudioDeviceID OpenDevice(SDL_AudioSpec& want, SDL_AudioSpec& have) {
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FORMAT_CHANGE | SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return 0;
    bool formatOk = have.format == AUDIO_F32SYS || have.format == AUDIO_S16SYS;
    bool rateOk = have.freq == 44100 || have.freq == 48000;
    if (formatOk && rateOk && have.channels == 2) return device;
    // For example, a device that offers 96000 Hz is closed and reopened with no changes allowed,
    // so the mixer runs at the wanted 48000 Hz and SDL resamples.
    SDL_CloseAudioDevice(device);
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    // From here the Impl owns the subsystem reference and gives it back when it goes.
    auto impl = std::make_unique<Impl>();
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;   // about 21 ms: short enough for button clicks, long enough not to starve
    want.callback = &Impl::Callback;
    // This raw pointer stays valid when `impl` is moved into the backend below, since only the
    // owning pointer moves.
    want.userdata = impl.get();
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = OpenDevice(want, have);
    if (device == 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    impl->Configure(device, have);
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying `impl_` needs the complete Impl, which the header only declares.
SdlBackend::~SdlBackend() = default;

int SdlBackend::SampleRate() const { return impl_->mixer->SampleRate(); }

bool SdlBackend::UsesInt16() const { return impl_->int16; }

void SdlBackend::Start(std::uint32_t id, std::shared_ptr<const Clip> clip, Category category,
                       bool loop, float volume) {
    impl_->mixer->Start(id, std::move(clip), category, loop, volume);
}

void SdlBackend::Stop(std::uint32_t id) { impl_->mixer->Stop(id); }

void SdlBackend::SetPaused(std::uint32_t id, bool paused) { impl_->mixer->SetPaused(id, paused); }

void SdlBackend::SetCategoryVolume(Category category, float volume) {
    impl_->mixer->SetCategoryGain(category, volume);
}

// Nothing to do: the device's callback moves playback forward.
void SdlBackend::Advance(double) {}

// While suspended no callback runs, so commands wait in the mixer's queue until playback resumes.
void SdlBackend::Suspend(bool suspended) { SDL_PauseAudioDevice(impl_->device, suspended ? 1 : 0); }

void SdlBackend::TakeEnded(std::vector<std::uint32_t>& ended) { impl_->mixer->TakeEnded(ended); }

std::unique_ptr<Backend> OpenDeviceOrNull() {
    if (auto device = SdlBackend::Open()) return device;
    return std::make_unique<NullBackend>();
}

}  // namespace engine::audio
