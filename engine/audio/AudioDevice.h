#pragma once
#include "engine/audio/AudioMixer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where the mixer's output goes.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool IsNull() const = 0;
    virtual std::string Name() const = 0;
    // Advances the device by elapsed real seconds. The null device renders that much audio so
    // playback follows the engine clock; a real device runs on its own and ignores this.
    virtual void Advance(double seconds) = 0;
};

// Renders the mixer on the caller's thread, as much as the given time covers, and drops the
// output. Used by tests and headless runs.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(std::shared_ptr<AudioMixer> mixer);
    bool IsNull() const override { return true; }
    std::string Name() const override { return "null"; }
    void Advance(double seconds) override;
    // Renders an exact number of output frames.
    void AdvanceFrames(std::int64_t frames);

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<float> buffer_;
    double carry_ = 0;  // fractional frames left from earlier advances
};

// The desktop's sound output through SDL2. The mixer is pulled from SDL's audio thread.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; returns null and sets error on failure.
    static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<AudioMixer> mixer, std::string* error = nullptr);
    ~SdlAudioDevice() override;
    bool IsNull() const override { return false; }
    std::string Name() const override { return name_; }
    void Advance(double) override {}

private:
    SdlAudioDevice() = default;
    static void Callback(void* user, unsigned char* stream, int len);
    std::shared_ptr<AudioMixer> mixer_;
    unsigned int device_ = 0;
    std::string name_;
};

// The engine's audio output: the default mixer on a null device until a real one is opened.
class Audio {
public:
    // Opens SDL2 output for the default mixer. On failure logs a line and keeps the null device.
    // Returns whether a real device is in use.
    static bool OpenOutputDevice();
    // Returns to the null device (closes a real one).
    static void UseNullDevice();
    static AudioDevice& Device();
    // Called by the player loop every frame with the unscaled frame time.
    static void Advance(double seconds);
};

} // namespace engine
