#pragma once
#include <optional>
#include <string>

namespace engine {

// Packaged resources: files under the "Resources" folder of the content root, addressed by their
// name without extension ("Language" finds "Resources/Language.txt").
class Resources {
public:
    // Extensions tried, in this order, after the name.
    static constexpr const char* EXTENSIONS[] = {".txt", ".bytes", ".json", ".csv"};

    // The whole file as bytes, or nothing when no such resource exists or it cannot be read.
    // Names are relative paths inside the resources folder; absolute names and ".." are refused.
    static std::optional<std::string> LoadText(const std::string& name);

    // The content root: set explicitly, else $RR_CONTENT_DIR, else the nearest "content" folder
    // holding "Resources" found walking up from the executable's folder, else "content".
    static std::string contentRoot();
    static void SetContentRoot(const std::string& path);   // empty restores the default
    static std::string resourcesPath();                    // contentRoot()/Resources
};

} // namespace engine
