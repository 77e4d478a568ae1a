#pragma once
// How the screen framework reaches the packaged-asset loader: loading templates and materials,
// instantiating templates and releasing instances. Failures come back as empty results; the
// UI manager reports them with its own texts. The default loader is the packaged-asset
// database; tests may install an in-memory one.
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Material;
}

namespace game {

// A loaded object template: the name of its root object and the loader's own asset.
struct UITemplate {
    std::string name;
    std::shared_ptr<void> asset;
};

class UIAssets {
public:
    using Template = std::shared_ptr<const UITemplate>;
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
        std::function<engine::Task<std::shared_ptr<engine::Material>>(std::string address)> LoadMaterial;
    };
    // The loader in use (the packaged-asset database unless replaced).
    static Loader& Current();
    static Loader Default();

    // The name of a template's root object ("" for none).
    static std::string TemplateName(const Template& source) { return source ? source->name : ""; }
};

} // namespace game
