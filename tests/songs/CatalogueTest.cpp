/*
 * Drives the song catalogue against a loopback content server, then checks how the next song is
 * picked. The catalogue tests place a JSON list on the server, run Initialize until its task
 * completes, and read the outcome from the MusicCenter singleton. The server must exist before the
 * design tables are built, since the tables carry its address. The selector tests use no server:
 * they fill a NextSongSelector by hand and swap its static FinishTimeOf hook, so a set of ids
 * decides which songs count as won.
 */
#include "songs/BgmMusicPlayer.h"
#include "songs/MusicCenter.h"
#include "songs/NextSongSelector.h"
#include "tests/songs/SongsFixture.h"
#include "data/save/SaveData.h"
#include "data/save/SaveDataTool.h"
#include "data/tables/TableTool.h"
#include "tests/data/tables/TableFixture.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <set>

using namespace game;
using songtest::SongSpec;

namespace {

MusicInfo Song(const std::string& id) {
    MusicInfo m;
    m.musicId = id;
    return m;
}

class CatalogueTest : public songtest::SongsTest {
protected:
    void SetUp() override {
        // The base set-up resets the player loop first; the tables then point at this test's own
        // server.
        SongsTest::SetUp();
        songtest::BuildTables(server.Base());
    }
    // Runs Initialize to its end; returns "success", "fail:<code>" or "none".
    std::string Initialize() {
        // Keeps this value when neither result callback runs, which is how a call after a finished
        // load reports itself.
        std::string outcome = "none";
        int afters = 0;
        auto task = MusicCenter::Instance()->Initialize([&] { outcome = "success"; },
                                                        [&](int code) { outcome = "fail:" + std::to_string(code); },
                                                        [&] { ++afters; });
        // The callbacks capture locals by reference, so the task has to complete before this
        // function returns.
        EXPECT_TRUE(songtest::PumpUntil([&] { return task.IsCompleted(); }));
        // The closing callback is expected once on every path: success, failure, and the repeated
        // call that does nothing else.
        EXPECT_EQ(afters, 1);
        return outcome;
    }
    std::string Audio(const std::string& name) { return server.Url("/a/audio/" + name); }
    songtest::ContentServer server;
};

TEST_F(CatalogueTest, VisibleSongsKeepServerOrderAndAreIndexedById) {
    // The values "1", "0" and "x" each hide a song, so a "0" does not mean visible. A missing
    // ex_show (v1, v3) or one of blanks (v2) leaves the song visible.
    server.SetList(songtest::SongList({
        SongSpec("h1", Audio("h1.mp3")).Show("1"),
        SongSpec("h2", Audio("h2.mp3")).Show("0"),
        SongSpec("v1", Audio("v1.mp3")),
        SongSpec("v2", Audio("v2.mp3")).Show("   "),
        SongSpec("h3", Audio("h3.mp3")).Show("x"),
        SongSpec("v3", Audio("packaged.mp3")).Cover("https://cdn.test/c/v3.png"),
    }));
    ASSERT_EQ(Initialize(), "success");
    auto center = MusicCenter::Instance();
    ASSERT_TRUE(center->MusicInfos);
    // MusicInfos keeps the whole list, hidden songs included: 6 records against the 3 in
    // ValidMusic.
    EXPECT_EQ(center->MusicInfos->size(), 6u);
    std::vector<std::string> ids;
    for (const auto& m : center->ValidMusic) ids.push_back(m.musicId);
    EXPECT_EQ(ids, (std::vector<std::string>{"v1", "v2", "v3"}));
    for (const auto& id : ids) {
        EXPECT_EQ(center->GetMusicInfo(id).musicId, id);
        EXPECT_EQ(center->GetCoverInfo(id).MusicId(), id);
        EXPECT_EQ(center->GetMusicClipInfo(id).MusicId, id);
        EXPECT_TRUE(center->HasClipInfo(id));
    }
    // The audio URL points at the server, but its file name matches the packaged song in the
    // tables, so the clip is Local. The cover is judged separately and stays Http.
    EXPECT_EQ(center->GetMusicClipInfo("v3").AddressType, AddressType::Local);
    EXPECT_EQ(center->GetCoverInfo("v3").AddressType, AddressType::Http);
    // A hidden song is not indexed, so looking it up throws just as an unknown id does.
    EXPECT_FALSE(center->HasMusicInfo("h1"));
    EXPECT_THROW((void)center->GetMusicInfo("h1"), std::out_of_range);
    EXPECT_THROW((void)center->GetCoverInfo("nope"), std::out_of_range);
    ASSERT_TRUE(center->MusicPlayer);
    ASSERT_TRUE(center->NextSongSelector);
    EXPECT_EQ(center->NextSongSelector->Songs, ids);
    EXPECT_EQ(center->MusicPlayer->GetPlayingState("v1"), MusicPlayingState::Stop);

    // Done once: a second call downloads nothing and calls neither callback.
    EXPECT_EQ(Initialize(), "none");
    // Still 1 after two Initialize calls.
    EXPECT_EQ(server.Gets("/songs/songlist.json"), 1);
}

TEST_F(CatalogueTest, AFailedOrUnusableListLeavesTheCatalogueAndARetryWorks) {
    // An error status gives code 3 even though the body "[]" is a valid list. With status 200,
    // code 4 covers broken JSON, an object in place of the array, and a musicId that is a number.
    struct Case { std::string body; int status; std::string outcome; } cases[] = {
        {"[]", 404, "fail:3"},
        {"[]", 500, "fail:3"},
        {"{not json", 200, "fail:4"},
        {"{\"musicId\":\"a\"}", 200, "fail:4"},
        {"[{\"musicId\":7}]", 200, "fail:4"},
    };
    // The cases share one MusicCenter. Each failure must leave it unloaded, or the next Initialize
    // would report "none" instead of its own code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.SetList(c.body, c.status);
        engine::Log::Capture capture;
        EXPECT_EQ(Initialize(), c.outcome);
        EXPECT_FALSE(MusicCenter::Instance()->MusicInfos);
        EXPECT_TRUE(MusicCenter::Instance()->ValidMusic.empty());
    }
    server.SetList(songtest::SongList({SongSpec("s1", Audio("s1.mp3"))}));
    EXPECT_EQ(Initialize(), "success");
    EXPECT_TRUE(MusicCenter::Instance()->HasMusicInfo("s1"));
}

TEST_F(CatalogueTest, UnusableSongsAreLeftOutWithALogLine) {
    // Of eight records two stay. Five are logged: the empty id, the second "ok", the listen time
    // "later", the empty file and the price "ten". The song "hidden-bad" is passed over for being
    // hidden before its bad listen time matters, so it gives no line: 8 - 2 - 1 = 5.
    server.SetList(songtest::SongList({
        SongSpec("ok", Audio("ok.mp3")),
        SongSpec("", Audio("noid.mp3")),
        SongSpec("ok", Audio("dup.mp3")),
        SongSpec("listen", Audio("l.mp3")).Listen("later"),
        SongSpec("nofile", Audio("")),
        SongSpec("price", Audio("p.mp3")).Unlock("coin", "ten"),
        SongSpec("hidden-bad", "").Show("1").Listen("x"),
        SongSpec("coin", Audio("c.mp3")).Unlock("coin", "120"),
    }));
    engine::Log::Capture capture;
    ASSERT_EQ(Initialize(), "success");
    auto center = MusicCenter::Instance();
    std::vector<std::string> ids;
    for (const auto& m : center->ValidMusic) ids.push_back(m.musicId);
    EXPECT_EQ(ids, (std::vector<std::string>{"ok", "coin"}));
    // On a duplicate id the first record wins.
    EXPECT_EQ(center->GetMusicClipInfo("ok").HttpPath, Audio("ok.mp3"));
    EXPECT_EQ(center->MusicInfos->size(), 8u);
    std::size_t leftOut = 0;
    for (const auto& line : capture.Lines())
        if (line.find("is left out") != std::string::npos) ++leftOut;
    EXPECT_EQ(leftOut, 5u);
}

TEST_F(CatalogueTest, NoServerIsAConnectionError) {
    // Replaces the server address from SetUp with a port where no listener is expected, so the
    // connection itself fails and gives code 2 rather than the status code 3.
    songtest::BuildTables("http://127.0.0.1:1");
    EXPECT_EQ(Initialize(), "fail:2");
}

class NextSongTest : public songtest::SongsTest {
protected:
    // Feeds the songs through the same call that reports a built catalogue; the order of ids is
    // the order of the walk. The member holds the component behind the returned reference, and a
    // second call replaces it.
    NextSongSelector& Selector(std::vector<std::string> ids) {
        auto go = engine::GameObject::Create("selector");
        selector = go->AddComponent<NextSongSelector>();
        std::vector<MusicInfo> songs;
        for (auto& id : ids) songs.push_back(Song(id));
        selector->OnBuildBindSuccess(songs);
        return *selector;
    }
    void Won(std::set<std::string> ids) {
        // A finish time other than 0 means won. The ids are captured by value because the hook is
        // called after Won has returned.
        NextSongSelector::FinishTimeOf = [ids](const std::string& id) -> int64_t { return ids.count(id) ? 1700000000 : 0; };
    }
    engine::Ref<NextSongSelector> selector;
};

TEST_F(NextSongTest, TheWalkStartsAfterTheSongAndWrapsAround) {
    auto& s = Selector({"a", "b", "c", "d"});
    // The walk takes the songs after the given one in list order, wraps, and reaches the given
    // song last. With c won and b given it passes c and returns d. An empty or unknown id starts
    // at the front, so with a won the answer is b.
    struct Case { std::set<std::string> won; std::string from; std::string next; } cases[] = {
        {{}, "b", "c"},
        {{}, "d", "a"},                      // the last song looks at the first one first
        {{"c"}, "b", "d"},
        {{"a", "c", "d"}, "b", "b"},         // every other song won: the song itself
        {{"a"}, "", "b"},                    // no song: the first never-won one
        {{"a"}, "unknown", "b"},
        {{"b", "c", "d"}, "a", "a"},
    };
    for (const auto& c : cases) {
        Won(c.won);
        EXPECT_EQ(s.GetNextSong(c.from), c.next) << c.from;
    }
}

TEST_F(NextSongTest, AllWonGivesARandomSongAndAnEmptyCatalogueGivesNone) {
    auto& s = Selector({"a", "b", "c"});
    Won({"a", "b", "c"});
    std::set<std::string> seen;
    // The fixed seed makes the 60 draws repeatable. The given song "a" may be drawn too, unlike in
    // the walk, where it comes last.
    engine::Random::InitState(7);
    for (int i = 0; i < 60; ++i) seen.insert(s.GetNextSong("a"));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

    auto& empty = Selector({});
    EXPECT_EQ(empty.GetNextSong("a"), "");
    EXPECT_EQ(empty.GetNextSong(), "");
}

TEST_F(NextSongTest, ByDefaultTheSaveTellsWhichSongsWereWon) {
    TableTool::BuildFromText(tabletest::Dump(tabletest::SmallTables()));
    SaveDataTool::DataSetNull();
    SaveDataTool::Build();
    SaveData::UpdateMusicData({Song("a"), Song("b"), Song("c")});
    // Only b is settled as won, so the walk from a passes b and gives c, and the walk without a
    // song gives a.
    SaveData::SettleWinMusicData("b", 10, 0.5f, false);
    // The base set-up cleared the hook, so the save-backed one has to be put in explicitly.
    NextSongSelector::FinishTimeOf = NextSongSelector::SavedFinishTime;
    auto& s = Selector({"a", "b", "c"});
    EXPECT_EQ(s.GetNextSong("a"), "c");
    EXPECT_EQ(s.GetNextSong(), "a");
    // Save and tables are static state and would carry over into the next test.
    SaveDataTool::DataSetNull();
    TableTool::ResetForTests();
}

TEST_F(NextSongTest, IndexAndShuffleHelpers) {
    // The index wraps like a true modulo: -1 over 5 gives 4, where the C++ % operator gives -1. 7
    // gives 2 and -10 gives 0.
    EXPECT_EQ(NextSongSelector::CalculateIndex(-1, 5), 4);
    EXPECT_EQ(NextSongSelector::CalculateIndex(7, 5), 2);
    EXPECT_EQ(NextSongSelector::CalculateIndex(-10, 5), 0);
    std::vector<MusicInfo> songs;
    for (const char* id : {"a", "b", "c", "d", "e"}) songs.push_back(Song(id));
    auto shuffled = NextSongSelector::RandomSongList(songs);
    // A multiset shows a lost or doubled song while ignoring order, which a shuffle may leave in
    // any arrangement.
    std::multiset<std::string> ids;
    for (auto& m : shuffled) ids.insert(m.musicId);
    EXPECT_EQ(ids, (std::multiset<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(NextSongSelector::RandomSongList({}).empty());
}

} // namespace
