#pragma once
// The packaged-asset database over the content folder (engine::Resources::contentRoot(), the
// same root as the packaged resources). content/catalog.json lists every address with its file,
// type and labels (see Catalog.h).
//
// Loads return handles that complete on the main thread: the work runs from the main-thread
// queue at the player loop's next drain (or at once through WaitForCompletion). A handle has a
// status, a result, completion callbacks and is awaitable; awaiting a failed handle throws
// std::runtime_error with the failure text. Asking for a key that is not in the catalogue fails
// the handle with "Packaged asset not found: <key>"; it never crashes.
//
// Every asset a handle holds counts one reference; Release drops them and the database forgets
// an asset that no handle holds (shared_ptrs held elsewhere keep the object itself alive).
// Releasing a handle from InstantiateAsync also destroys the instance. A handle released before
// it completes still completes (callbacks and awaiters run) and is released right after.
#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/NodeTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };
enum class LoadSceneMode { Single = 0, Additive = 1 };

template <typename R = void> class AssetHandle;
class SceneInstance;

namespace detail {

struct HandleState {
    virtual ~HandleState() = default;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool valid = true;
    bool releaseWhenDone = false;
    std::string debugName;
    std::string error;
    std::vector<std::string> held;                 // one reference per address
    std::vector<std::int32_t> resultIds;           // instance ids of the assets delivered
    Ref<GameObject> instance;                      // InstantiateAsync's object
    std::function<void()> run;                     // does the work once
    std::vector<std::function<void()>> completed;
    virtual void SettleTask() = 0;
};

template <typename R>
struct TypedHandleState final : HandleState {
    R result{};
    TaskCompletionSource<R> tcs;
    void SettleTask() override {
        if (status == AsyncOperationStatus::Succeeded) tcs.TrySetResult(result);
        else tcs.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
    }
};

// The database's internals used by the templates below.
struct AssetOps {
    using Work = std::function<void(HandleState&)>;
    static void Start(const std::shared_ptr<HandleState>& s, Work work);
    static void RunNow(HandleState& s);
    static void Release(const std::shared_ptr<HandleState>& s);
    // The entry a key names: its address, else the first entry with the label. Throws when none.
    static const CatalogEntry& FindKey(const std::string& key);
    static std::vector<const CatalogEntry*> Match(const std::vector<std::string>& keys, MergeMode mode);
    // Loads (or reuses) the asset and counts one reference for the handle.
    static std::shared_ptr<Asset> Acquire(HandleState& s, const std::string& address);
    [[noreturn]] static void WrongType(const std::string& address, const Asset& a, const char* wanted);
};

} // namespace detail

// The untyped view of a handle: status and release.
template <>
class AssetHandle<void> {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<detail::HandleState> s) : s_(std::move(s)) {}
    bool IsValid() const { return s_ && s_->valid; }
    bool IsDone() const { return s_ && s_->status != AsyncOperationStatus::None; }
    AsyncOperationStatus Status() const { return s_ ? s_->status : AsyncOperationStatus::None; }
    // The failure text ("" unless failed).
    const std::string& OperationException() const;
    const std::string& DebugName() const;
    void Release() const { if (s_) detail::AssetOps::Release(s_); }
    const std::shared_ptr<detail::HandleState>& state() const { return s_; }

protected:
    std::shared_ptr<detail::HandleState> s_;
};

template <typename R>
class AssetHandle : public AssetHandle<void> {
public:
    using State = detail::TypedHandleState<R>;
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<State> s) : AssetHandle<void>(s) {}

    // The result; empty (null) until completed and after a failure.
    const R& Result() const {
        static const R none{};
        return s_ ? typed().result : none;
    }
    // Runs when the handle completes (at once when it has). Exceptions are logged.
    void Completed(std::function<void(const AssetHandle<R>&)> cb) const {
        if (!s_ || !cb) return;
        if (IsDone()) { cb(*this); return; }
        AssetHandle<R> self = *this;
        s_->completed.push_back([self, cb = std::move(cb)]() { cb(self); });
    }
    engine::Task<R> Task() const {
        if (!s_) return engine::Task<R>::FromException(std::make_exception_ptr(std::logic_error("empty asset handle")));
        return typed().tcs.Task();
    }
    auto operator co_await() const { return Task().operator co_await(); }
    // Completes the load now if it is still pending and returns the result.
    const R& WaitForCompletion() const {
        if (s_ && !IsDone()) detail::AssetOps::RunNow(*s_);
        return Result();
    }

private:
    State& typed() const { return static_cast<State&>(*s_); }
};

// A loaded scene; ActivateAsync builds it (replacing the loaded scenes in Single mode).
class SceneInstance {
public:
    struct State {
        std::shared_ptr<SceneAsset> scene;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool activated = false;
        std::vector<Ref<GameObject>> roots;
    };
    SceneInstance() = default;
    explicit SceneInstance(std::shared_ptr<State> s) : s_(std::move(s)) {}
    const std::string& name() const;
    bool activated() const { return s_ && s_->activated; }
    const std::vector<Ref<GameObject>>& roots() const;
    // Activates at the next drain of the main-thread queue; done once the objects are built.
    AsyncOperation ActivateAsync() const;
    // Activates at once (does nothing when already activated).
    void Activate() const;

private:
    std::shared_ptr<State> s_;
};

class PackagedAssets {
public:
    template <typename T>
    using Handle = AssetHandle<std::shared_ptr<T>>;
    template <typename T>
    using ListHandle = AssetHandle<std::vector<std::shared_ptr<T>>>;
    template <typename T>
    using EachCallback = std::function<void(const std::shared_ptr<T>&)>;

    // One asset by address (or the first with that label).
    template <typename T>
    static Handle<T> LoadAssetAsync(const std::string& key) {
        auto s = std::make_shared<typename Handle<T>::State>();
        s->debugName = key;
        detail::AssetOps::Start(s, [key](detail::HandleState& hs) {
            auto& st = static_cast<typename Handle<T>::State&>(hs);
            const CatalogEntry& e = detail::AssetOps::FindKey(key);
            auto a = detail::AssetOps::Acquire(hs, e.address);
            auto t = std::dynamic_pointer_cast<T>(a);
            if (!t) detail::AssetOps::WrongType(e.address, *a, typeid(T).name());
            st.result = std::move(t);
        });
        return Handle<T>(s);
    }

    // Every asset of type T that the keys name, merged as `mode`, in catalogue order; `each`
    // (may be empty) is called with each asset as it loads. No match fails the handle; so does
    // any asset that fails to load.
    template <typename T>
    static ListHandle<T> LoadAssetsAsync(std::vector<std::string> keys, EachCallback<T> each, MergeMode mode) {
        auto s = std::make_shared<typename ListHandle<T>::State>();
        std::string name;
        for (auto& k : keys) name += (name.empty() ? "" : ",") + k;
        s->debugName = name;
        detail::AssetOps::Start(s, [keys = std::move(keys), each = std::move(each), mode](detail::HandleState& hs) {
            auto& st = static_cast<typename ListHandle<T>::State&>(hs);
            std::vector<std::shared_ptr<T>> out;
            for (const CatalogEntry* e : detail::AssetOps::Match(keys, mode)) {
                auto a = detail::AssetOps::Acquire(hs, e->address);
                if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
            }
            if (out.empty()) throw std::runtime_error("Packaged asset not found: " + hs.debugName);
            if (each)
                for (auto& t : out) each(t);
            st.result = std::move(out);
        });
        return ListHandle<T>(s);
    }
    template <typename T>
    static ListHandle<T> LoadAssetsAsync(const std::string& key, EachCallback<T> each) {
        return LoadAssetsAsync<T>(std::vector<std::string>{key}, std::move(each), MergeMode::None);
    }

    // Loads a template and instantiates it (under `parent` when given). Releasing the handle,
    // or ReleaseInstance on the object, destroys the instance and drops the template.
    static AssetHandle<Ref<GameObject>> InstantiateAsync(const std::string& key, const Ref<Transform>& parent = {},
                                                         bool worldPositionStays = false);

    // Loads a scene by address. Single mode replaces the loaded scenes (kept objects survive).
    // With activateOnLoad false the handle completes with the scene loaded but not activated;
    // its SceneInstance::ActivateAsync builds it.
    static AssetHandle<SceneInstance> LoadSceneAsync(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single,
                                                     bool activateOnLoad = true, int priority = 100);

    // Loads the catalogue scene named `sceneName` (its address's file name without extension),
    // replacing the loaded scenes: progress 0, then 0.9 once loaded; while
    // allowSceneActivation is false it stays there; then the scene is built and the operation
    // is done. A name no catalogue scene has logs an error and the operation never finishes.
    static AsyncOperation LoadSceneByNameAsync(const std::string& sceneName);

    static void Release(const AssetHandle<>& handle) { handle.Release(); }
    // Releases the latest handle that delivered this asset, or that instantiated this object.
    // Returns false (and logs a warning) when no handle holds it.
    static bool Release(const Object* obj);
    static bool Release(const std::shared_ptr<Asset>& asset) { return Release(asset.get()); }
    static bool ReleaseInstance(const Ref<GameObject>& instance) { return Release(instance.get()); }

    // The catalogue of the current content root (read on first use and again after the root
    // changes). Throws std::runtime_error when it cannot be read.
    static const Catalog& catalog();
    // References held by handles on the address (0 when it is not loaded).
    static int ReferenceCount(const std::string& address);
    static bool IsLoaded(const std::string& address);
    // Forgets the catalogue, every cached asset and every handle (tests call it between cases).
    static void Reset();

    // ---- asset types ----
    struct Source {
        const CatalogEntry& entry;
        std::string path;     // the file's full path
        std::string bytes;    // the file's content
    };
    // Loads another asset as a dependency (kept alive by the asset that holds it).
    using LoadDependency = std::function<std::shared_ptr<Asset>(const std::string& address)>;
    using Loader = std::function<std::shared_ptr<Asset>(const Source&, const LoadDependency&)>;
    // Registers (or replaces) the loader of a catalogue type name. Built in: "TextAsset",
    // "Texture2D", "Sprite", "AudioClip", "Material", "Prefab", "Scene" and the animation types.
    static void RegisterAssetType(const std::string& typeName, Loader loader);
    static bool HasAssetType(const std::string& typeName);
};

} // namespace engine
