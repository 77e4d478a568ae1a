#pragma once
// The per-song caches of level text, audio and cover. Each keeps what it loaded in memory and
// runs one load per song however many callers ask; downloaded audio and covers are also kept as
// files in the persistent data folder so that a song is downloaded once per installation.
#include "engine/audio/AudioClip.h"
#include "engine/core/Task.h"
#include "engine/assets/Asset.h"
#include "framework/core/ActionHandler.h"
#include "framework/core/MonoSingleton.h"
#include "songs/MusicInfo.h"
#include "songs/PackagedAssets.h"
#include "framework/core/SceneLoading.h"

#include <map>
#include <memory>
#include <string>

namespace game {

using ClipHandler = ActionHandlerOf<std::shared_ptr<engine::AudioClip>>;
using TextureHandler = ActionHandlerOf<std::shared_ptr<engine::Texture2D>>;
using TextHandler = ActionHandlerOf<std::string>;

// Level texts by song id, kept for the whole process.
class MusicJsonLibrary : public MonoSingleton<MusicJsonLibrary> {
public:
    static constexpr const char* ClassName = "MusicJsonLibrary";

    std::map<std::string, std::string> Jsons;

    bool HasJson(const std::string& musicId) const { return Jsons.count(musicId) != 0; }
    // Throws engine::KeyNotFoundException when the song has no text.
    const std::string& GetJson(const std::string& musicId) const;
    // Loads the song's level file (see the class notes); success receives the text, fail runs
    // once per failed call. A song without a level address ends the task with an error.
    engine::Task<> LoadJsonAsync(MusicInfo info, std::shared_ptr<TextHandler> success = nullptr,
                                 std::shared_ptr<ActionHandler> fail = nullptr);

    bool IsLoading(const std::string& musicId) const { return _loadingState.count(musicId) != 0; }

protected:
    void Init() override;

private:
    std::map<std::string, engine::Task<>> _loadingState;
};

// Song audio by song id.
class SongClips : public MonoSingleton<SongClips> {
public:
    static constexpr const char* ClassName = "SongClips";

    const std::map<std::string, std::shared_ptr<engine::AudioClip>>& Clips() const { return clips_; }
    bool HasClip(const std::string& musicId) const { return clips_.count(musicId) != 0; }
    // Throws engine::KeyNotFoundException when the song has no clip.
    const std::shared_ptr<engine::AudioClip>& GetClip(const std::string& musicId) const;

    // Loads the song's audio: from memory, from the packaged assets, from its cache file or from
    // the server. Every waiting caller gets success with the same clip, or its own fail once.
    engine::Task<> LoadClipAsync(MusicClipInfo info, std::shared_ptr<ClipHandler> success,
                                 std::shared_ptr<ActionHandler> fail = nullptr);
    // The same without callbacks: Success when the clip is then present, else Fail.
    engine::Task<ResultState> LoadClipAsync(MusicClipInfo info);

    // Forgets the song's running load, gives back its packaged handle or drops its downloaded
    // clip. The cache file stays.
    void Release(const std::string& musicId);
    void Release();
    // Whether the clip belongs to the level being entered or ridden.
    bool IsUseForLevel(const std::string& musicId) const;

    bool IsLoading(const std::string& musicId) const { return _httpState.count(musicId) != 0; }

protected:
    void Init() override;

private:
    static engine::Task<> LoadClipTask(engine::Ref<SongClips> self, MusicClipInfo info,
                                       std::shared_ptr<ClipHandler> success, std::shared_ptr<ActionHandler> fail);
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
    std::map<std::string, engine::Task<>> _httpState;
    std::map<std::string, std::shared_ptr<AssetHandle<engine::AudioClip>>> _localState;
};

// Covers by song id. Belongs to the scene that first asked for a cover: it is released with that
// scene and built afresh in the next one.
class CoverIcons : public MonoSingleton<CoverIcons> {
public:
    static constexpr const char* ClassName = "CoverIcons";

    std::map<std::string, std::shared_ptr<engine::Texture2D>> Textures;

    // Starts loading the cover; success receives the texture. A failed cover never arrives.
    void LoadTextureAsync(CoverInfo info, std::shared_ptr<TextureHandler> success);
    // The load as a task, for callers that wait on it.
    engine::Task<> LoadTextureTask(CoverInfo info, std::shared_ptr<TextureHandler> success);
    // Gives back every packaged cover and drops every downloaded one.
    void Release();

    bool HasTexture(const std::string& musicId) const;

protected:
    void OnDestroy() override { Release(); }

private:
    static engine::Task<> LoadTask(engine::Ref<CoverIcons> self, CoverInfo info, std::shared_ptr<TextureHandler> success);
    std::map<std::string, engine::Task<>> _httpLoaderState;
    std::map<std::string, std::shared_ptr<AssetHandle<engine::Texture2D>>> _localLoaderState;
};

namespace detail {
// Loads `cachePath` when it is a regular file and decodes it; a file that cannot be read or
// decoded is deleted and the object is downloaded from `url` instead. A download is written to
// `cachePath` (atomically) when the file is still absent. Reports the object through `store`,
// or the result code through `fail`.
engine::Task<> LoadClipSource(std::string cachePath, std::string url,
                              std::function<void(std::shared_ptr<engine::AudioClip>)> store,
                              std::function<void(int)> fail);
engine::Task<> LoadTextureSource(std::string cachePath, std::string url,
                                 std::function<void(std::shared_ptr<engine::Texture2D>)> store,
                                 std::function<void(int)> fail);
} // namespace detail

} // namespace game
