#pragma once
// How the screen framework reaches the packaged-asset loader: loading templates and materials,
// instantiating templates and releasing instances. Failures come back as empty results; the
// UI manager reports them with its own texts.
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "framework/ui/Toolkit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class UIAssets {
public:
    using Template = engine::Ref<engine::GameObject>;
    struct Loader {
        // Every object template carrying all of the labels; nothing when the load failed.
        std::function<engine::Task<std::optional<std::vector<Template>>>(std::vector<std::string> labels)> LoadTemplatesWithLabels;
        // One template by address; empty when the load failed.
        std::function<engine::Task<Template>(std::string address)> LoadTemplate;
        // A copy of a loaded template under parent (none: at the root).
        std::function<engine::Ref<engine::GameObject>(const Template& source, const engine::Ref<engine::Transform>& parent)> Instantiate;
        // A copy of the template at address under parent, tracked for release; empty when the
        // load failed.
        std::function<engine::Task<engine::Ref<engine::GameObject>>(std::string address, engine::Ref<engine::Transform> parent)> InstantiateAsync;
        // Releases an instance made by InstantiateAsync (destroys it).
        std::function<void(const engine::Ref<engine::GameObject>& instance)> Release;
        // A material by address; empty when the load failed.
        std::function<engine::Task<std::shared_ptr<Material>>(std::string address)> LoadMaterial;
    };
    // The loader in use; the default one fails every load until a loader is installed.
    static Loader& Current();
    static Loader Default();
};

} // namespace game
