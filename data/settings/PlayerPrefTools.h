#pragma once
#include <cstdint>
#include <string>

namespace game {

// A thin layer over the preference store.
class PlayerPrefTools {
public:
    // Stores the default as 1 or 0 when the key is absent, then tells whether the stored int is 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static void Save();
};

} // namespace game
