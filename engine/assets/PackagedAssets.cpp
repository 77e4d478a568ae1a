/*
 * Loads catalogued assets, shares them by address and counts the handles that use them. A request
 * creates a handle state and posts its work to the main thread; the work finds the catalogue
 * entry, and Acquire loads it through LoadSync and the loader registered for its type, which calls
 * LoadSync again for dependencies. Releasing a handle gives its counts back and destroys its
 * instance, if it has one. Catalogue, cache, live handles and loaders sit in one Db that is used
 * without a lock. Scenes take the same path, with activation as a separate step.
 */
#include "engine/assets/PackagedAssets.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;
using detail::HandleState;

// The weak pointer finds an asset for as long as anybody holds it; the strong one is set while
// handles count on it. A dependency gets no count of its own: after loading a template that uses a
// sprite, the template has refs 1 and the sprite refs 0, kept alive by the template's dependency
// map.
struct CacheEntry {
    std::weak_ptr<Asset> weak;
    std::shared_ptr<Asset> strong;
    int refs = 0;
};

struct Db {
    // The content root that the catalogue was read from; catalog() compares it with the current
    // one to notice a change.
    std::string catalogRoot;
    std::optional<Catalog> catalog;
    std::map<std::string, CacheEntry> cache;
    std::vector<std::shared_ptr<HandleState>> live; // unreleased handles, oldest first
    std::map<std::string, PackagedAssets::Loader> loaders;
    std::vector<std::string> loading;               // addresses being loaded (cycle check)
    Db();
};

// Built on the first call, so the built-in loaders are in place before RegisterAssetType can add
// or replace one.
Db& D() {
    static Db db;
    return db;
}

// "scenes/Main.v2.json" gives "Main": the name is cut at the first dot after the last slash.
// Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole address is
// used.
std::string Stem(const std::string& address) {
    std::string last = address.substr(address.find_last_of('/') + 1);
    return last.substr(0, last.find('.'));
}

// Binary mode keeps image bytes unchanged. An empty file gives an empty string, and nullopt is
// kept for files that cannot be opened or read.
std::optional<std::string> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

Json ParseJson(const PackagedAssets::Source& src) {
    try {
        return Json::parse(src.bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error("\"" + src.path + "\" is not valid JSON: " + e.what());
    }
}

// Accepts both "ui/a" and {"$asset": "ui/a"}.
std::string AddressOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object() && v.contains("$asset") && v["$asset"].is_string()) return v["$asset"].get<std::string>();
    throw std::runtime_error("expected an asset address, found " + v.dump());
}

template <typename T>
std::shared_ptr<T> DependencyAs(const PackagedAssets::LoadDependency& dep, const Json& v) {
    std::string address = AddressOf(v);
    auto a = dep(address);
    auto t = std::dynamic_pointer_cast<T>(a);
    // A null asset fails the cast too and is reported the same way.
    if (!t) throw std::runtime_error("\"" + address + "\" is not of the expected asset type");
    return t;
}

// An address that several fields name is passed to dep just once.
NodeTreeAsset::Dependencies LoadDependencies(const std::vector<std::string>& addresses,
                                             const PackagedAssets::LoadDependency& dep) {
    NodeTreeAsset::Dependencies deps;
    for (const auto& a : addresses)
        if (!deps.count(a)) deps.emplace(a, dep(a));
    return deps;
}

// Reads the size alone, not the pixels. A PNG stores its width and height as big-endian numbers at
// bytes 16 and 20, after the signature and the header chunk's length and type, hence the minimum
// of 24 bytes. The bytes 00 00 01 00 give 256. Content without the signature is parsed as JSON
// with "width" and "height", each 0 when absent.
std::shared_ptr<Asset> LoadTexture(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency&) {
    const std::string& b = src.bytes;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 8 && std::equal(sig, sig + 8, reinterpret_cast<const unsigned char*>(b.data()))) {
        if (b.size() < 24) throw std::runtime_error("\"" + src.path + "\" is a truncated image");
        auto be32 = [&](std::size_t at) {
            // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended
            // and spoiling the higher bytes.
            auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
            return static_cast<int>((u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3));
        };
        return std::make_shared<Texture2D>(be32(16), be32(20));
    }
    Json j = ParseJson(src);
    return std::make_shared<Texture2D>(j.value("width", 0), j.value("height", 0));
}

std::shared_ptr<Asset> LoadSprite(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency& dep) {
    Json j = ParseJson(src);
    auto s = std::make_shared<Sprite>();
    if (j.contains("name")) s->set_name(j["name"].get<std::string>());
    // Must come before the rect, which falls back to the full size of this texture. With neither a
    // rect nor a texture, the sprite keeps its default rect.
    if (j.contains("texture")) s->texture = DependencyAs<Texture2D>(dep, j["texture"]);
    if (j.contains("rect")) {
        auto r = j["rect"];
        s->rect = Rect(r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>());
    } else if (s->texture) {
        s->rect = Rect(0, 0, static_cast<float>(s->texture->width), static_cast<float>(s->texture->height));
    }
    if (j.contains("pivot")) s->pivot = Vector2(j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>());
    if (j.contains("pixelsPerUnit")) s->pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    if (j.contains("border")) {
        auto b = j["border"];
        s->border = Vector4(b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>());
    }
    return s;
}

std::shared_ptr<Asset> LoadMaterial(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency& dep) {
    Json j = ParseJson(src);
    auto m = std::make_shared<Material>(j.value("shader", std::string("Default")));
    if (j.contains("name")) m->set_name(j["name"].get<std::string>());
    // Components that are not given keep 0, 0, 0, 1, so the color [1, 0.5] becomes (1, 0.5, 0, 1)
    // and is opaque. Entries after the fourth are ignored.
    auto vec = [](const Json& a) {
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < a.size() && i < 4; ++i) v[i] = a[i].get<float>();
        return Vector4(v[0], v[1], v[2], v[3]);
    };
    // Static so that section can return a reference that stays valid through the loops below. A
    // section that is missing or not an object is treated as empty.
    static const Json empty = Json::object();
    auto section = [&](const char* key) -> const Json& {
        auto it = j.find(key);
        return it != j.end() && it->is_object() ? *it : empty;
    };
    for (auto& [k, v] : section("floats").items()) m->SetFloat(k, v.get<float>());
    for (auto& [k, v] : section("colors").items()) {
        Vector4 c = vec(v);
        m->SetColor(k, Color(c.x, c.y, c.z, c.w));
    }
    for (auto& [k, v] : section("vectors").items()) m->SetVector(k, vec(v));
    for (auto& [k, v] : section("textures").items()) m->SetTexture(k, DependencyAs<Texture2D>(dep, v));
    return m;
}

// The constructor validates the tree, so a malformed template fails before any dependency is
// loaded.
std::shared_ptr<Asset> LoadPrefab(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency& dep) {
    auto p = std::make_shared<Prefab>(ParseJson(src));
    p->set_name(p->root()["name"].get<std::string>());
    p->set_dependencies(LoadDependencies(p->assetAddresses(), dep));
    return p;
}

std::shared_ptr<Asset> LoadScene(const PackagedAssets::Source& src, const PackagedAssets::LoadDependency& dep) {
    Json j = ParseJson(src);
    std::string name = j.value("name", Stem(src.entry.address));
    Json roots = j.value("roots", Json::array());
    if (!roots.is_array()) throw std::runtime_error("\"roots\" of scene \"" + name + "\" must be a list");
    std::vector<std::string> addresses;
    // All roots are checked before the first dependency is loaded, and they share one address
    // list, so the scene ends up with a single dependency map for all of them.
    for (auto& r : roots) Prefab::Validate(r, addresses);
    auto s = std::make_shared<SceneAsset>(name, std::move(roots));
    s->set_name(name);
    s->set_dependencies(LoadDependencies(addresses, dep));
    return s;
}

Db::Db() {
    loaders["TextAsset"] = [](const PackagedAssets::Source& s, const PackagedAssets::LoadDependency&) {
        return std::make_shared<TextAsset>(s.bytes);
    };
    loaders["Texture2D"] = LoadTexture;
    loaders["Sprite"] = LoadSprite;
    loaders["Material"] = LoadMaterial;
    loaders["Prefab"] = LoadPrefab;
    loaders["Scene"] = LoadScene;
    loaders["AnimationClip"] = detail::LoadAnimationClip;
    loaders["AnimatorController"] = detail::LoadAnimatorController;
    loaders["AnimatorOverrideController"] = detail::LoadAnimatorOverrideController;
}

// Returns the cached asset while anybody still holds it, even with no handle counting on it.
// Otherwise it runs the loader, which gets this same function for its dependencies. The result is
// cached weakly here; the strong reference and the count are added by Acquire.
std::shared_ptr<Asset> LoadSync(const std::string& address) {
    Db& db = D();
    if (auto it = db.cache.find(address); it != db.cache.end())
        if (auto a = it->second.weak.lock()) return a;
    const CatalogEntry* e = PackagedAssets::catalog().Find(address);
    if (!e) throw std::runtime_error("Packaged asset not found: " + address);
    // The list holds the chain of loads in progress. If A needs B and B needs A, it is [A, B] when
    // A is asked for again, and the load fails instead of recursing without end.
    if (std::find(db.loading.begin(), db.loading.end(), address) != db.loading.end())
        throw std::runtime_error("the packaged asset \"" + address + "\" depends on itself");
    auto lt = db.loaders.find(e->type);
    if (lt == db.loaders.end())
        throw std::runtime_error("the packaged asset \"" + address + "\" has the unknown type \"" + e->type + "\"");
    CatalogEntry entry = *e; // the catalogue may be re-read by a dependency load
    // A copy, so that registering another loader for this type during the load does not replace
    // the function while it runs.
    PackagedAssets::Loader loader = lt->second;
    fs::path path = fs::path(db.catalogRoot) / entry.file;
    auto bytes = ReadAll(path);
    if (!bytes) throw std::runtime_error("cannot read \"" + path.string() + "\" of packaged asset \"" + address + "\"");
    db.loading.push_back(address);
    std::shared_ptr<Asset> a;
    try {
        a = loader(PackagedAssets::Source{entry, path.string(), std::move(*bytes)}, LoadSync);
    } catch (const std::exception& ex) {
        // The address must leave the list on failure as well, or the next attempt to load it would
        // be reported as a cycle.
        db.loading.pop_back();
        throw std::runtime_error("cannot load packaged asset \"" + address + "\": " + ex.what());
    }
    db.loading.pop_back();
    if (!a) throw std::runtime_error("cannot load packaged asset \"" + address + "\"");
    // Loaders that set a name from the content keep it; otherwise "ui/icon.png" is named "icon".
    if (a->name().empty()) a->set_name(Stem(address));
    a->set_address(address);
    db.cache[address].weak = a;
    return a;
}

// Gives back one count for each entry in held and empties the list, so a second call does nothing.
// At zero the strong reference goes, but the entry stays while something else keeps the asset
// alive, so that a later load finds the same object.
void DropRefs(HandleState& s) {
    Db& db = D();
    for (const auto& address : s.held) {
        auto it = db.cache.find(address);
        if (it == db.cache.end()) continue;
        if (--it->second.refs <= 0) {
            it->second.refs = 0;
            it->second.strong.reset();
            if (it->second.weak.expired()) db.cache.erase(it);
        }
    }
    s.held.clear();
}

void Forget(const std::shared_ptr<HandleState>& s) {
    auto& live = D().live;
    live.erase(std::remove(live.begin(), live.end(), s), live.end());
}

} // namespace

namespace detail {

// Queues the work and puts the handle in the live list, which keeps it alive even if the caller
// drops its copy at once.
void AssetOps::Start(const std::shared_ptr<HandleState>& s, Work work) {
    D().live.push_back(s);
    HandleState* raw = s.get();
    // Captures a raw pointer, because a shared one stored in the handle's own run member would
    // keep the handle alive in a cycle.
    s->run = [raw, work = std::move(work)]() {
        try {
            work(*raw);
            raw->status = AsyncOperationStatus::Succeeded;
        } catch (const std::exception& e) {
            raw->status = AsyncOperationStatus::Failed;
            raw->error = e.what();
            // Work may fail after Acquire, for instance when the asset has the wrong type; the
            // count it raised is given back here.
            DropRefs(*raw);
            Log::Warning(raw->error);
        }
        raw->SettleTask();
        // Moved out first, so a callback that adds another one does not change the list being
        // walked. An exception in one callback is logged and the rest still run.
        auto cbs = std::move(raw->completed);
        raw->completed.clear();
        for (auto& cb : cbs) {
            try {
                cb();
            } catch (const std::exception& e) {
                Log::Exception("completion of asset handle \"" + raw->debugName + "\"", e);
            }
        }
    };
    // If Reset has emptied the live list and no handle is left, the posted call finds nothing and
    // the work is skipped.
    std::weak_ptr<HandleState> weak = s;
    MainThread::Post([weak]() {
        if (auto st = weak.lock()) RunNow(*st);
    });
}

void AssetOps::RunNow(HandleState& s) {
    if (!s.run) return;
    // The work is taken out before it runs, so whichever call comes first does it, and a later or
    // nested call returns at the check above.
    auto run = std::move(s.run);
    s.run = nullptr;
    run();
    if (s.releaseWhenDone) {
        // Release needs the shared pointer, which is looked up in the live list. It also erases
        // the handle from that list, so the loop must stop right after it.
        for (auto& l : D().live)
            if (l.get() == &s) { Release(l); break; }
    }
}

// A handle whose work has not finished is only marked, and RunNow releases it afterwards. A
// finished one is invalidated, its counts are dropped and its instance is destroyed. A second
// release logs a warning and changes nothing.
void AssetOps::Release(const std::shared_ptr<HandleState>& s) {
    if (!s->valid) {
        Log::Warning("The asset handle \"" + s->debugName + "\" was already released.");
        return;
    }
    if (s->status == AsyncOperationStatus::None) {
        s->releaseWhenDone = true;
        return;
    }
    auto keep = s; // the live list may hold the last reference
    s->valid = false;
    DropRefs(*s);
    if (s->instance) Object::Destroy(s->instance);
    s->instance = nullptr;
    Forget(s);
}

// An exact address wins over keys. Among entries that merely carry the key, the first in catalogue
// order is taken.
const CatalogEntry& AssetOps::FindKey(const std::string& key) {
    const Catalog& c = PackagedAssets::catalog();
    if (const CatalogEntry* e = c.Find(key)) return *e;
    for (const auto& e : c.entries())
        if (e.HasKey(key)) return e;
    throw std::runtime_error("Packaged asset not found: " + key);
}

std::vector<const CatalogEntry*> AssetOps::Match(const std::vector<std::string>& keys, MergeMode mode) {
    return PackagedAssets::catalog().Match(keys, mode);
}

// Each call adds one count and one entry in held, even for an address the handle already has, so
// DropRefs balances them exactly. If the load throws, nothing has been counted. The instance id
// lets PackagedAssets::Release find the handle from the asset.
std::shared_ptr<Asset> AssetOps::Acquire(HandleState& s, const std::string& address) {
    auto a = LoadSync(address);
    CacheEntry& e = D().cache[address];
    e.weak = a;
    e.strong = a;
    ++e.refs;
    s.held.push_back(address);
    s.resultIds.push_back(a->GetInstanceID());
    return a;
}

// Does not return: callers use the result of their cast right after this call without another
// check.
void AssetOps::WrongType(const std::string& address, const Asset& a, const char* wanted) {
    (void)a;
    throw std::runtime_error("the packaged asset \"" + address + "\" is not of the requested type (" + wanted + ")");
}

} // namespace detail

const std::string& AssetHandle<void>::OperationException() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return s_ ? s_->error : none;
}
const std::string& AssetHandle<void>::DebugName() const {
    static const std::string none;
    return s_ ? s_->debugName : none;
}

// ---- scenes ----

const std::string& SceneInstance::name() const {
    static const std::string none;
    return s_ && s_->scene ? s_->scene->sceneName() : none;
}

const std::vector<Ref<GameObject>>& SceneInstance::roots() const {
    static const std::vector<Ref<GameObject>> none;
    return s_ ? s_->roots : none;
}

void SceneInstance::Activate() const {
    if (!s_ || s_->activated || !s_->scene) return;
    // Set before anything is built, so a nested call made while the roots are being created
    // returns at once.
    s_->activated = true;
    if (s_->mode == LoadSceneMode::Single) SceneManager::ReplaceScene(s_->scene->sceneName());
    for (const auto& r : s_->scene->roots()) s_->roots.push_back(BuildNodeTree(r, s_->scene->dependencies()));
}

// Progress goes to 0.9 now and the operation finishes when the posted activation has run, even if
// that failed, in which case the error is logged. After two quick calls both are posted; the
// second finds the scene activated and just finishes.
AsyncOperation SceneInstance::ActivateAsync() const {
    AsyncOperation op;
    if (!s_ || s_->activated) {
        op.Finish();
        return op;
    }
    op.SetProgress(0.9f);
    auto s = s_;
    MainThread::Post([s, op]() {
        try {
            SceneInstance(s).Activate();
        } catch (const std::exception& e) {
            Log::Exception("activation of scene \"" + s->scene->sceneName() + "\"", e);
        }
        op.Finish();
    });
    return op;
}

// ---- database ----

AssetHandle<Ref<GameObject>> PackagedAssets::InstantiateAsync(const std::string& key, const Ref<Transform>& parent,
                                                              bool worldPositionStays) {
    using State = AssetHandle<Ref<GameObject>>::State;
    auto s = std::make_shared<State>();
    s->debugName = key;
    // Noted at request time, because by the time the work runs an empty reference could mean
    // either no parent or a destroyed one. Just the latter is an error.
    const bool hasParent = static_cast<bool>(parent);
    detail::AssetOps::Start(s, [key, parent, hasParent, worldPositionStays](HandleState& hs) {
        auto& st = static_cast<State&>(hs);
        if (hasParent && !parent) throw std::runtime_error("the parent for \"" + key + "\" was destroyed");
        const CatalogEntry& e = detail::AssetOps::FindKey(key);
        auto a = detail::AssetOps::Acquire(hs, e.address);
        // Acquire recorded the template's id. Without this line, releasing the template could pick
        // this handle and destroy its instance; now it is found through the instance alone.
        hs.resultIds.clear();
        auto prefab = std::dynamic_pointer_cast<Prefab>(a);
        if (!prefab) detail::AssetOps::WrongType(e.address, *a, "template");
        st.result = Instantiate(*prefab, parent, worldPositionStays);
        st.instance = st.result;
    });
    return AssetHandle<Ref<GameObject>>(s);
}

AssetHandle<SceneInstance> PackagedAssets::LoadSceneAsync(const std::string& key, LoadSceneMode mode, bool activateOnLoad,
                                                          int priority) {
    (void)priority; // loads run in request order
    using State = AssetHandle<SceneInstance>::State;
    auto s = std::make_shared<State>();
    s->debugName = key;
    detail::AssetOps::Start(s, [key, mode, activateOnLoad](HandleState& hs) {
        auto& st = static_cast<State&>(hs);
        const CatalogEntry& e = detail::AssetOps::FindKey(key);
        auto a = detail::AssetOps::Acquire(hs, e.address);
        auto scene = std::dynamic_pointer_cast<SceneAsset>(a);
        if (!scene) detail::AssetOps::WrongType(e.address, *a, "scene");
        auto inst = std::make_shared<SceneInstance::State>();
        inst->scene = scene;
        inst->mode = mode;
        st.result = SceneInstance(inst);
        // Runs inside the handle's work, so an exception from activation makes the handle fail and
        // give back its count.
        if (activateOnLoad) st.result.Activate();
    });
    return AssetHandle<SceneInstance>(s);
}

namespace {
// The parameters are taken by value because the coroutine goes on after its caller has returned.
// The first wait gives the caller a frame to change allowSceneActivation before the load starts.
Task<> RunSceneByName(std::string address, AsyncOperation op) {
    co_await NextFrame();
    // Loaded without activation, so that the operation can stand at 0.9 until the caller allows
    // the scene to activate.
    auto handle = PackagedAssets::LoadSceneAsync(address, LoadSceneMode::Single, false);
    SceneInstance scene;
    try {
        scene = co_await handle;
    } catch (const std::exception& e) {
        Log::Error(std::string("Scene load failed: ") + e.what());
        co_return;
    }
    op.SetProgress(0.9f);
    while (!op.allowSceneActivation()) co_await NextFrame();
    try {
        scene.Activate();
    } catch (const std::exception& e) {
        Log::Exception("activation of scene \"" + scene.name() + "\"", e);
    }
    op.Finish();
}
} // namespace

AsyncOperation PackagedAssets::LoadSceneByNameAsync(const std::string& sceneName) {
    AsyncOperation op;
    std::string address;
    try {
        // "levels/Main.json" matches the name "Main". If several scenes share a stem, the first in
        // the catalogue is used.
        for (const auto& e : catalog().entries())
            if (e.type == "Scene" && Stem(e.address) == sceneName) {
                address = e.address;
                break;
            }
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    if (address.empty()) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded because it is not in the asset catalogue.");
        return op;
    }
    RunSceneByName(address, op).Forget();
    return op;
}

// Releases one handle per call, the newest that matches, so an asset loaded through two handles
// needs two calls. Handles still loading are passed over. An instantiated object is matched by
// pointer, a loaded asset by instance id.
bool PackagedAssets::Release(const Object* obj) {
    if (!obj) return false;
    const std::int32_t id = obj->GetInstanceID();
    auto& live = D().live;
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        // A copy, because the release erases the handle from the list; the iterator is not used
        // again after that.
        auto s = *it;
        if (!s->valid || s->status == AsyncOperationStatus::None) continue;
        bool match = s->instance.get() == obj ||
                     std::find(s->resultIds.begin(), s->resultIds.end(), id) != s->resultIds.end();
        if (match) {
            detail::AssetOps::Release(s);
            return true;
        }
    }
    Log::Warning("Release: no asset handle holds \"" + obj->name() + "\"");
    return false;
}

// Reads the catalogue on first use and again when the content root has changed, which also empties
// the cache, as its addresses belong to the old root. If reading fails, the catalogue stays unset
// and the next call tries again. Entries obtained earlier are invalid after a re-read.
const Catalog& PackagedAssets::catalog() {
    Db& db = D();
    std::string root = Resources::contentRoot();
    if (!db.catalog || root != db.catalogRoot) {
        db.catalog.reset();
        db.cache.clear();
        db.catalogRoot = root;
        fs::path path = fs::path(root) / "catalog.json";
        auto text = ReadAll(path);
        if (!text) throw std::runtime_error("cannot read the asset catalogue \"" + path.string() + "\"");
        db.catalog = Catalog::Parse(*text);
    }
    return *db.catalog;
}

// Counts handles alone: an asset loaded just as a dependency gives 0, although IsLoaded is true
// for it.
int PackagedAssets::ReferenceCount(const std::string& address) {
    auto& cache = D().cache;
    auto it = cache.find(address);
    return it == cache.end() ? 0 : it->second.refs;
}

bool PackagedAssets::IsLoaded(const std::string& address) {
    auto& cache = D().cache;
    auto it = cache.find(address);
    return it != cache.end() && !it->second.weak.expired();
}

// Forgets all handles, cached assets and the catalogue but keeps the registered loaders. Instances
// are not destroyed here.
void PackagedAssets::Reset() {
    Db& db = D();
    db.live.clear();
    db.cache.clear();
    db.catalog.reset();
    db.catalogRoot.clear();
    db.loading.clear();
}

// Replaces a loader already registered under this name, built-in ones included. Assets in the
// cache stay as they are.
void PackagedAssets::RegisterAssetType(const std::string& typeName, Loader loader) { D().loaders[typeName] = std::move(loader); }

bool PackagedAssets::HasAssetType(const std::string& typeName) { return D().loaders.count(typeName) != 0; }

} // namespace engine
