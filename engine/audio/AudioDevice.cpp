/*
 * Connects the mixer to something that pulls audio from it. The null device renders on the
 * caller's thread for as much time as it is told has passed, while the SDL device is called from
 * SDL's audio thread and renders the frames SDL asks for. The current device sits in one
 * mutex-guarded holder, which gets a null device on first use and is refilled when real output is
 * opened or dropped.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace engine {

NullAudioDevice::NullAudioDevice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}

void NullAudioDevice::Advance(double seconds) {
    // The negated test turns away NaN as well as zero and negative times.
    if (!(seconds > 0)) return;
    // The fraction of a frame is carried over so that rounding never drifts from the clock. At
    // 48000 Hz, 0.0101 s is 484.8 frames: 484 are rendered and 0.8 is kept, so the next equal step
    // has 485.6 and renders 485.
    const double frames = seconds * mixer_->sampleRate() + carry_;
    const double whole = std::floor(frames);
    carry_ = frames - whole;
    AdvanceFrames(static_cast<std::int64_t>(whole));
}

void NullAudioDevice::AdvanceFrames(std::int64_t frames) {
    constexpr int kBlock = 1024;
    buffer_.resize(static_cast<std::size_t>(kBlock) * AudioMixer::kChannels);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, kBlock));
        mixer_->Render(buffer_.data(), n);
        frames -= n;
    }
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<AudioMixer> mixer, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice());
    dev->mixer_ = std::move(mixer);
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = dev->mixer_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    // SDL keeps this raw pointer, so the object must stay at one address until the device is
    // closed; returning the unique_ptr moves only the pointer.
    want.userdata = dev.get();
    // The mixer's rate and layout are fixed; SDL converts when the hardware differs.
    dev->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev->device_ == 0) {
        if (error) *error = SDL_GetError();
        // The destructor skips its cleanup while device_ is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    dev->name_ = std::string("sdl:") + (driver ? driver : "unknown");
    // SDL opens a device paused. Callbacks start after this call, when mixer_ and name_ are
    // already set.
    SDL_PauseAudioDevice(dev->device_, 0);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Closing comes first because it ends the callbacks, which use mixer_, before the members
        // are destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // SDL gives the length in bytes: 8192 bytes at 8 per stereo frame are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

namespace {
struct AudioState {
    std::mutex mutex;
    std::unique_ptr<AudioDevice> device;
};
AudioState& State() {
    static AudioState s;
    return s;
}
} // namespace

AudioDevice& Audio::Device() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.device) s.device = std::make_unique<NullAudioDevice>(AudioMixer::Default());
    return *s.device;
}

bool Audio::OpenOutputDevice() {
    std::string error;
    auto dev = SdlAudioDevice::Open(AudioMixer::Default(), &error);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!dev) {
        Log::Warning("Audio: could not open the sound output (" + error + "); using the null device");
        if (!s.device) s.device = std::make_unique<NullAudioDevice>(AudioMixer::Default());
        return false;
    }
    Log::Info("Audio: sound output opened (" + dev->Name() + ")");
    s.device = std::move(dev);
    return true;
}

void Audio::UseNullDevice() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.device = std::make_unique<NullAudioDevice>(AudioMixer::Default());
}

void Audio::Advance(double seconds) { Device().Advance(seconds); }

} // namespace engine
