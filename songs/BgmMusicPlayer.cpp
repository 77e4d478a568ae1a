/*
 * Previews one song at a time on a looping audio source and later frees the audio of previews that
 * were stopped. PlayBgmInMain ends the old preview, takes the song's clip record from MusicCenter
 * and gives SongClips two handlers, which start playback or drop the song. No state is stored: it
 * is derived from _curPlaying together with the clip on the source, so both must change before
 * listeners are told. Stop records a time per song, and the sweep uses it to decide what to
 * release.
 */
#include "songs/BgmMusicPlayer.h"

#include "data/settings/PlayerPrefData.h"
#include "engine/core/Time.h"
#include "songs/MusicCenter.h"

namespace game {

void BgmMusicPlayer::OnBuildBindSuccess(std::vector<MusicClipInfo> infos) {
    if (!AudioSource) {
        AudioSource = gameObject()->AddComponent<engine::AudioSource>();
        AudioSource->set_playOnAwake(false);
        AudioSource->set_loop(true);
    }
    _infos = std::move(infos);
    AudioSource->set_volume(PlayerPrefData::MusicVolume());
    // Only one token is kept, so a second bind must remove the old subscription before adding its
    // own.
    if (volumeToken_) PlayerPrefData::OnMusicVolumeChangedEvent.Remove(*volumeToken_);
    engine::Ref<BgmMusicPlayer> self(this);
    volumeToken_ = PlayerPrefData::OnMusicVolumeChangedEvent.Add([self](float) {
        if (self && self->AudioSource) self->AudioSource->set_volume(PlayerPrefData::MusicVolume());
    });
}

void BgmMusicPlayer::OnDestroy() {
    if (volumeToken_) PlayerPrefData::OnMusicVolumeChangedEvent.Remove(*volumeToken_);
    volumeToken_.reset();
    ClearLoad();
    sweep_ = {};
}

void BgmMusicPlayer::ClearLoad() {
    // SongClips was given these same holders, so emptying them is what cuts off a running load;
    // dropping our pointers would not.
    if (_loadDoneHandler) _loadDoneHandler->Clear();
    if (_loadFailHandler) _loadFailHandler->Clear();
}

MusicPlayingState BgmMusicPlayer::GetPlayingState(const std::string& musicId) const {
    const bool current = _curPlaying && _curPlaying->MusicId == musicId;
    const bool hasClip = AudioSource && AudioSource->clip();
    if (hasClip && current) return AudioSource->isPlaying() ? MusicPlayingState::Playing : MusicPlayingState::Pause;
    if (current && !hasClip) return MusicPlayingState::Loading;
    return MusicPlayingState::Stop;
}

const MusicInfo* BgmMusicPlayer::GetCurPlayingBgm() const {
    if (!_curPlaying || !MusicCenter::HasInstance()) return nullptr;
    auto center = MusicCenter::Instance();
    if (!center->HasMusicInfo(_curPlaying->MusicId)) return nullptr;
    return &center->GetMusicInfo(_curPlaying->MusicId);
}

void BgmMusicPlayer::PlayBgmInMain(const MusicInfo& info, std::function<void()> success) {
    // A paused or loading song does not count as playing here: it is stopped and loaded again from
    // its listening offset.
    if (GetPlayingState(info.musicId) == MusicPlayingState::Playing) {
        if (success) success();
        return;
    }
    // Stop must run before _curPlaying changes, because it files the stop time under the old
    // song's id.
    Stop();
    _curPlaying = MusicCenter::Instance()->GetMusicClipInfo(info.musicId);
    RaiseChanged();

    ClearLoad();
    engine::Ref<BgmMusicPlayer> self(this);
    // The handlers keep their own copy, since _curPlaying may be reset before either of them runs.
    const MusicClipInfo record = *_curPlaying;
    _loadDoneHandler = std::make_shared<ClipHandler>([self, record, success](std::shared_ptr<engine::AudioClip> clip) {
        if (!self || !self->AudioSource) return;
        self->AudioSource->set_clip(std::move(clip));
        self->AudioSource->set_time(record.ListenTimeOffset);
        self->AudioSource->PlayDelayed(0.2f);
        self->RaiseChanged();
        if (success) success();
    });
    // A song whose audio cannot be loaded would otherwise report Loading until the next preview.
    _loadFailHandler = std::make_shared<ActionHandler>([self, record] {
        if (!self || !self->_curPlaying || self->_curPlaying->MusicId != record.MusicId) return;
        if (self->AudioSource && self->AudioSource->clip()) return;
        self->_curPlaying.reset();
        self->RaiseChanged();
    });
    (void)SongClips::Instance()->LoadClipAsync(record, _loadDoneHandler, _loadFailHandler);
}

void BgmMusicPlayer::Stop() {
    ClearLoad();
    if (!AudioSource || !AudioSource->clip()) {
        // Stopped while loading: the song is no longer current.
        if (_curPlaying) {
            _curPlaying.reset();
            RaiseChanged();
        }
        return;
    }
    AudioSource->Stop();
    // Only a song whose clip reached the source gets a stop time; one dropped while loading has
    // none, and the sweep passes over it.
    if (_curPlaying) _clipUseTimeDictionary[_curPlaying->MusicId] = engine::Time::realtimeSinceStartup();
    _curPlaying.reset();
    // Taking the clip off the source also ends the match in IsInUse, which would otherwise keep
    // the sweep from releasing it.
    AudioSource->set_clip(nullptr);
    RaiseChanged();
}

void BgmMusicPlayer::Pause() {
    // While a song is still loading there is no clip, so the call does nothing and the song starts
    // once loaded.
    if (!AudioSource || !AudioSource->clip()) return;
    AudioSource->Pause();
    RaiseChanged();
}

bool BgmMusicPlayer::IsInUse(const std::string& musicId) const {
    auto clips = SongClips::Instance();
    if (clips->IsUseForLevel(musicId)) return true;
    return AudioSource && AudioSource->clip() && clips->HasClip(musicId) && clips->GetClip(musicId) == AudioSource->clip();
}

engine::Task<> BgmMusicPlayer::ReleaseSweep(engine::Ref<BgmMusicPlayer> self) {
    for (;;) {
        for (std::size_t i = 0; self && i < self->_infos.size(); ++i) {
            const std::string id = self->_infos[i].MusicId;
            auto stop = self->_clipUseTimeDictionary.find(id);
            if (stop == self->_clipUseTimeDictionary.end()) continue;
            // The comparison is strict: a song stopped at 100 s is kept at 110 s and released by a
            // later pass. A replayed song keeps its old stop time until the next Stop overwrites
            // it, so the IsInUse test below is needed too.
            if (!(engine::Time::realtimeSinceStartup() - stop->second > RELEASE_TIME)) continue;
            if (self->IsInUse(id)) continue;
            SongClips::Instance()->Release(id);
            self->_clipUseTimeDictionary.erase(stop);
            // At most one song is released per frame. The player may be gone or its list replaced
            // after the wait, so the loop tests self and the size again and looks up the stop time
            // afresh.
            co_await engine::NextFrame();
        }
        if (!self) co_return;
        co_await engine::WaitForSeconds(AUTO_CHECK_DELAY);
        if (!self) co_return;
    }
}

void BgmMusicPlayer::OpenSmartRelease() {
    // In a single assignment the new sweep would be created while the old one was still held.
    sweep_ = {};
    sweep_ = ReleaseSweep(engine::Ref<BgmMusicPlayer>(this));
}

void BgmMusicPlayer::CloseSmartRelease() { sweep_ = {}; }

} // namespace game
