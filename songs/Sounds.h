#pragma once
// Short sound effects by name: every packaged clip with the label "Sound" gets its own source,
// keyed by the clip's asset name, at the sound volume of the settings.
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "framework/core/MonoSingleton.h"

#include <map>
#include <optional>
#include <string>

namespace game {

enum class SoundNames : int32_t {
    AddCoinBtn, CancelClick, ClickHead, CoinAppear, Collet, CountDown, CurrencyNotEnough, Die, Drop,
    Electric, EquipSkin, FailEnter, FailSpineAni, GameLoading, GetCoin, GetSkin, Hubble, MotoLaunch,
    NormalClick, PanelSwitch, PreviewSkin, Revive, Score, SuccessAni, SuccessEnter, UpLevel, CloseEngine,
};
inline constexpr int32_t SoundNamesCount = 27;

// The name's text, which is the asset name of its clip; empty for a value outside the list.
const char* ToString(SoundNames name);

// A component with no behaviour.
class SoundItem : public engine::Behaviour {};

class Sounds : public MonoSingleton<Sounds> {
public:
    static constexpr const char* ClassName = "Sounds";
    static constexpr const char* LABEL = "Sound";

    // Absent until Initialize has finished.
    std::optional<std::map<std::string, engine::Ref<engine::AudioSource>>> audioSources;

    // Loads every clip labelled "Sound" and gives each its own source. A failed label load is
    // logged and leaves no effects.
    engine::Task<> Initialize();
    // Starts the effect now, or after `delay` seconds when it is not 0; replaying an effect that
    // still sounds restarts it. Before Initialize has finished, or for a name without a clip,
    // nothing happens.
    void Play(SoundNames soundNames, float delay = 0.0f);
    // Plays the effect's clip once more over its source, overlapping.
    void PlayOneShot(SoundNames soundNames);

protected:
    void Init() override;
    void OnDestroy() override;

private:
    static engine::Task<> InitializeTask(engine::Ref<Sounds> self);
    engine::Ref<engine::AudioSource> Find(SoundNames name) const;
    std::optional<std::uint64_t> volumeToken_;
    std::shared_ptr<void> _load;
};

} // namespace game
