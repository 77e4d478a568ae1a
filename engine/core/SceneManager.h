#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace engine {

// The single active scene and the set of objects kept across scene replacements.
class SceneManager {
public:
    // Root objects of the active scene (not kept ones), in order.
    static std::vector<Ref<GameObject>> GetRootGameObjects();
    // Roots kept across scene replacements, in order.
    static std::vector<Ref<GameObject>> GetKeptRootGameObjects();
    // Destroys at once every root not kept (destruction hooks run), makes `name` the active
    // scene and raises sceneLoaded. A scene loader (assets by address) builds the new scene's
    // objects after this call.
    static void ReplaceScene(const std::string& name);
    static const std::string& activeSceneName();
    static Event<const std::string&>& sceneLoaded();
};

} // namespace engine
