#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Windows applied before the spectrum analysis.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

class AudioVoice;

// Mixes every voice into interleaved stereo float frames at a fixed output rate. The device
// (null or SDL) pulls frames with Render from its own thread; voices are driven from the main
// thread. One mutex guards all voice state.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr int kChannels = 2;
    static std::shared_ptr<AudioMixer> Create(int sampleRate = 48000);
    // The engine's mixer, shared by every audio source.
    static const std::shared_ptr<AudioMixer>& Default();

    int sampleRate() const { return sampleRate_; }
    // Renders `frames` stereo frames into out (2 * frames floats), advancing every playing voice.
    void Render(float* out, int frames);
    // Output frames rendered so far (the mixer's clock).
    std::int64_t renderedFrames() const;

    // Listener controls: the master gain and the global pause.
    void SetMasterVolume(float v);
    float masterVolume() const;
    void SetPaused(bool paused);
    bool paused() const;

    std::shared_ptr<AudioVoice> CreateVoice();

private:
    friend class AudioVoice;
    explicit AudioMixer(int sampleRate) : sampleRate_(sampleRate) {}
    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<AudioVoice*> voices_;
    std::vector<float> scratch_;
    std::int64_t rendered_ = 0;
    float master_ = 1.0f;
    bool paused_ = false;
};

// The playback state of one audio source: clip, position, delay, volume, pitch, loop, and a
// history of its recent output for the spectrum and output-data queries.
class AudioVoice {
public:
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip);   // stops the voice and rewinds
    std::shared_ptr<AudioClip> clip() const;

    // Starts at the current position; a voice that is already playing restarts from the start.
    void Play();
    // Starts after `delay` seconds of output; the voice counts as playing during the wait.
    void PlayDelayed(float delay);
    void Pause();
    void UnPause();
    // Stops and rewinds to the start.
    void Stop();

    bool isPlaying() const;
    bool isPaused() const;

    // Position in seconds / in frames of the clip. Setting clamps to [0, length).
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int frames);

    float volume() const;
    void SetVolume(float v);          // clamped to [0, 1]
    float pitch() const;
    void SetPitch(float p);           // clamped to [0, 3]
    bool loop() const;
    void SetLoop(bool loop);
    bool mute() const;
    void SetMute(bool mute);

    // Magnitude spectrum of the voice's recent output: `count` bins (a power of two from 64 to
    // 8192) covering 0 .. sampleRate/2, from the last 2 * count output frames of `channel`.
    // A silent or stopped voice gives zeros. Returns false for a bad count or channel.
    bool GetSpectrumData(float* out, int count, int channel, FFTWindow window) const;
    // The last `count` output samples of `channel` (zeros when stopped).
    bool GetOutputData(float* out, int count, int channel) const;

private:
    friend class AudioMixer;
    explicit AudioVoice(std::shared_ptr<AudioMixer> mixer);
    void RenderLocked(float* out, int frames);   // adds into out
    void PushHistory(float l, float r);
    void ClearHistoryLocked();
    void ClampPositionLocked();

    static constexpr int kHistory = 16384;
    std::shared_ptr<AudioMixer> mixer_;
    std::shared_ptr<AudioClip> clip_;
    double position_ = 0;        // frames of the clip
    std::int64_t delayFrames_ = 0;
    bool playing_ = false;       // playing or waiting to start
    bool paused_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    std::vector<float> history_; // kHistory frames, interleaved stereo, ring
    int historyPos_ = 0;
};

// Builds the window of the given kind over n points.
std::vector<float> MakeFFTWindow(FFTWindow window, int n);

} // namespace engine
