#pragma once
#include "engine/core/SystemLanguage.h"

#include <optional>
#include <string>

namespace engine {

// Process-wide application facts.
class Application {
public:
    // The folder for the save, the version file, preferences and download caches.
    // Defaults to $XDG_DATA_HOME/rhythm-rider (or ~/.local/share/rhythm-rider); the game's
    // --data-dir and the tests set it. The folder is created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // The device's language, from the locale of the environment (LC_ALL, then LC_MESSAGES, then
    // LANG; the first one set and not empty). Tests and the game's options may override it.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);   // nullopt: from the environment
};

} // namespace engine
