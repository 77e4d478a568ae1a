#include "songs/PackagedAssets.h"

#include "engine/core/Log.h"

namespace game {
namespace {

class NoPackagedAssets final : public PackagedAssets {
public:
    std::shared_ptr<AssetHandle<engine::AudioClip>> LoadAudioClip(const std::string& address) override {
        return Failed<engine::AudioClip>(address);
    }
    std::shared_ptr<AssetHandle<engine::Texture2D>> LoadTexture(const std::string& address) override {
        return Failed<engine::Texture2D>(address);
    }
    std::shared_ptr<AssetHandle<AudioClipList>> LoadAudioClipsByLabel(const std::string& label) override {
        return Failed<AudioClipList>(label);
    }

private:
    template <typename T>
    static std::shared_ptr<AssetHandle<T>> Failed(const std::string& key) {
        engine::Log::Warning("No packaged-asset loader is bound; cannot load '" + key + "'");
        auto h = std::make_shared<AssetHandle<T>>();
        h->Complete(nullptr, false);
        return h;
    }
};

std::shared_ptr<PackagedAssets>& Slot() {
    static auto* slot = new std::shared_ptr<PackagedAssets>(std::make_shared<NoPackagedAssets>());
    return *slot;
}

} // namespace

PackagedAssets& PackagedAssets::Current() { return *Slot(); }

void PackagedAssets::SetCurrent(std::shared_ptr<PackagedAssets> loader) {
    Slot() = loader ? std::move(loader) : std::make_shared<NoPackagedAssets>();
}

} // namespace game
