#pragma once
#include "engine/core/Event.h"

#include <cstdint>

namespace game {

enum class TutorialProcess : int32_t { None = 0, CompleteTutorialLevel1 = 1 };

// The player's settings and two small flags in the preference store. Getters read the store every
// time; setters change it in memory only, and the store reaches the disk at the flush points:
// SaveSetting, SetTutorialProcess with save, ReceiveFreeCoinDone and the new-day reset.
class PlayerPrefData {
public:
    static constexpr const char* PLAYER_PREF_MUSIC_VOLUME = "PLAYER_PREF_MUSIC_VOLUME";
    static constexpr const char* PLAYER_PREF_SOUND_VOLUME = "PLAYER_PREF_SOUND_VOLUME";
    static constexpr const char* PLAYER_PREF_VIBRATION = "PLAYER_PREF_VIBRATION";
    static constexpr const char* PLAYER_PREF_SENSITIVE = "PLAYER_PREF_SENSITIVE";
    static constexpr const char* TUTORIAL_PROCESS_KEY = "TUTORIAL_PROCESS_KEY";
    static constexpr const char* FREE_COIN_RECEIVED_KEY = "FREE_COIN_RECEIVED_KEY";

    static constexpr float DEFAULT_MUSIC_VOLUME = 1.0f;
    static constexpr float DEFAULT_SOUND_VOLUME = 1.0f;
    static constexpr float DEFAULT_SENSITIVE = 0.3f;

    static inline engine::Event<float> OnMusicVolumeChangedEvent;
    static inline engine::Event<float> OnSoundVolumeChangedEvent;
    static inline engine::Event<float> OnSensitiveChangedEvent;
    static inline engine::Event<bool> OnVibrationChangedEvent;

    // Sets the class up: subscribes the new-day reset of the free-coin flag to the save's
    // login-day event. Safe to call more than once.
    static void Build();
    // Subscribes the new-day reset to the given event (once; a second call moves the subscription).
    static void SubscribeNewDayReset(engine::Event<>& loginDayChanged);

    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SoundVolume();
    static void SetSoundVolume(float value);
    static float Sensitive();
    static void SetSensitive(float value);
    // Stores the default (on) when the key is absent.
    static bool VibrationIsOn();
    static void SetVibrationIsOn(bool value);

    // Flushes the store; the settings screen calls it when it has closed.
    static void SaveSetting();

    static TutorialProcess GetCurTutorialProcess();
    static void SetTutorialProcess(TutorialProcess process, bool save);

    // Stores "not taken" when the key is absent.
    static bool HasReceiveFreeCoin();
    static void ReceiveFreeCoinDone();

private:
    static void ResetFreeCoinForNewDay();
};

} // namespace game
