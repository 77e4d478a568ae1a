/*
 * Forwards its calls to engine::PlayerPrefs under the same key; only booleans get a form of their
 * own, an int that is 1 for true and 0 for false. Nothing is cached here, so values written
 * through PlayerPrefs directly are seen as well. Writes do not flush the store; that takes a call
 * to Save.
 */
#include "data/settings/PlayerPrefTools.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

bool PlayerPrefTools::GetBool(const std::string& key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(key)) SetBool(key, defaultValue);
    // Only 1 counts as true, so a stored 2 reads as false.
    return PlayerPrefs::GetInt(key, 0) == 1;
}
void PlayerPrefTools::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
int32_t PlayerPrefTools::GetInt(const std::string& key, int32_t defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void PlayerPrefTools::SetInt(const std::string& key, int32_t value) { PlayerPrefs::SetInt(key, value); }
float PlayerPrefTools::GetFloat(const std::string& key, float defaultValue) { return PlayerPrefs::GetFloat(key, defaultValue); }
void PlayerPrefTools::SetFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
std::string PlayerPrefTools::GetString(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
void PlayerPrefTools::SetString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }
void PlayerPrefTools::Save() { PlayerPrefs::Save(); }

} // namespace game
