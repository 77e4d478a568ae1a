/*
 * Turns the engine's asynchronous asset loads into AssetHandle objects and holds the loader that
 * the rest of the game reaches through PackagedAssets::Current. Each load wires two closures: one
 * completes the AssetHandle when the engine is done, the other gives the engine's handle back on
 * Release. Dropping an AssetHandle does not release it, so its owner has to call Release.
 */
#include "songs/PackagedAssets.h"

#include "framework/core/AddressableHelper.h"

namespace game {
namespace {

// The engine's asset database: loads by address or label, completes on the main thread, and
// gives the engine's handle back when the song side releases its own.
class DatabasePackagedAssets final : public PackagedAssets {
public:
    std::shared_ptr<AssetHandle<engine::AudioClip>> LoadAudioClip(const std::string& address) override {
        return Bind<engine::AudioClip>(AddressableHelper::LoadAssetAsync<engine::AudioClip>(address));
    }
    std::shared_ptr<AssetHandle<engine::Texture2D>> LoadTexture(const std::string& address) override {
        return Bind<engine::Texture2D>(AddressableHelper::LoadAssetAsync<engine::Texture2D>(address));
    }
    std::shared_ptr<AssetHandle<AudioClipList>> LoadAudioClipsByLabel(const std::string& label) override {
        auto loaded = AddressableHelper::LoadAssetsAsync<engine::AudioClip>(label, {});
        auto h = std::make_shared<AssetHandle<AudioClipList>>();
        h->onRelease = [loaded] { AddressableHelper::Release(loaded); };
        // The callback holds the handle weakly: a strong reference would let a pending load keep
        // alive a handle that its callers have dropped.
        std::weak_ptr<AssetHandle<AudioClipList>> weak = h;
        loaded.Completed([weak](const AddressableHelper::ListHandle<engine::AudioClip>& done) {
            auto target = weak.lock();
            if (!target) return;
            bool ok = done.Status() == engine::AsyncOperationStatus::Succeeded;
            target->Complete(ok ? std::make_shared<AudioClipList>(done.Result()) : nullptr, ok);
        });
        return h;
    }

private:
    // Does for a single asset what LoadAudioClipsByLabel does for a list. A handle released before
    // the load ends is still completed, so its waiters wake up and have to check Released
    // themselves.
    template <typename T>
    static std::shared_ptr<AssetHandle<T>> Bind(AddressableHelper::Handle<T> loaded) {
        auto h = std::make_shared<AssetHandle<T>>();
        h->onRelease = [loaded] { AddressableHelper::Release(loaded); };
        std::weak_ptr<AssetHandle<T>> weak = h;
        loaded.Completed([weak](const AddressableHelper::Handle<T>& done) {
            auto target = weak.lock();
            if (!target) return;
            bool ok = done.Status() == engine::AsyncOperationStatus::Succeeded;
            target->Complete(ok ? done.Result() : nullptr, ok);
        });
        return h;
    }
};

std::shared_ptr<PackagedAssets>& Slot() {
    // Allocated once and never deleted, so the loader stays usable while other static objects are
    // destroyed at exit.
    static auto* slot = new std::shared_ptr<PackagedAssets>(std::make_shared<DatabasePackagedAssets>());
    return *slot;
}

} // namespace

PackagedAssets& PackagedAssets::Current() { return *Slot(); }

void PackagedAssets::SetCurrent(std::shared_ptr<PackagedAssets> loader) {
    // References obtained from Current before this call may dangle afterwards, as the slot drops
    // its share of the former loader.
    Slot() = loader ? std::move(loader) : std::make_shared<DatabasePackagedAssets>();
}

} // namespace game
