/*
 * Reads and writes the volume, sensitivity, vibration, tutorial and free-coin values through the
 * preference store, keeping no copy of them here. The volume, sensitivity and vibration setters
 * compare with the stored value, then write, then raise their event, so a handler that calls the
 * getter sees the new value. The only state held outside the store and the events is the record of
 * which event carries the new-day reset.
 */
#include "data/settings/PlayerPrefData.h"

#include "data/save/SaveData.h"
#include "data/settings/PlayerPrefTools.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The event in use and the token needed to remove the handler from it; a null event means nothing
// is subscribed yet.
struct NewDaySubscription {
    engine::Event<>* event = nullptr;
    engine::Event<>::Token token = 0;
};
NewDaySubscription& Subscription() { static NewDaySubscription s; return s; }

// Stores a float and raises its event, unless the value is unchanged.
void SetFloatSetting(const char* key, float def, float value, engine::Event<float>& changed) {
    // An absent key counts as its default: setting the music volume to 1.0 on an empty store
    // writes nothing and raises nothing.
    if (PlayerPrefs::GetFloat(key, def) == value) return;
    PlayerPrefs::SetFloat(key, value);
    changed.Invoke(value);
}

} // namespace

void PlayerPrefData::Build() { SubscribeNewDayReset(SaveData::OnLoginDayChanged()); }

void PlayerPrefData::SubscribeNewDayReset(engine::Event<>& loginDayChanged) {
    auto& s = Subscription();
    if (s.event == &loginDayChanged) return;
    // The former event is reached through its stored address, so it has to exist until the
    // subscription has moved.
    if (s.event) s.event->Remove(s.token);
    s.event = &loginDayChanged;
    s.token = loginDayChanged.Add([] { ResetFreeCoinForNewDay(); });
}

float PlayerPrefData::MusicVolume() { return PlayerPrefs::GetFloat(PLAYER_PREF_MUSIC_VOLUME, DEFAULT_MUSIC_VOLUME); }
void PlayerPrefData::SetMusicVolume(float value) {
    SetFloatSetting(PLAYER_PREF_MUSIC_VOLUME, DEFAULT_MUSIC_VOLUME, value, OnMusicVolumeChangedEvent);
}

float PlayerPrefData::SoundVolume() { return PlayerPrefs::GetFloat(PLAYER_PREF_SOUND_VOLUME, DEFAULT_SOUND_VOLUME); }
void PlayerPrefData::SetSoundVolume(float value) {
    SetFloatSetting(PLAYER_PREF_SOUND_VOLUME, DEFAULT_SOUND_VOLUME, value, OnSoundVolumeChangedEvent);
}

float PlayerPrefData::Sensitive() { return PlayerPrefs::GetFloat(PLAYER_PREF_SENSITIVE, DEFAULT_SENSITIVE); }
void PlayerPrefData::SetSensitive(float value) {
    SetFloatSetting(PLAYER_PREF_SENSITIVE, DEFAULT_SENSITIVE, value, OnSensitiveChangedEvent);
}

bool PlayerPrefData::VibrationIsOn() { return PlayerPrefTools::GetBool(PLAYER_PREF_VIBRATION, true); }
void PlayerPrefData::SetVibrationIsOn(bool value) {
    // On an empty store this check itself writes true, so switching on raises no event and
    // switching off does.
    if (VibrationIsOn() == value) return;
    PlayerPrefTools::SetBool(PLAYER_PREF_VIBRATION, value);
    OnVibrationChangedEvent.Invoke(value);
}

void PlayerPrefData::SaveSetting() { PlayerPrefs::Save(); }

TutorialProcess PlayerPrefData::GetCurTutorialProcess() {
    return static_cast<TutorialProcess>(PlayerPrefs::GetInt(TUTORIAL_PROCESS_KEY, static_cast<int32_t>(TutorialProcess::None)));
}

void PlayerPrefData::SetTutorialProcess(TutorialProcess process, bool save) {
    PlayerPrefs::SetInt(TUTORIAL_PROCESS_KEY, static_cast<int32_t>(process));
    if (save) PlayerPrefs::Save();
}

bool PlayerPrefData::HasReceiveFreeCoin() { return PlayerPrefTools::GetBool(FREE_COIN_RECEIVED_KEY, false); }

void PlayerPrefData::ReceiveFreeCoinDone() {
    PlayerPrefTools::SetBool(FREE_COIN_RECEIVED_KEY, true);
    PlayerPrefs::Save();
}

void PlayerPrefData::ResetFreeCoinForNewDay() {
    PlayerPrefTools::SetBool(FREE_COIN_RECEIVED_KEY, false);
    PlayerPrefs::Save();
}

} // namespace game
