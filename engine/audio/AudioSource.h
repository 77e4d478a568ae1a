#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

namespace engine {

// Plays an audio clip from a scene object through the engine's mixer. Playback follows the
// audio device: the null device advances with the player loop's unscaled clock.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Setting a clip stops playback and rewinds.
    void set_clip(std::shared_ptr<AudioClip> clip);

    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool v) { playOnAwake_ = v; }
    bool loop() const { return voice_->loop(); }
    void set_loop(bool v) { voice_->SetLoop(v); }
    float volume() const { return voice_->volume(); }
    void set_volume(float v) { voice_->SetVolume(v); }
    float pitch() const { return voice_->pitch(); }
    void set_pitch(float v) { voice_->SetPitch(v); }
    bool mute() const { return voice_->mute(); }
    void set_mute(bool v) { voice_->SetMute(v); }
    // Playback position in seconds / clip frames; a position set before a delayed play is kept
    // until playback starts.
    float time() const { return voice_->time(); }
    void set_time(float seconds) { voice_->SetTime(seconds); }
    int timeSamples() const { return voice_->timeSamples(); }
    void set_timeSamples(int frames) { voice_->SetTimeSamples(frames); }
    // True while playing, and also while a delayed play waits to start.
    bool isPlaying() const { return voice_->isPlaying(); }

    // Starts at the current position; restarts from the beginning when already playing.
    void Play();
    void PlayDelayed(float delay);
    void Pause() { voice_->Pause(); }
    void UnPause() { voice_->UnPause(); }
    void Stop();
    // Plays `clip` once more over this source, overlapping what it plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool GetSpectrumData(float* samples, int count, int channel, FFTWindow window) const {
        return voice_->GetSpectrumData(samples, count, channel, window);
    }
    bool GetOutputData(float* samples, int count, int channel) const {
        return voice_->GetOutputData(samples, count, channel);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<AudioVoice> voice_;
    std::shared_ptr<AudioClip> clip_;
    std::vector<std::shared_ptr<AudioVoice>> oneShots_;
    bool playOnAwake_ = true;
};

// The listener: the master volume and the global pause of all audio.
class AudioListener : public Behaviour {
public:
    static float volume() { return AudioMixer::Default()->masterVolume(); }
    static void set_volume(float v) { AudioMixer::Default()->SetMasterVolume(v); }
    static bool pause() { return AudioMixer::Default()->paused(); }
    static void set_pause(bool p) { AudioMixer::Default()->SetPaused(p); }
};

} // namespace engine
