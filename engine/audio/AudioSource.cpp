/*
 * Turns a scene object's playback calls into calls on mixer voices: one lasting voice for the main
 * clip and a new one for each one-shot, so they can overlap. Stop ends both kinds, and disabling
 * or destroying the object goes through it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() : voice_(AudioMixer::Default()->CreateVoice()) {}

AudioSource::~AudioSource() = default;

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    voice_->SetClip(clip_);
}

void AudioSource::Play() { voice_->Play(); }
void AudioSource::PlayDelayed(float delay) { voice_->PlayDelayed(delay); }

void AudioSource::Stop() {
    voice_->Stop();
    for (auto& v : oneShots_) v->Stop();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // Finished one-shots are released here, when the next one starts, which takes them off the
    // mixer's list.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const auto& v) { return !v->isPlaying(); }),
                    oneShots_.end());
    auto v = AudioMixer::Default()->CreateVoice();
    v->SetClip(std::move(clip));
    // Volume, pitch and mute are copied once; later changes to the source don't reach a running
    // one-shot.
    v->SetVolume(voice_->volume() * volumeScale);
    v->SetPitch(voice_->pitch());
    v->SetMute(voice_->mute());
    v->Play();
    oneShots_.push_back(std::move(v));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) voice_->Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
