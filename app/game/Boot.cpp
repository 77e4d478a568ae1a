/*
 * Brings the game from nothing to a previewed song in one coroutine that awaits each stage before
 * starting the next, because later stages read the shared singletons that earlier ones fill. The
 * content address goes in after the launch and before the catalogue is fetched, and the save is
 * updated from the catalogue's valid songs. A catalogue that does not load ends the task with an
 * exception, while a missing level file only logs a warning, and having no next song ends the
 * start-up normally.
 */
#include "app/game/Boot.h"

#include "app/game/ContentAddress.h"
#include "data/save/SaveData.h"
#include "data/save/SaveDataTool.h"
#include "data/settings/LanguageManager.h"
#include "data/settings/PlayerPrefData.h"
#include "engine/core/Log.h"
#include "launch/BrumelFramework.h"
#include "services/VelkSdk.h"
#include "songs/BgmMusicPlayer.h"
#include "songs/MusicCenter.h"
#include "songs/NextSongSelector.h"
#include "songs/SongCaches.h"
#include "songs/Sounds.h"

#include <stdexcept>
#include <string>

namespace game {
namespace {

const char* StateName(MusicPlayingState s) {
    switch (s) {
    case MusicPlayingState::Playing: return "playing";
    case MusicPlayingState::Pause: return "paused";
    case MusicPlayingState::Stop: return "stopped";
    case MusicPlayingState::Loading: return "loading";
    }
    return "?";
}

engine::Task<> LoadCatalogue() {
    auto center = MusicCenter::Instance();
    int failCode = 0;
    bool ok = false;
    // The callbacks hold references to the two locals above. That works because this coroutine
    // awaits the task, so its frame is still there when they run.
    engine::Task<> init = center->Initialize([&ok] { ok = true; }, [&failCode](int code) { failCode = code; });
    co_await init;
    // Success is taken only from the first callback. Should neither run, this still throws, with
    // result 0.
    if (!ok) throw std::runtime_error("the song list could not be loaded (result " + std::to_string(failCode) + ")");
}

} // namespace

engine::Task<> Boot(BootOptions options) {
    LanguageManager::Instance();
    VelkSdk::Instance();

    engine::Task<> launch = BrumelFramework::Launch();
    co_await launch;
    if (!options.contentBaseUrl.empty()) ApplyContentAddress(options.contentBaseUrl);

    engine::Task<> sounds = Sounds::Instance()->Initialize();
    co_await sounds;
    engine::Task<> catalogue = LoadCatalogue();
    co_await catalogue;

    PlayerPrefData::Build();
    SaveDataTool::Build();
    auto center = MusicCenter::Instance();
    SaveData::UpdateMusicData(center->ValidMusic);

    engine::Log::Info("game: " + std::to_string(center->ValidMusic.size()) + " songs in the catalogue");
    for (const auto& song : center->ValidMusic)
        engine::Log::Info("game:   " + song.musicId + "  " + song.musicName + " - " + song.singerName);
    engine::Log::Info("game: player level " + std::to_string(SaveData::GetPlayerLv()) + ", " +
                      std::to_string(SaveData::Coin()) + " coins, bike " + std::to_string(SaveData::DriveMotoId()));

    // A missing selector gives an empty id and so takes the same path as a selector that finds no
    // song.
    const std::string next = center->NextSongSelector ? center->NextSongSelector->GetNextSong() : std::string();
    if (next.empty()) {
        engine::Log::Info("game: no song to ride");
        co_return;
    }
    const MusicInfo info = center->GetMusicInfo(next);
    engine::Log::Info("game: next song " + info.musicId + " (" + info.musicName + ")");

    // Stays false unless the handler runs, which is how a failed load is noticed after the await.
    bool levelLoaded = false;
    auto onLevel = ActionHandler::Create<std::string>([&levelLoaded](std::string text) {
        levelLoaded = true;
        engine::Log::Info("game: level file loaded, " + std::to_string(text.size()) + " bytes");
    });
    engine::Task<> level = MusicJsonLibrary::Instance()->LoadJsonAsync(info, onLevel);
    co_await level;
    if (!levelLoaded) engine::Log::Warning("game: the level file of " + info.musicId + " could not be loaded");

    if (options.previewSeconds > 0 && center->MusicPlayer) {
        auto player = center->MusicPlayer;
        player->PlayBgmInMain(info);
        engine::Log::Info(std::string("game: preview ") + StateName(player->GetPlayingState(info.musicId)));
        engine::WaitForSecondsRealtime wait(options.previewSeconds);
        co_await wait;
        // Frames have run during the wait, so the player is tested again before it is used.
        if (player) {
            engine::Log::Info(std::string("game: preview ") + StateName(player->GetPlayingState(info.musicId)));
            player->Stop();
        }
    }
}

} // namespace game
