#pragma once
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
};

} // namespace engine
