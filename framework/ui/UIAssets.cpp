/*
 * Builds the default set of loader functions on the packaged-asset database. The asynchronous
 * loaders share one shape: start an operation, await it, swallow a standard exception and let the
 * operation's status decide between the result and an empty value. Loaded prefabs are wrapped as
 * templates that keep the prefab behind an untyped pointer, and the synchronous instantiate
 * function casts that pointer back. One loader object is shared by all callers.
 */
#include "framework/ui/UIAssets.h"

#include "framework/core/AddressableHelper.h"

namespace game {

namespace {

using TemplateList = std::optional<std::vector<UIAssets::Template>>;

// The name comes from the root's JSON when that is an object with a string "name"; otherwise the
// prefab's own name is used. A null prefab gives a null template, so a loaded list can hold null
// entries.
UIAssets::Template Wrap(const std::shared_ptr<engine::Prefab>& prefab) {
    if (!prefab) return nullptr;
    const engine::Json& root = prefab->root();
    std::string name = root.is_object() && root.contains("name") && root["name"].is_string()
                           ? root["name"].get<std::string>()
                           : prefab->name();
    return std::make_shared<const UITemplate>(UITemplate{std::move(name), prefab});
}

// An empty optional means the load failed, while an empty vector means it succeeded without a
// match. The labels are taken by value so that the coroutine owns them while it is suspended.
engine::Task<TemplateList> LoadTemplatesWithLabels(std::vector<std::string> labels) {
    auto handle = AddressableHelper::LoadAssetsAsyncIntersection<engine::Prefab>(labels, nullptr);
    try {
        co_await handle;
    } catch (const std::exception&) {
    }
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded) co_return std::nullopt;
    std::vector<UIAssets::Template> out;
    for (const auto& prefab : handle.Result()) out.push_back(Wrap(prefab));
    co_return TemplateList(std::move(out));
}

engine::Task<UIAssets::Template> LoadTemplate(std::string address) {
    auto handle = AddressableHelper::LoadAssetAsync<engine::Prefab>(address);
    try {
        co_await handle;
    } catch (const std::exception&) {
    }
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded) co_return UIAssets::Template();
    co_return Wrap(handle.Result());
}

engine::Task<engine::Ref<engine::GameObject>> InstantiateAsync(std::string address, engine::Ref<engine::Transform> parent) {
    auto handle = engine::PackagedAssets::InstantiateAsync(address, parent);
    try {
        co_await handle;
    } catch (const std::exception&) {
    }
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded) co_return engine::Ref<engine::GameObject>();
    co_return handle.Result();
}

engine::Task<std::shared_ptr<engine::Material>> LoadMaterial(std::string address) {
    auto handle = AddressableHelper::LoadAssetAsync<engine::Material>(address);
    try {
        co_await handle;
    } catch (const std::exception&) {
    }
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded) co_return nullptr;
    co_return handle.Result();
}

} // namespace

UIAssets::Loader UIAssets::Default() {
    Loader l;
    l.LoadTemplatesWithLabels = LoadTemplatesWithLabels;
    l.LoadTemplate = LoadTemplate;
    l.Instantiate = [](const Template& source, const engine::Ref<engine::Transform>& parent) {
        // The cast below is unchecked: the asset must be the prefab that Wrap stored, so a
        // template made by another loader must not be passed here.
        if (!source) throw std::invalid_argument("The template to instantiate is null.");
        return engine::Instantiate(std::static_pointer_cast<engine::Prefab>(source->asset), parent);
    };
    l.InstantiateAsync = InstantiateAsync;
    l.Release = [](const engine::Ref<engine::GameObject>& instance) { AddressableHelper::Release(instance); };
    l.LoadMaterial = LoadMaterial;
    return l;
}

UIAssets::Loader& UIAssets::Current() {
    // Created on first use and never deleted, so it stays usable during static destruction at
    // exit. The reference is mutable, and replacing its functions affects every later caller.
    static auto* loader = new Loader(Default());
    return *loader;
}

} // namespace game
