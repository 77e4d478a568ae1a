/*
 * Serves three caches with one pattern: answer from memory, otherwise join the load noted under
 * the song's id or start one, wait for it, then look in memory again to tell success from failure.
 * An HTTP load stores its object itself, while for a packaged asset the waiting caller stores the
 * handle's result. Clips and covers choose between the two by AddressType, and their HTTP way runs
 * through the detail loaders, which try the cache file before the network. The caches' coroutines
 * hold their component as a Ref and test it after waiting, because it can be destroyed meanwhile.
 */
#include "songs/SongCaches.h"

#include "engine/core/File.h"
#include "engine/core/KeyNotFoundException.h"
#include "engine/core/Log.h"
#include "framework/core/StaticUtlis.h"
#include "songs/GameManager.h"
#include "songs/WebLoader.h"

namespace game {

namespace detail {
namespace {

// Writes a download to its cache file unless the file exists by now (another song with the same
// address got there first). The write is atomic; its failure is logged and otherwise ignored.
void SaveCacheFile(const std::string& cachePath, const std::vector<std::uint8_t>& bytes) {
    // An empty path means that the object has no cache file. The existence test comes this late
    // because another download may have written the file while this one ran.
    if (cachePath.empty() || engine::File::Exists(cachePath)) return;
    StaticUtlis::WriteByteToFile(cachePath, bytes).Forget();
}

// A failed deletion is only logged, so the caller goes on to the download either way.
void DropBrokenCacheFile(const std::string& cachePath, const std::string& why) {
    engine::Log::Warning("Cache file '" + cachePath + "' is unusable (" + why + "); it is deleted and fetched again");
    try {
        engine::File::Delete(cachePath);
    } catch (const std::exception& e) {
        engine::Log::Exception("Deleting a cache file", e);
    }
}

// Reads a cache file; empty bytes when it cannot be read.
engine::Task<std::vector<std::uint8_t>> ReadCacheFile(std::string cachePath) {
    // The file can vanish or be locked between the caller's existence test and this read. The
    // exception becomes empty bytes, which the caller handles like a file that does not decode.
    try {
        auto read = engine::File::ReadAllBytesAsync(cachePath);
        co_return co_await read;
    } catch (const std::exception&) {
        co_return std::vector<std::uint8_t>{};
    }
}

} // namespace

// The strings are taken by value because the coroutine still needs them after its first wait, when
// the caller's own strings may be gone. Exactly one source delivers: a decoded cache file ends the
// task before any request is made.
engine::Task<> LoadClipSource(std::string cachePath, std::string url,
                              std::function<void(std::shared_ptr<engine::AudioClip>)> store,
                              std::function<void(int)> fail) {
    if (!cachePath.empty() && engine::File::Exists(cachePath)) {
        auto read = ReadCacheFile(cachePath);
        std::vector<std::uint8_t> bytes = co_await read;
        // Stays as the reason in the log when there are no bytes to decode; otherwise Decode
        // receives it to fill in its own.
        std::string error = "empty or unreadable";
        std::shared_ptr<engine::AudioClip> clip;
        if (!bytes.empty())
            clip = engine::AudioClip::Decode(bytes, engine::Path::GetFileName(cachePath), &error, engine::AudioType::MPEG);
        if (clip) {
            if (store) store(std::move(clip));
            co_return;
        }
        DropBrokenCacheFile(cachePath, error);
    }
    engine::Task<> load = WebLoader::LoadAsyncAudioClip(
        url, engine::AudioType::MPEG,
        [store, cachePath](engine::DownloadHandlerAudioClip& handler) {
            handler.streamAudio = true;
            // The clip is handed over before the file is written, so callers do not depend on the
            // disk: a failed write costs a later download, not this clip.
            if (store) store(handler.audioClip());
            SaveCacheFile(cachePath, handler.data());
        },
        fail);
    co_await load;
}

// The same sequence as LoadClipSource: cache file, deletion of an unusable one, download, store,
// then save.
engine::Task<> LoadTextureSource(std::string cachePath, std::string url,
                                 std::function<void(std::shared_ptr<engine::Texture2D>)> store,
                                 std::function<void(int)> fail) {
    if (!cachePath.empty() && engine::File::Exists(cachePath)) {
        auto read = ReadCacheFile(cachePath);
        std::vector<std::uint8_t> bytes = co_await read;
        std::string error = "empty or unreadable";
        std::shared_ptr<engine::Texture2D> texture;
        if (!bytes.empty()) texture = engine::Texture2D::Decode(bytes, &error);
        if (texture) {
            if (store) store(std::move(texture));
            co_return;
        }
        DropBrokenCacheFile(cachePath, error);
    }
    engine::Task<> load = WebLoader::LoadAsyncTexture(
        url,
        [store, cachePath](engine::DownloadHandlerTexture& handler) {
            if (store) store(handler.texture());
            SaveCacheFile(cachePath, handler.data());
        },
        fail);
    co_await load;
}

} // namespace detail

namespace {
// Tells whether the map still holds this very load, by comparing the shared state behind the two
// tasks. After a wait the entry may be gone or belong to a newer load for the same id, which a
// late waiter must not remove.
template <typename T>
bool SameTask(const std::map<std::string, engine::Task<>>& map, const std::string& id, const engine::Task<T>& task) {
    auto it = map.find(id);
    return it != map.end() && it->second.state() == task.state();
}
} // namespace

// ---------------------------------------------------------------- MusicJsonLibrary

void MusicJsonLibrary::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

// The reference points into Jsons: adding other songs leaves it valid, while storing this song's
// text again changes what it refers to.
const std::string& MusicJsonLibrary::GetJson(const std::string& musicId) const {
    auto it = Jsons.find(musicId);
    if (it == Jsons.end()) throw engine::KeyNotFoundException(musicId);
    return it->second;
}

namespace {
// The loading pointer leads into the component that self refers to, so after a wait it may be
// followed only once self has been tested. The task is a free coroutine holding a Ref, not a
// member using this, for the same reason.
engine::Task<> LoadJsonTask(engine::Ref<MusicJsonLibrary> self, std::map<std::string, engine::Task<>>* loading,
                            MusicInfo info, std::shared_ptr<TextHandler> success, std::shared_ptr<ActionHandler> fail) {
    const std::string id = info.musicId;
    if (self->HasJson(id)) {
        if (success) success->Invoke(self->Jsons.at(id));
        co_return;
    }
    if (!loading->count(id)) {
        auto store = [self, id](engine::DownloadHandler& handler) {
            if (self) self->Jsons[id] = handler.text();
        };
        // Forgetting a failed load lets the next call start a new one. Callers already waiting are
        // unaffected, as they hold their own copy of the task.
        auto onFail = [self, loading, id](int) {
            if (self) loading->erase(id);
        };
        engine::Task<> load = WebLoader::LoadAsync(MusicInfoExtension::GetMusicJsonUrl(info).value_or(""), store, onFail);
        load.Forget();
        (*loading)[id] = load;
    }
    // A copy, not a reference into the map: the entry can be erased while this caller waits.
    engine::Task<> task = loading->at(id);
    try {
        co_await task;
    } catch (...) {
        // Several callers may wait on one failed load. The first to resume clears the entry; the
        // others find it gone or replaced and leave it alone. The exception then travels on
        // through the task, and neither handler is invoked.
        if (self && SameTask(*loading, id, task)) loading->erase(id);
        throw;
    }
    if (!self) co_return;
    if (self->HasJson(id)) {
        if (success) success->Invoke(self->Jsons.at(id));
    } else {
        // Also needed when onFail has already run: a load that fails before LoadAsync returns
        // erases the entry first, and the assignment after it puts the finished task back.
        loading->erase(id);
        if (fail) fail->Invoke();
    }
}
} // namespace

engine::Task<> MusicJsonLibrary::LoadJsonAsync(MusicInfo info, std::shared_ptr<TextHandler> success,
                                               std::shared_ptr<ActionHandler> fail) {
    engine::Task<> t = LoadJsonTask(engine::Ref<MusicJsonLibrary>(this), &_loadingState, std::move(info),
                                    std::move(success), std::move(fail));
    t.Forget();
    return t;
}

// ---------------------------------------------------------------- SongClips

void SongClips::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

// A missing id throws instead of yielding null, so callers test HasClip first or wait for a load.
// The reference is valid until the song is released.
const std::shared_ptr<engine::AudioClip>& SongClips::GetClip(const std::string& musicId) const {
    auto it = clips_.find(musicId);
    if (it == clips_.end()) throw engine::KeyNotFoundException(musicId);
    return it->second;
}

// Keeps clips_ free of null clips on both ways, which is why HasClip can simply count entries.
// Only the HTTP way is noted in _httpState; packaged loads live in _localState, where the handle
// stays after success so that Release can give it back.
engine::Task<> SongClips::LoadClipTask(engine::Ref<SongClips> self, MusicClipInfo info,
                                       std::shared_ptr<ClipHandler> success, std::shared_ptr<ActionHandler> fail) {
    const std::string id = info.MusicId;
    if (self->HasClip(id)) {
        if (success) success->Invoke(self->clips_.at(id));
        co_return;
    }

    if (info.AddressType == AddressType::Local) {
        std::shared_ptr<AssetHandle<engine::AudioClip>> handle;
        // Callers for the same song share one handle, whether its load is still running or long
        // finished.
        if (auto it = self->_localState.find(id); it != self->_localState.end()) {
            handle = it->second;
        } else {
            handle = PackagedAssets::Current().LoadAudioClip(info.AddressablePath);
            self->_localState[id] = handle;
        }
        engine::Task<> completion = handle->Completion();
        co_await completion;
        if (!self) co_return;
        // Released is tested too, because Release can be called for the song during the wait while
        // the handle still completes afterwards.
        if (!handle->Succeeded() || handle->Released() || !handle->Result()) {
            // A failed packaged load stores nothing: the handle goes back and the caller hears of it.
            auto it = self->_localState.find(id);
            // Only the waiter that finds its own handle still in the map gives it back. With three
            // callers waiting on a failed load, the first erases and releases it, and the other
            // two just report their failure.
            if (it != self->_localState.end() && it->second == handle) {
                self->_localState.erase(it);
                handle->Release();
            }
            if (fail) fail->Invoke();
            co_return;
        }
        self->clips_[id] = handle->Result();
        if (success) success->Invoke(self->clips_.at(id));
        co_return;
    }

    if (!self->_httpState.count(id)) {
        auto store = [self, id](std::shared_ptr<engine::AudioClip> clip) {
            // A null clip is not stored, so the waiters find no entry below and report failure.
            if (self && clip) self->clips_[id] = std::move(clip);
        };
        auto onFail = [self, id](int) {
            if (self) self->_httpState.erase(id);
        };
        engine::Task<> load = detail::LoadClipSource(info.CachePath, info.HttpPath, store, onFail);
        load.Forget();
        self->_httpState[id] = load;
    }
    engine::Task<> task = self->_httpState.at(id);
    try {
        co_await task;
    } catch (...) {
        if (self && SameTask(self->_httpState, id, task)) self->_httpState.erase(id);
        throw;
    }
    if (!self) co_return;
    // Presence in the cache decides, not the way the task ended: a failed download reported
    // through onFail also completes the task normally. After success the entry stays in
    // _httpState, but the memory test at the top answers later calls before it is looked up.
    if (self->HasClip(id)) {
        if (success) success->Invoke(self->clips_.at(id));
    } else {
        self->_httpState.erase(id);
        if (fail) fail->Invoke();
    }
}

engine::Task<> SongClips::LoadClipAsync(MusicClipInfo info, std::shared_ptr<ClipHandler> success,
                                        std::shared_ptr<ActionHandler> fail) {
    engine::Task<> t = LoadClipTask(engine::Ref<SongClips>(this), std::move(info), std::move(success), std::move(fail));
    // Forget lets the load run on without anyone awaiting it, so callers may ignore the returned
    // task.
    t.Forget();
    return t;
}

namespace {
engine::Task<ResultState> LoadClipResult(engine::Ref<SongClips> self, MusicClipInfo info) {
    // Copied before info is moved into the call below.
    const std::string id = info.MusicId;
    engine::Task<> load = self->LoadClipAsync(std::move(info), nullptr, nullptr);
    co_await load;
    // An exception from the load leaves at the co_await above and reaches the caller as such, not
    // as Fail.
    co_return self && self->HasClip(id) ? ResultState::Success : ResultState::Fail;
}
} // namespace

engine::Task<ResultState> SongClips::LoadClipAsync(MusicClipInfo info) {
    return LoadClipResult(engine::Ref<SongClips>(this), std::move(info));
}

// The clip and its _httpState entry have to go together. If the finished task stayed behind, the
// next request would join it, find no clip and fail instead of loading again.
void SongClips::Release(const std::string& musicId) {
    _httpState.erase(musicId);
    if (auto it = _localState.find(musicId); it != _localState.end()) {
        // This copy keeps the handle alive once its map entry is erased. Both maps are cleared
        // before Release runs the loader's callback, so the cache no longer offers the clip when
        // the asset goes back.
        auto handle = it->second;
        _localState.erase(it);
        clips_.erase(musicId);
        handle->Release();
    }
    // Dropping the cache's reference destroys a downloaded clip once no source plays it.
    clips_.erase(musicId);
}

void SongClips::Release() {
    // The handles move to a local map so that the member is already empty while they are released.
    // A moved-from map has no guaranteed content, hence the explicit clear.
    auto local = std::move(_localState);
    _localState.clear();
    for (auto& [id, handle] : local) {
        clips_.erase(id);
        handle->Release();
    }
    clips_.clear();
    _httpState.clear();
}

bool SongClips::IsUseForLevel(const std::string& musicId) const {
    // Without a GameManager no level is being played. An empty LevelMusicId matches nothing, not
    // even an empty id.
    if (!GameManager::HasInstance()) return false;
    const std::string& level = GameManager::Instance()->LevelMusicId;
    return !level.empty() && level == musicId;
}

// ---------------------------------------------------------------- CoverIcons

bool CoverIcons::HasTexture(const std::string& musicId) const {
    // Textures is public and may be given null entries from outside; such an entry counts as
    // missing and is loaded again.
    auto it = Textures.find(musicId);
    return it != Textures.end() && it->second != nullptr;
}

// Follows SongClips::LoadClipTask without a failure handler: a cover that cannot be loaded ends
// the task without a call to success, and only an exception reaches those who await it.
engine::Task<> CoverIcons::LoadTask(engine::Ref<CoverIcons> self, CoverInfo info,
                                    std::shared_ptr<TextureHandler> success) {
    const std::string id = info.MusicId();
    if (self->HasTexture(id)) {
        if (success) success->Invoke(self->Textures.at(id));
        co_return;
    }

    if (info.AddressType == AddressType::Local) {
        std::shared_ptr<AssetHandle<engine::Texture2D>> handle;
        if (auto it = self->_localLoaderState.find(id); it != self->_localLoaderState.end()) {
            handle = it->second;
        } else {
            handle = PackagedAssets::Current().LoadTexture(info.AddressablePath);
            self->_localLoaderState[id] = handle;
        }
        engine::Task<> completion = handle->Completion();
        co_await completion;
        if (!self) co_return;
        if (!handle->Succeeded() || handle->Released() || !handle->Result()) {
            auto it = self->_localLoaderState.find(id);
            // As with clips, the handle is released once, by the first waiter that still finds it
            // registered.
            if (it != self->_localLoaderState.end() && it->second == handle) {
                self->_localLoaderState.erase(it);
                handle->Release();
            }
            co_return;
        }
        self->Textures[id] = handle->Result();
        if (success) success->Invoke(self->Textures.at(id));
        co_return;
    }

    if (!self->_httpLoaderState.count(id)) {
        auto store = [self, id](std::shared_ptr<engine::Texture2D> texture) {
            if (self && texture) self->Textures[id] = std::move(texture);
        };
        auto onFail = [self, id](int) {
            if (self) self->_httpLoaderState.erase(id);
        };
        engine::Task<> load = detail::LoadTextureSource(info.CachePath, info.HttpPath, store, onFail);
        load.Forget();
        self->_httpLoaderState[id] = load;
    }
    engine::Task<> task = self->_httpLoaderState.at(id);
    try {
        co_await task;
    } catch (...) {
        if (self && SameTask(self->_httpLoaderState, id, task)) self->_httpLoaderState.erase(id);
        throw;
    }
    if (!self) co_return;
    if (self->HasTexture(id)) {
        if (success) success->Invoke(self->Textures.at(id));
    } else {
        // Removing the finished task allows a later request for this cover to try again.
        self->_httpLoaderState.erase(id);
    }
}

engine::Task<> CoverIcons::LoadTextureTask(CoverInfo info, std::shared_ptr<TextureHandler> success) {
    engine::Task<> t = LoadTask(engine::Ref<CoverIcons>(this), std::move(info), std::move(success));
    t.Forget();
    return t;
}

void CoverIcons::LoadTextureAsync(CoverInfo info, std::shared_ptr<TextureHandler> success) {
    (void)LoadTextureTask(std::move(info), std::move(success));
}

// Runs from OnDestroy as well as on request; a second call finds empty maps and does nothing.
// Packaged covers leave Textures before their handles are released, and the downloaded ones follow
// with the final clear.
void CoverIcons::Release() {
    auto local = std::move(_localLoaderState);
    _localLoaderState.clear();
    for (auto& [id, handle] : local) {
        Textures.erase(id);
        handle->Release();
    }
    Textures.clear();
    _httpLoaderState.clear();
}

} // namespace game
