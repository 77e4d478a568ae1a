/*
 * Forwards typed asset loads to engine::PackagedAssets and gives two ways to own the result. The
 * plain loaders return the handle, which the caller keeps and later passes to Release. The
 * AutoRelease variants start the same load through their plain counterpart, then pass the handle
 * to the private AutoRelease, which reports a successful result and releases the handle itself.
 * The class holds no state of its own.
 */
#pragma once
// The framework's thin layer over the packaged-asset loader.
#include "engine/assets/PackagedAssets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AddressableHelper {
public:
    template <typename T>
    using Handle = engine::AssetHandle<std::shared_ptr<T>>;
    template <typename T>
    using ListHandle = engine::AssetHandle<std::vector<std::shared_ptr<T>>>;
    template <typename T>
    using Each = std::function<void(const std::shared_ptr<T>&)>;

    // T appears only in the return type, so callers must name it explicitly. Releasing the
    // returned handle is left to the caller.
    template <typename T>
    static Handle<T> LoadAssetAsync(const std::string& path) {
        return engine::PackagedAssets::LoadAssetAsync<T>(path);
    }
    // Calls success with the asset when the load succeeded, then releases the handle.
    template <typename T>
    static void LoadAssetAsyncAutoRelease(const std::string& path, std::function<void(const std::shared_ptr<T>&)> success) {
        AutoRelease(LoadAssetAsync<T>(path), std::move(success));
    }

    template <typename T>
    static ListHandle<T> LoadAssetsAsync(const std::string& label, Each<T> eachCallBack) {
        return engine::PackagedAssets::LoadAssetsAsync<T>(label, std::move(eachCallBack));
    }
    // success receives the whole list in one call at completion, while eachCallBack goes straight
    // to the loader. A failed load does not call success, so a caller that must react to failure
    // needs the plain loader and its handle.
    template <typename T>
    static void LoadAssetsAsyncAutoRelease(const std::string& label,
                                           std::function<void(const std::vector<std::shared_ptr<T>>&)> success,
                                           Each<T> eachCallBack) {
        AutoRelease(LoadAssetsAsync<T>(label, std::move(eachCallBack)), std::move(success));
    }

    // The key lists are copied, so the caller may change its list afterwards.
    template <typename T>
    static ListHandle<T> LoadAssetsAsyncUnion(const std::vector<std::string>& keys, Each<T> eachCallBack) {
        return engine::PackagedAssets::LoadAssetsAsync<T>(std::vector<std::string>(keys), std::move(eachCallBack),
                                                          engine::MergeMode::Union);
    }
    template <typename T>
    static void LoadAssetsAsyncUnionAutoRelease(const std::vector<std::string>& keys,
                                                std::function<void(const std::vector<std::shared_ptr<T>>&)> success,
                                                Each<T> eachCallBack) {
        AutoRelease(LoadAssetsAsyncUnion<T>(keys, std::move(eachCallBack)), std::move(success));
    }
    // Differs from the union form only in the merge mode: for the keys "bike" and "red", Union
    // asks for assets under either key, Intersection for those under both.
    template <typename T>
    static ListHandle<T> LoadAssetsAsyncIntersection(const std::vector<std::string>& keys, Each<T> eachCallBack) {
        return engine::PackagedAssets::LoadAssetsAsync<T>(std::vector<std::string>(keys), std::move(eachCallBack),
                                                          engine::MergeMode::Intersection);
    }
    template <typename T>
    static void LoadAssetsAsyncIntersectionAutoRelease(const std::vector<std::string>& keys,
                                                       std::function<void(const std::vector<std::shared_ptr<T>>&)> success,
                                                       Each<T> eachCallBack) {
        AutoRelease(LoadAssetsAsyncIntersection<T>(keys, std::move(eachCallBack)), std::move(success));
    }

    static void Release(const engine::AssetHandle<>& handle) { engine::PackagedAssets::Release(handle); }
    // A loaded asset or an instantiated object, by the object itself.
    static void Release(const engine::Object* obj) { engine::PackagedAssets::Release(obj); }
    static void Release(const engine::Ref<engine::GameObject>& obj) { engine::PackagedAssets::Release(obj.get()); }
    static void Release(const std::shared_ptr<engine::Asset>& asset) { engine::PackagedAssets::Release(asset); }

private:
    // Shared end of the AutoRelease loaders. The result is read before the handle is released, and
    // the release also happens when the load failed or success is empty, so no outcome leaves the
    // handle held.
    template <typename R, typename F>
    static void AutoRelease(engine::AssetHandle<R> handle, F success) {
        // success is moved into the closure because the load may complete after this function has
        // returned.
        handle.Completed([success = std::move(success)](const engine::AssetHandle<R>& h) {
            if (h.Status() == engine::AsyncOperationStatus::Succeeded && success) success(h.Result());
            engine::PackagedAssets::Release(h);
        });
    }
};

} // namespace game
