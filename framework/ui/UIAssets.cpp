#include "framework/ui/UIAssets.h"

namespace game {

UIAssets::Loader UIAssets::Default() {
    Loader l;
    l.LoadTemplatesWithLabels = [](std::vector<std::string>) -> engine::Task<std::optional<std::vector<Template>>> {
        return engine::Task<std::optional<std::vector<Template>>>::FromResult(std::nullopt);
    };
    l.LoadTemplate = [](std::string) { return engine::Task<Template>::FromResult(Template()); };
    l.Instantiate = [](const Template&, const engine::Ref<engine::Transform>&) { return engine::Ref<engine::GameObject>(); };
    l.InstantiateAsync = [](std::string, engine::Ref<engine::Transform>) {
        return engine::Task<engine::Ref<engine::GameObject>>::FromResult(engine::Ref<engine::GameObject>());
    };
    l.Release = [](const engine::Ref<engine::GameObject>& instance) {
        if (instance) engine::Object::Destroy(instance);
    };
    l.LoadMaterial = [](std::string) { return engine::Task<std::shared_ptr<Material>>::FromResult(nullptr); };
    return l;
}

UIAssets::Loader& UIAssets::Current() {
    static auto* loader = new Loader(Default());
    return *loader;
}

} // namespace game
