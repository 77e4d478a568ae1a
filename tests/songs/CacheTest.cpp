/*
 * Checks the caches for song clips, covers and level texts against a local content server and a
 * fake loader for packaged assets, both of which count what they are asked for. Items are followed
 * from the first request through download, cache file and memory to release and reload. Loading is
 * asynchronous: downloads are waited for with PumpUntil, packaged loads are finished by hand with
 * FinishAll and a few frames.
 */
#include "songs/GameManager.h"
#include "songs/SongCaches.h"
#include "tests/songs/SongsFixture.h"

#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <filesystem>

using namespace game;

namespace {

// Adds the content server and short builders for clip and cover descriptions to the songs fixture,
// whose `packaged` loader serves the assets that need no download.
class CacheTest : public songtest::SongsTest {
protected:
    void SetUp() override {
        SongsTest::SetUp();
        // The server is a member and so already constructed here, which makes its address
        // available for the tables.
        songtest::BuildTables(server.Base());
    }
    // The cache path comes from the clip info built here, so tests can inspect or damage the file
    // before loading.
    MusicClipInfo HttpClip(const std::string& id, const std::string& path) {
        MusicInfo m;
        m.musicId = id;
        m.ex_listen = "0";
        m.musicFile = server.Url(path);
        return MusicClipInfo(m);
    }
    // Despite its web address this clip resolves to AddressType::Local and is loaded as
    // "Assets/Music/packaged.mp3" from the packaged loader, so the server is not involved.
    MusicClipInfo LocalClip(const std::string& id) {
        MusicInfo m;
        m.musicId = id;
        m.ex_listen = "0";
        m.musicFile = "https://cdn.test/packaged.mp3";
        return MusicClipInfo(m);
    }
    // An https address gives a downloaded cover, an "Assets/..." path a packaged one.
    CoverInfo Cover(const std::string& id, const std::string& file) {
        MusicInfo m;
        m.musicId = id;
        m.coverFile = file;
        return CoverInfo(m);
    }
    // Counts of one caller's callbacks.
    struct Calls {
        // One finished load leaves either success or fail at 1, so a callback that runs twice is
        // noticed. The clip is a strong reference and keeps the audio alive until reset.
        int success = 0;
        int fail = 0;
        std::shared_ptr<engine::AudioClip> clip;
    };
    // The handlers refer to `calls`, which must therefore outlive the load.
    engine::Task<> LoadClip(const MusicClipInfo& info, Calls& calls) {
        auto ok = std::make_shared<ClipHandler>([&calls](std::shared_ptr<engine::AudioClip> c) {
            ++calls.success;
            calls.clip = c;
        });
        auto ko = std::make_shared<ActionHandler>([&calls] { ++calls.fail; });
        return SongClips::Instance()->LoadClipAsync(info, ok, ko);
    }
    static bool Done(std::initializer_list<engine::Task<>> tasks) {
        for (auto& t : tasks)
            if (!t.IsCompleted()) return false;
        return true;
    }
    songtest::ContentServer server;
};

TEST_F(CacheTest, ConcurrentRequestsShareOneDownloadAndItsFile) {
    auto info = HttpClip("s1", "/a/audio/song.mp3");
    Calls a, b;
    auto ta = LoadClip(info, a);
    auto tb = LoadClip(info, b);
    // No frame has run yet: the id is marked as loading during the first call, which lets the
    // second request join it.
    EXPECT_TRUE(SongClips::Instance()->IsLoading("s1"));
    ASSERT_TRUE(songtest::PumpUntil([&] { return ta.IsCompleted() && tb.IsCompleted(); }));
    EXPECT_EQ(server.Gets("/a/audio/song.mp3"), 1);
    EXPECT_EQ(a.success, 1);
    EXPECT_EQ(b.success, 1);
    ASSERT_TRUE(a.clip);
    EXPECT_EQ(a.clip, b.clip);
    EXPECT_EQ(SongClips::Instance()->GetClip("s1"), a.clip);
    // The download is kept exactly as served.
    EXPECT_EQ(engine::File::ReadAllBytes(info.CachePath), songtest::Wav(800, 1000));

    // From memory: no load at all.
    Calls c;
    auto tc = LoadClip(info, c);
    // Finished without pumping a frame, because the clip is handed over directly from memory.
    EXPECT_TRUE(tc.IsCompleted());
    EXPECT_EQ(c.clip, a.clip);

    // Released, it comes back from the file without a download and nothing is written.
    SongClips::Instance()->Release("s1");
    EXPECT_FALSE(SongClips::Instance()->HasClip("s1"));
    // Noted before the reload; an equal time afterwards shows that the file was read but not
    // rewritten.
    auto before = std::filesystem::last_write_time(info.CachePath);
    Calls d;
    auto td = LoadClip(info, d);
    ASSERT_TRUE(songtest::PumpUntil([&] { return td.IsCompleted(); }));
    EXPECT_EQ(d.success, 1);
    // `a` still holds the old clip, so its address cannot have been reused and a different pointer
    // means a newly decoded clip.
    EXPECT_NE(d.clip, a.clip);
    EXPECT_EQ(d.clip->samples(), 800);
    EXPECT_EQ(server.Gets("/a/audio/song.mp3"), 1);
    EXPECT_EQ(std::filesystem::last_write_time(info.CachePath), before);
}

TEST_F(CacheTest, AFailedDownloadFailsEveryWaiterOnceAndIsTriedAgain) {
    auto info = HttpClip("s1", "/a/audio/missing.mp3");
    Calls a, b;
    auto ta = LoadClip(info, a);
    auto tb = LoadClip(info, b);
    ASSERT_TRUE(songtest::PumpUntil([&] { return ta.IsCompleted() && tb.IsCompleted(); }));
    EXPECT_EQ(server.Gets("/a/audio/missing.mp3"), 1);
    // No success and exactly one failure for each caller, although both shared a single request.
    EXPECT_EQ((std::pair{a.success, a.fail}), (std::pair{0, 1}));
    EXPECT_EQ((std::pair{b.success, b.fail}), (std::pair{0, 1}));
    EXPECT_FALSE(SongClips::Instance()->HasClip("s1"));
    EXPECT_FALSE(SongClips::Instance()->IsLoading("s1"));
    // A file left behind by the failed download could be taken for a cached song next time.
    EXPECT_FALSE(std::filesystem::exists(info.CachePath));

    // The form without handlers, where the outcome is read from the task's result.
    auto result = SongClips::Instance()->LoadClipAsync(info);
    ASSERT_TRUE(songtest::PumpUntil([&] { return result.IsCompleted(); }));
    EXPECT_EQ(result.Result(), ResultState::Fail);
    // The failure was not remembered: the new request went to the server again.
    EXPECT_EQ(server.Gets("/a/audio/missing.mp3"), 2);
}

TEST_F(CacheTest, ABrokenCacheFileIsDeletedAndFetchedAgain) {
    auto info = HttpClip("s1", "/a/audio/song.mp3");
    // What an interrupted write of an older version could have left.
    std::filesystem::create_directories(std::filesystem::path(info.CachePath).parent_path());
    // Has the right first four bytes but ends after six, so the file exists and yet cannot be
    // decoded.
    engine::File::WriteAllBytes(info.CachePath, {'R', 'I', 'F', 'F', 1, 2});
    Calls a;
    engine::Log::Capture capture;
    auto ta = LoadClip(info, a);
    ASSERT_TRUE(songtest::PumpUntil([&] { return ta.IsCompleted(); }));
    EXPECT_EQ(a.success, 1);
    EXPECT_EQ(server.Gets("/a/audio/song.mp3"), 1);
    // The broken bytes were replaced by the full download, so the next load can use the file.
    EXPECT_EQ(engine::File::ReadAllBytes(info.CachePath), songtest::Wav(800, 1000));
    EXPECT_TRUE(capture.Contains("is unusable"));
}

TEST_F(CacheTest, SongsWhoseAddressesEndAlikeKeepTheirOwnFiles) {
    // Both addresses end in "/audio/song.mp3" and differ in the first folder. A cache name made
    // from the ending alone would let one song overwrite the other.
    auto quiet = HttpClip("s1", "/a/audio/song.mp3");
    auto loud = HttpClip("s2", "/b/audio/song.mp3");
    EXPECT_NE(quiet.CachePath, loud.CachePath);
    Calls a, b;
    auto ta = LoadClip(quiet, a);
    auto tb = LoadClip(loud, b);
    ASSERT_TRUE(songtest::PumpUntil([&] { return ta.IsCompleted() && tb.IsCompleted(); }));
    ASSERT_TRUE(a.clip && b.clip);
    EXPECT_EQ(a.clip->samples(), 800);
    // The two files differ in length, 800 against 1600 samples, so a mix-up would show in the clip
    // as well as in the file bytes.
    EXPECT_EQ(b.clip->samples(), 1600);
    EXPECT_EQ(engine::File::ReadAllBytes(quiet.CachePath), songtest::Wav(800, 1000));
    EXPECT_EQ(engine::File::ReadAllBytes(loud.CachePath), songtest::Wav(1600, 20000));
}

TEST_F(CacheTest, PackagedClipsAreGivenBackAndDownloadedOnesDropped) {
    auto packagedClip = songtest::Clip("packaged");
    packaged->clips["Assets/Music/packaged.mp3"] = packagedClip;
    // Deferred loads stay open until FinishAll(), so the second request surely arrives while the
    // first is still running.
    packaged->deferred = true;
    auto local = LocalClip("p1");
    ASSERT_EQ(local.AddressType, AddressType::Local);
    Calls a, b;
    auto ta = LoadClip(local, a);
    auto tb = LoadClip(local, b);
    packaged->FinishAll();
    songtest::Frames(2);
    ASSERT_TRUE(Done({ta, tb}));
    EXPECT_EQ(packaged->loads, 1);
    EXPECT_EQ(a.clip, packagedClip);
    EXPECT_EQ(b.clip, packagedClip);

    auto http = HttpClip("h1", "/a/audio/song.mp3");
    Calls c;
    auto tc = LoadClip(http, c);
    ASSERT_TRUE(songtest::PumpUntil([&] { return tc.IsCompleted(); }));
    // A weak reference watches the clip without keeping it alive.
    std::weak_ptr<engine::AudioClip> downloaded = c.clip;
    // The test's own references must go first; otherwise the downloaded clip could not expire on
    // release.
    a.clip.reset();
    b.clip.reset();
    c.clip.reset();

    SongClips::Instance()->Release("p1");
    EXPECT_EQ(packaged->releases, 1);
    EXPECT_FALSE(SongClips::Instance()->HasClip("p1"));
    // The two owners left are the local variable and the loader's map, so the cache kept no
    // reference of its own.
    EXPECT_EQ(packagedClip.use_count(), 2);  // still the loader's
    SongClips::Instance()->Release("h1");
    // A downloaded clip has no other owner, so releasing it from the cache destroys it.
    EXPECT_TRUE(downloaded.expired());
    EXPECT_FALSE(SongClips::Instance()->HasClip("h1"));
}

TEST_F(CacheTest, AFailedPackagedLoadIsAFailure) {
    auto local = LocalClip("p1");  // the loader has no such clip
    packaged->deferred = true;
    Calls a, b;
    auto ta = LoadClip(local, a);
    auto tb = LoadClip(local, b);
    packaged->FinishAll();
    songtest::Frames(2);
    ASSERT_TRUE(Done({ta, tb}));
    EXPECT_EQ((std::pair{a.success, a.fail}), (std::pair{0, 1}));
    EXPECT_EQ((std::pair{b.success, b.fail}), (std::pair{0, 1}));
    EXPECT_FALSE(SongClips::Instance()->HasClip("p1"));
    // A load that found nothing is still given back to the loader, once for both callers.
    EXPECT_EQ(packaged->releases, 1);

    packaged->clips["Assets/Music/packaged.mp3"] = songtest::Clip("packaged");
    packaged->deferred = false;
    Calls c;
    auto tc = LoadClip(local, c);
    songtest::Frames(2);
    EXPECT_EQ(c.success, 1);
    // The failed load counts as the first, so two means that the clip was asked for anew.
    EXPECT_EQ(packaged->loads, 2);
}

TEST_F(CacheTest, TheLevelSongIsTheOneInUse) {
    EXPECT_FALSE(SongClips::Instance()->IsUseForLevel("s1"));
    EXPECT_FALSE(SongClips::Instance()->IsUseForLevel(""));
    GameManager::Instance()->LevelMusicId = "s1";
    EXPECT_TRUE(SongClips::Instance()->IsUseForLevel("s1"));
    EXPECT_FALSE(SongClips::Instance()->IsUseForLevel("s2"));
    // The level id now equals the queried empty id, yet an empty id must not count as a song in
    // use.
    GameManager::Instance()->LevelMusicId.clear();
    EXPECT_FALSE(SongClips::Instance()->IsUseForLevel(""));
}

TEST_F(CacheTest, CoversLoadOncePerSceneAndComeBackFromTheirFiles) {
    auto http = Cover("c1", "https://cdn.test/covers/x.bmp");
    ASSERT_EQ(http.AddressType, AddressType::Http);
    // Changed after construction, so the cache path set by the constructor stays the same.
    http.HttpPath = server.Url("/covers/x.bmp");  // the loopback server speaks plain http
    std::vector<std::shared_ptr<engine::Texture2D>> got;
    auto ok = std::make_shared<TextureHandler>([&](std::shared_ptr<engine::Texture2D> t) { got.push_back(t); });
    auto t1 = CoverIcons::Instance()->LoadTextureTask(http, ok);
    auto t2 = CoverIcons::Instance()->LoadTextureTask(http, ok);
    ASSERT_TRUE(songtest::PumpUntil([&] { return Done({t1, t2}); }));
    ASSERT_EQ(got.size(), 2u);
    // Both callers get the same texture object, not two decoded copies.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(server.Gets("/covers/x.bmp"), 1);
    EXPECT_TRUE(engine::File::Exists(http.CachePath));

    // A packaged cover asked for twice while it loads: one load, the same texture, no error.
    auto art = std::make_shared<engine::Texture2D>(4, 4);
    packaged->textures["Assets/Covers/p.png"] = art;
    // Keeps the load open so that both requests overlap.
    packaged->deferred = true;
    auto local = Cover("c2", "Assets/Covers/p.png");
    auto t3 = CoverIcons::Instance()->LoadTextureTask(local, ok);
    auto t4 = CoverIcons::Instance()->LoadTextureTask(local, ok);
    packaged->FinishAll();
    songtest::Frames(2);
    ASSERT_TRUE(Done({t3, t4}));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2], art);
    EXPECT_EQ(got[3], art);
    std::weak_ptr<engine::Texture2D> downloaded = got[0];
    // Drops the test's references, leaving the cache as the possible owner to be checked after the
    // scene change.
    got.clear();

    // A new scene: the old cache is released with its scene and the next one reads the file.
    engine::SceneManager::ReplaceScene("Main");
    EXPECT_TRUE(downloaded.expired());
    // The packaged texture was given back to the loader along with the old cache, while `art`
    // keeps the object itself alive.
    EXPECT_EQ(packaged->releases, 1);
    EXPECT_FALSE(CoverIcons::HasInstance());
    auto t5 = CoverIcons::Instance()->LoadTextureTask(http, ok);
    ASSERT_TRUE(songtest::PumpUntil([&] { return t5.IsCompleted(); }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->width(), 2);
    // Still the one download from the first scene, so this texture came from the file.
    EXPECT_EQ(server.Gets("/covers/x.bmp"), 1);

    // A failed cover never arrives and is tried again next time.
    auto broken = Cover("c3", "https://cdn.test/covers/missing.bmp");
    broken.HttpPath = server.Url("/covers/missing.bmp");
    auto t6 = CoverIcons::Instance()->LoadTextureTask(broken, ok);
    ASSERT_TRUE(songtest::PumpUntil([&] { return t6.IsCompleted(); }));
    auto t7 = CoverIcons::Instance()->LoadTextureTask(broken, ok);
    ASSERT_TRUE(songtest::PumpUntil([&] { return t7.IsCompleted(); }));
    // The handler did not run for the two failed loads; the single entry is the cover loaded
    // before them.
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(server.Gets("/covers/missing.bmp"), 2);
}

TEST_F(CacheTest, LevelTextsLoadOnceAndAMissingAddressFailsTheTask) {
    MusicInfo m;
    m.musicId = "s1";
    // The stored address is not requested literally: the server sees "/levels/song_01.json" for
    // it.
    m.json_jzcc = "levels/song_01.bytes.txt";
    std::vector<std::string> texts;
    auto ok = std::make_shared<TextHandler>([&](std::string t) { texts.push_back(t); });
    auto t1 = MusicJsonLibrary::Instance()->LoadJsonAsync(m, ok);
    auto t2 = MusicJsonLibrary::Instance()->LoadJsonAsync(m, ok);
    ASSERT_TRUE(songtest::PumpUntil([&] { return Done({t1, t2}); }));
    // Each caller receives the text, though the server was asked once.
    EXPECT_EQ(texts, (std::vector<std::string>{"{\"level\":\"song_01.json\"}", "{\"level\":\"song_01.json\"}"}));
    EXPECT_EQ(server.Gets("/levels/song_01.json"), 1);
    EXPECT_EQ(MusicJsonLibrary::Instance()->GetJson("s1"), texts[0]);

    // With no level address set, the task ends in an error instead of an ordinary failure, so the
    // fail handler stays unused.
    MusicInfo none;
    none.musicId = "s2";
    int fails = 0;
    engine::Log::Capture capture;
    auto t3 = MusicJsonLibrary::Instance()->LoadJsonAsync(none, ok, std::make_shared<ActionHandler>([&] { ++fails; }));
    songtest::Frames(2);
    EXPECT_TRUE(t3.IsFaulted());
    EXPECT_EQ(fails, 0);
    // The loading mark must be removed on this error path too.
    EXPECT_FALSE(MusicJsonLibrary::Instance()->IsLoading("s2"));
    // Asking for a text that was not loaded throws instead of returning an empty string.
    EXPECT_THROW((void)MusicJsonLibrary::Instance()->GetJson("s2"), std::out_of_range);
}

} // namespace
