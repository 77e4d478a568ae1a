/*
 * Builds one audio source per labelled clip and plays them by enum name. Initialize fills
 * audioSources in a coroutine and publishes the map only when it is complete, so Play and
 * PlayOneShot, which look sources up through Find, stay silent until then. A subscription to the
 * settings keeps the volume of the sources current until OnDestroy removes it.
 */
#include "songs/Sounds.h"

#include "data/settings/PlayerPrefData.h"
#include "engine/core/Log.h"
#include "songs/PackagedAssets.h"

namespace game {

const char* ToString(SoundNames name) {
    // The order must match the enum, as the value is the index: AddCoinBtn is 0, CloseEngine is
    // 26, and 27 yields the empty text. Raising SoundNamesCount without adding a name here would
    // leave a null pointer in the table.
    static constexpr const char* names[SoundNamesCount] = {
        "AddCoinBtn", "CancelClick", "ClickHead", "CoinAppear", "Collet", "CountDown", "CurrencyNotEnough",
        "Die", "Drop", "Electric", "EquipSkin", "FailEnter", "FailSpineAni", "GameLoading", "GetCoin",
        "GetSkin", "Hubble", "MotoLaunch", "NormalClick", "PanelSwitch", "PreviewSkin", "Revive", "Score",
        "SuccessAni", "SuccessEnter", "UpLevel", "CloseEngine",
    };
    auto i = static_cast<int32_t>(name);
    return i >= 0 && i < SoundNamesCount ? names[i] : "";
}

void Sounds::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

void Sounds::OnDestroy() {
    // The event outlives this component, so the callback has to be taken out of it.
    if (volumeToken_) PlayerPrefData::OnSoundVolumeChangedEvent.Remove(*volumeToken_);
    volumeToken_.reset();
}

engine::Task<> Sounds::InitializeTask(engine::Ref<Sounds> self) {
    auto handle = PackagedAssets::Current().LoadAudioClipsByLabel(LABEL);
    self->_load = handle;
    engine::Task<> completion = handle->Completion();
    co_await completion;
    if (!self) co_return;
    std::map<std::string, engine::Ref<engine::AudioSource>> sources;
    if (!handle->Succeeded() || !handle->Result()) {
        engine::Log::Error("Sounds: the clips labelled \"Sound\" could not be loaded");
    } else {
        // A copy of the list, because the loop waits between clips and the handle's result could
        // be reset meanwhile.
        AudioClipList clips = *handle->Result();
        for (const auto& clip : clips) {
            // Spreads the creation of sources over frames, one clip each; the component can be
            // destroyed during any of these waits.
            co_await engine::NextFrame();
            if (!self) co_return;
            if (!clip) continue;
            auto source = self->gameObject()->AddComponent<engine::AudioSource>();
            source->set_playOnAwake(false);
            source->set_clip(clip);
            // When two clips share a name, the later one is the one Find returns.
            sources[clip->name()] = source;
        }
    }
    // Read after the last wait, so a change made during loading is included, and no wait separates
    // this from the subscription below.
    const float volume = PlayerPrefData::SoundVolume();
    for (auto& [name, source] : sources) source->set_volume(volume);
    // After a failed load this is an empty map, not an absent one.
    self->audioSources = std::move(sources);
    // A repeated Initialize replaces its subscription instead of adding a second.
    if (self->volumeToken_) PlayerPrefData::OnSoundVolumeChangedEvent.Remove(*self->volumeToken_);
    self->volumeToken_ = PlayerPrefData::OnSoundVolumeChangedEvent.Add([self](float value) {
        if (!self || !self->audioSources) return;
        for (auto& [name, source] : *self->audioSources)
            if (source) source->set_volume(value);
    });
}

engine::Task<> Sounds::Initialize() {
    engine::Task<> t = InitializeTask(engine::Ref<Sounds>(this));
    t.Forget();
    return t;
}

// An empty Ref stands for both cases, not yet initialized and no such clip, so callers need one
// test.
engine::Ref<engine::AudioSource> Sounds::Find(SoundNames name) const {
    if (!audioSources) return {};
    auto it = audioSources->find(ToString(name));
    return it == audioSources->end() ? engine::Ref<engine::AudioSource>() : it->second;
}

void Sounds::Play(SoundNames soundNames, float delay) {
    auto source = Find(soundNames);
    if (!source) return;
    if (delay != 0.0f) source->PlayDelayed(delay);
    else source->Play();
}

void Sounds::PlayOneShot(SoundNames soundNames) {
    auto source = Find(soundNames);
    if (!source || !source->clip()) return;
    source->PlayOneShot(source->clip());
}

} // namespace game
