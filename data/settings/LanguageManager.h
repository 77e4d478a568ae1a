#pragma once
#include "engine/core/Event.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game {

// Interface languages; the number is also the language's position among the text cells.
enum class LanguageType : int32_t {
    SimpleChinese = 0,
    TraditionalChinese = 1,
    English = 2,
    Japanese = 3,
    Russian = 4,
    Spain = 5,
    German = 6,
    French = 7,
    Portugal = 8,
    Korean = 9,
};

// The interface texts by numeric id, in the current language, from the packaged "Language" text.
class LanguageManager {
public:
    static constexpr int32_t ROW_OFFSET = 2;   // cell of language 0
    static constexpr const char* PLAYER_PREFS_KEY = "BRUMEL_LANGUAGE_TYPE";
    static constexpr const char* PLAYER_PREF_LANGUAGE_FOLLOW_SYSTEM = "PLAYER_PREF_LANGUAGE_FOLLOW_SYSTEM";
    static constexpr const char* FILE_NAME = "Language";
    static constexpr const char* NONE_TEXT = "####none###";
    static constexpr const char* LOAD_FAILED = "Language读取失败！检查路径Resources/Language";

    // Raised after ChangeLanguage switched to another language.
    static inline engine::Event<> OnLanguageChanged;

    // Created and loaded on first access. A failed load is thrown to that caller; the manager then
    // exists with the texts read before the failure.
    static LanguageManager& Instance();
    static bool HasInstance();
    static void ClearToNull();

    void Build() {}
    std::string GetValue(int32_t key) const;
    // The text with its "%s" markers replaced by contents in order; inserted text is not searched.
    std::string GetValueToFormat(int32_t key, const std::vector<std::string>& contents) const;
    void ChangeLanguage(LanguageType languageType);
    LanguageType CurLanguageType() const { return _curLanguageType; }

private:
    LanguageManager() = default;
    void Init();
    void LoadTexts();

    LanguageType _curLanguageType = LanguageType::English;
    std::map<int32_t, std::string> _dictionary;

    static inline std::atomic<LanguageManager*> _instance{nullptr};
    static inline std::mutex _lock;
    static std::unique_ptr<LanguageManager>& Owner();
};

} // namespace game
