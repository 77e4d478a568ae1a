#pragma once
// The menu preview player: one looping source, one song at a time, started at the song's
// listening offset; it reports its state per song and frees the audio of songs whose preview
// was stopped and then left alone for a while.
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/core/Interfaces.h"
#include "songs/MusicInfo.h"
#include "songs/SongCaches.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class MusicPlayingState : int32_t { Playing = 0, Pause = 1, Stop = 2, Loading = 3 };

class BgmMusicPlayer : public engine::Behaviour, public IBuildBind<std::vector<MusicClipInfo>> {
public:
    static constexpr float AUTO_CHECK_DELAY = 5.0f;
    static constexpr float RELEASE_TIME = 10.0f;

    engine::Event<BgmMusicPlayer*> OnMusicPlayingStateChanged;
    engine::Ref<engine::AudioSource> AudioSource;

    void OnBuildBindSuccess(std::vector<MusicClipInfo> infos) override;

    // Previews the song; success runs once the audio is loaded and its start is scheduled, or at
    // once when the song is already playing. When the audio cannot be loaded the song is dropped
    // (it reports Stop again) and success does not run.
    void PlayBgmInMain(const MusicInfo& info, std::function<void()> success = nullptr);
    // Ends the preview. A song still loading is dropped as well: its load no longer reaches the
    // player and the song no longer reports Loading.
    void Stop();
    void Pause();
    MusicPlayingState GetPlayingState(const std::string& musicId) const;
    // The catalogue's record of the current song, or none.
    const MusicInfo* GetCurPlayingBgm() const;

    void OpenSmartRelease();
    void CloseSmartRelease();

protected:
    void OnDestroy() override;

private:
    static engine::Task<> ReleaseSweep(engine::Ref<BgmMusicPlayer> self);
    bool IsInUse(const std::string& musicId) const;
    void ClearLoad();
    void RaiseChanged() { OnMusicPlayingStateChanged.Invoke(this); }

    std::optional<MusicClipInfo> _curPlaying;
    std::vector<MusicClipInfo> _infos;
    std::map<std::string, float> _clipUseTimeDictionary;
    engine::Task<> sweep_;
    std::shared_ptr<ClipHandler> _loadDoneHandler;
    // The failure holder of the same load, cleared with it.
    std::shared_ptr<ActionHandler> _loadFailHandler;
    std::optional<std::uint64_t> volumeToken_;
};

} // namespace game
