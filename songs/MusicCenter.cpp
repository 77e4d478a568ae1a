/*
 * Downloads the song list, checks it and serves its songs by id. The text is parsed into a
 * separate SongCatalogue, and Commit moves that into the members only after the whole parse has
 * succeeded, so a refused list leaves the current catalogue untouched. Commit also builds the
 * preview player and the next-song selector from the same data. The lookups by id find nothing
 * until then.
 */
#include "songs/MusicCenter.h"

#include "data/tables/TableTool.h"
#include "engine/core/KeyNotFoundException.h"
#include "engine/core/Log.h"
#include "framework/core/ComponentBuilder.h"
#include "framework/core/StringExtension.h"
#include "songs/BgmMusicPlayer.h"
#include "songs/NextSongSelector.h"
#include "songs/WebLoader.h"

namespace game {

namespace {
// An empty text is blank too, because the search then finds no character at all.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// Why a visible song cannot be used, or empty when it can.
std::string Problem(const MusicInfo& song, const std::map<std::string, std::size_t>& index) {
    if (song.musicId.empty()) return "it has no id";
    // The index holds only songs accepted so far: the first usable song keeps an id, and a
    // rejected one does not reserve it.
    if (index.count(song.musicId)) return "its id is already taken";
    // This is the conversion the MusicClipInfo constructor makes later. Trying it here costs one
    // song, whereas a throw there would end the whole parse.
    try {
        (void)StringExtension::ToFloat(song.ex_listen);
    } catch (const std::exception&) {
        return "its listen offset '" + song.ex_listen + "' is not a number";
    }
    if (LastUrlSegment(song.musicFile).empty()) return "its audio address has no file name";
    // The price is checked for coin songs only; with another unlock type its text may be anything.
    if (song.UnlockType() == MusicUnlockType::Coin) {
        try {
            (void)song.UnlockCost();
        } catch (const std::exception&) {
            return "its price '" + song.unlockCost + "' is not an integer";
        }
    }
    return {};
}
} // namespace

SongCatalogue SongCatalogue::Parse(std::string_view text) {
    SongCatalogue c;
    c.MusicInfos = engine::json::FromJson<std::vector<MusicInfo>>(text);
    for (const MusicInfo& song : c.MusicInfos) {
        // Any visible text in ex_show hides the song, which then remains in MusicInfos only.
        if (!IsBlank(song.ex_show)) continue;
        std::string problem = Problem(song, c.Index);
        if (!problem.empty()) {
            engine::Log::Warning("Song list: the song '" + song.musicId + "' is left out: " + problem);
            continue;
        }
        // The size is read before the push, so it is the song's own position. For A, a hidden B
        // and then C, A gets 0 and C gets 1.
        c.Index[song.musicId] = c.ValidMusic.size();
        c.ValidMusic.push_back(song);
    }
    c.ClipInfoList.reserve(c.ValidMusic.size());
    for (const MusicInfo& song : c.ValidMusic) c.Covers.emplace(song.musicId, CoverInfo(song));
    for (const MusicInfo& song : c.ValidMusic) {
        c.ClipInfoList.emplace_back(song);
        // Copies the record just built, which saves a second lookup in the localClip table.
        c.ClipInfos.emplace(song.musicId, c.ClipInfoList.back());
    }
    return c;
}

std::string MusicCenter::SongLibUrl() { return TableTool::Reader()->FindNetUrlsById(1)->libUrl; }
std::string MusicCenter::MusicJsonFolderUrl() { return TableTool::Reader()->FindNetUrlsById(1)->musicJsonFolderUrl; }

void MusicCenter::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }

void MusicCenter::Commit(SongCatalogue c) {
    // Assigning even an empty list gives the optional a value, and that is how InitializeTask
    // knows that loading is done.
    MusicInfos = std::move(c.MusicInfos);
    ValidMusic = std::move(c.ValidMusic);
    // The index holds positions in ValidMusic, so the two must be replaced together.
    _searchMusicInfoDictionary = std::move(c.Index);
    _covers = std::move(c.Covers);
    _clipInfos = std::move(c.ClipInfos);
    MusicPlayer = ComponentBuilder::BuildBind<BgmMusicPlayer>(gameObject(), std::move(c.ClipInfoList));
    // Passes the member, because c.ValidMusic has already been moved from.
    NextSongSelector = ComponentBuilder::BuildBind<game::NextSongSelector>(gameObject(), ValidMusic);
}

engine::Task<> MusicCenter::InitializeTask(engine::Ref<MusicCenter> self, std::function<void()> success,
                                           std::function<void(int)> fail, std::function<void()> after) {
    if (self->MusicInfos) {
        if (after) after();
        co_return;
    }
    // The download handler only notes a refusal in this shared flag; fail is called after the
    // await, once the load has ended.
    auto refused = std::make_shared<bool>(false);
    try {
        engine::Task<> load = WebLoader::LoadAsync(
            SongLibUrl(),
            [self, success, refused](engine::DownloadHandler& handler) {
                SongCatalogue catalogue;
                try {
                    catalogue = SongCatalogue::Parse(handler.text());
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("Song list refused: ") + e.what());
                    *refused = true;
                    return;
                }
                if (!self) return;
                // Overlapping calls may each download the list. The first to finish installs it; a
                // later one keeps that catalogue and still reports success.
                if (!self->MusicInfos) self->Commit(std::move(catalogue));
                if (success) success();
            },
            fail);
        co_await load;
        if (*refused && fail) fail(WebResultCode::DataProcessingError);
    } catch (...) {
        // Runs after on the error path as well, then passes the exception on to whoever awaits the
        // task.
        if (after) after();
        throw;
    }
    if (after) after();
}

engine::Task<> MusicCenter::Initialize(std::function<void()> success, std::function<void(int)> fail,
                                       std::function<void()> after) {
    engine::Task<> t = InitializeTask(engine::Ref<MusicCenter>(this), std::move(success), std::move(fail), std::move(after));
    t.Forget();
    return t;
}

const MusicInfo& MusicCenter::GetMusicInfo(const std::string& musicId) const {
    auto it = _searchMusicInfoDictionary.find(musicId);
    if (it == _searchMusicInfoDictionary.end()) throw engine::KeyNotFoundException(musicId);
    return ValidMusic.at(it->second);
}

const CoverInfo& MusicCenter::GetCoverInfo(const std::string& musicId) const {
    auto it = _covers.find(musicId);
    if (it == _covers.end()) throw engine::KeyNotFoundException(musicId);
    return it->second;
}

const MusicClipInfo& MusicCenter::GetMusicClipInfo(const std::string& musicId) const {
    auto it = _clipInfos.find(musicId);
    if (it == _clipInfos.end()) throw engine::KeyNotFoundException(musicId);
    return it->second;
}

void MusicCenter::MainSceneMode() {
    // There is no player before Commit, and a call made that early is not remembered.
    if (MusicPlayer) MusicPlayer->OpenSmartRelease();
}

} // namespace game
