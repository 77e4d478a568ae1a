/*
 * Checks how the raw strings of a song record turn into typed values: unlock type and cost, audio
 * and cover sources, level URLs and cache file names. The records are built straight from a
 * MusicInfo, so nothing is downloaded. The design tables must still be built first, because they
 * name the packaged songs and the folder of the level files. Cache paths are compared against the
 * data folder that the base fixture supplies.
 */
#include "songs/MusicCenter.h"
#include "songs/MusicInfo.h"
#include "tests/songs/SongsFixture.h"

#include "engine/core/Application.h"

#include <set>

using namespace game;

namespace {

class SongRecordsTest : public songtest::SongsTest {
protected:
    void SetUp() override {
        SongsTest::SetUp();
        // The level URLs expected below consist of this base and the folder "/levels".
        songtest::BuildTables("http://content.test");
    }
    std::string Data() const { return engine::Application::persistentDataPath(); }
};

TEST_F(SongRecordsTest, UnlockTypeIsExactAndCostIsParsedOnRead) {
    // The match is case-sensitive, so "Coin" is not a coin song. Unknown and empty texts fall back
    // to None instead of throwing, and "video" maps to Ad.
    struct Case { const char* text; MusicUnlockType type; } cases[] = {
        {"coin", MusicUnlockType::Coin}, {"Coin", MusicUnlockType::None}, {"video", MusicUnlockType::Ad},
        {"", MusicUnlockType::None},     {"free", MusicUnlockType::None},
    };
    for (const auto& c : cases) {
        MusicInfo m;
        m.unlockType = c.text;
        EXPECT_EQ(m.UnlockType(), c.type) << c.text;
    }
    MusicInfo m;
    // Blanks around the number are accepted; a trailing letter or an empty text throws. The error
    // comes when the cost is read, so a record with a bad cost can exist until then.
    m.unlockCost = " 250 ";
    EXPECT_EQ(m.UnlockCost(), 250);
    m.unlockCost = "12x";
    EXPECT_THROW((void)m.UnlockCost(), std::invalid_argument);
    m.unlockCost = "";
    EXPECT_THROW((void)m.UnlockCost(), std::invalid_argument);
}

TEST_F(SongRecordsTest, AudioSourceIsPackagedWhenTheFileNameIsAPackagedSong) {
    MusicInfo m;
    m.musicId = "s1";
    m.ex_listen = "1500";
    // Only the last part of the URL is compared with the packaged names; host and folder do not
    // matter.
    m.musicFile = "https://cdn.test/x/packaged.mp3";
    MusicClipInfo local(m);
    EXPECT_EQ(local.AddressType, AddressType::Local);
    EXPECT_EQ(local.AddressablePath, "Assets/Music/packaged.mp3");
    // 1500 ms become 1.5 s.
    EXPECT_FLOAT_EQ(local.ListenTimeOffset, 1.5f);
    EXPECT_EQ(local.MusicId, "s1");

    m.musicFile = "https://cdn.test/x/song.mp3";
    MusicClipInfo http(m);
    EXPECT_EQ(http.AddressType, AddressType::Http);
    EXPECT_EQ(http.HttpPath, m.musicFile);
    // rfind with position 0 tests for a prefix. What follows "song-" is left open, as it only has
    // to keep names apart.
    EXPECT_EQ(http.CachePath.rfind(Data() + "/_music/song-", 0), 0u) << http.CachePath;
    EXPECT_EQ(http.CachePath.substr(http.CachePath.size() - 4), ".mp3");

    m.ex_listen = "soon";
    // A bad listen time throws from the constructor, so no clip record comes into being, unlike a
    // bad unlock cost.
    EXPECT_THROW(MusicClipInfo{m}, std::invalid_argument);
}

TEST_F(SongRecordsTest, OnlyHttpsCoversAreDownloaded) {
    MusicInfo m;
    m.musicId = "s1";
    m.coverFile = "https://cdn.test/c/cover.png";
    CoverInfo https(m);
    EXPECT_EQ(https.AddressType, AddressType::Http);
    EXPECT_EQ(https.HttpPath, m.coverFile);
    EXPECT_EQ(https.CachePath.rfind(Data() + "/_cachecover/cover-", 0), 0u) << https.CachePath;
    EXPECT_EQ(https.MusicId(), "s1");

    // Without https the text is taken as a packaged address as it stands, and no cache path is
    // made.
    m.coverFile = "http://cdn.test/c/cover.png";
    CoverInfo plain(m);
    EXPECT_EQ(plain.AddressType, AddressType::Local);
    EXPECT_EQ(plain.AddressablePath, m.coverFile);
    EXPECT_TRUE(plain.CachePath.empty());
}

TEST_F(SongRecordsTest, LevelAddressUsesTheBaseNameOfTheLevelPath) {
    // The folder is dropped and the name is cut at its first dot, so "levels/song_01.bytes.txt"
    // gives "song_01". An empty path still yields a URL, ".json", and counts as valid; only an
    // absent path yields none.
    struct Case { std::optional<std::string> path; std::optional<std::string> url; bool valid; } cases[] = {
        {"levels/song_01.bytes.txt", "http://content.test/levels/song_01.json", true},
        {"song_02", "http://content.test/levels/song_02.json", true},
        {"", "http://content.test/levels/.json", true},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        MusicInfo m;
        m.json_jzcc = c.path;
        EXPECT_EQ(MusicInfoExtension::GetMusicJsonUrl(m), c.url) << c.path.value_or("<absent>");
        EXPECT_EQ(MusicInfoExtension::MusicJsonUrlIsValid(m), c.valid);
    }
}

TEST_F(SongRecordsTest, CacheFileNamesStayInTheirFolderAndNeverCollide) {
    // Mixes equal file names from two hosts, URLs without a file name, dot segments, backslashes,
    // characters that file systems reserve, control bytes and the empty string.
    const char* urls[] = {
        "https://a.test/x/song.mp3", "https://b.test/y/song.mp3", "https://a.test/x/", "https://a.test/..",
        "https://a.test/.", "https://a.test/x/..\\..\\evil.mp3", "https://a.test/x/a:b?c=1", "", "song.mp3",
        "https://a.test/x/%2e%2e", "https://a.test/x/\x01\x7f.mp3",
    };
    std::set<std::string> names;
    for (const char* url : urls) {
        std::string name = CacheFileName(url);
        SCOPED_TRACE(url);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("/\\:?\x01\x7f"), std::string::npos) << name;
        // A leading dot would hide the file or name a folder.
        EXPECT_NE(name.front(), '.');
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        // insert reports false on a repeat, so two URLs sharing one cache file would fail here.
        EXPECT_TRUE(names.insert(name).second) << "shared name " << name;
        // The name must not change between calls, or a cached file would not be found again.
        EXPECT_EQ(CacheFileName(url), name);  // stable
    }
    EXPECT_EQ(CacheFileName("https://a.test/x/song.mp3").substr(0, 5), "song-");
}

} // namespace
