#pragma once
// The packaged-asset loads the song caches and the sound effects make: audio clips and textures
// by address, audio clips by label. A handle completes on the main thread and is given back with
// Release; what it yields belongs to the loader. The loader in use is replaceable: by default it
// is the engine's asset database, and tests bind one they control.
#include "engine/audio/AudioClip.h"
#include "engine/core/Task.h"
#include "engine/assets/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

template <typename T>
class AssetHandle {
public:
    AssetHandle() : done_(std::make_shared<engine::TaskCompletionSource<>>()) {}

    bool IsDone() const { return isDone_; }
    bool Succeeded() const { return isDone_ && succeeded_; }
    const std::shared_ptr<T>& Result() const { return result_; }
    // Completes when the load has finished (at once when it already has).
    engine::Task<> Completion() const { return done_->Task(); }
    bool Released() const { return released_; }

    // Loader side: finishes the load once.
    void Complete(std::shared_ptr<T> result, bool succeeded) {
        if (isDone_) return;
        isDone_ = true;
        succeeded_ = succeeded;
        result_ = std::move(result);
        done_->TrySetResult();
    }
    // Gives the handle back to its loader (once).
    void Release() {
        if (released_) return;
        released_ = true;
        result_.reset();
        if (onRelease) onRelease();
    }
    std::function<void()> onRelease;

private:
    std::shared_ptr<engine::TaskCompletionSource<>> done_;
    std::shared_ptr<T> result_;
    bool isDone_ = false;
    bool succeeded_ = false;
    bool released_ = false;
};

using AudioClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

class PackagedAssets {
public:
    virtual ~PackagedAssets() = default;
    virtual std::shared_ptr<AssetHandle<engine::AudioClip>> LoadAudioClip(const std::string& address) = 0;
    virtual std::shared_ptr<AssetHandle<engine::Texture2D>> LoadTexture(const std::string& address) = 0;
    // Every clip carrying the label, in the loader's order, each named after its asset.
    virtual std::shared_ptr<AssetHandle<AudioClipList>> LoadAudioClipsByLabel(const std::string& label) = 0;

    // The loader in use: the engine's asset database unless another is bound.
    static PackagedAssets& Current();
    // Binds a loader; null binds the engine's asset database again.
    static void SetCurrent(std::shared_ptr<PackagedAssets> loader);
};

} // namespace game
