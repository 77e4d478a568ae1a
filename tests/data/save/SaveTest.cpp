/*
 * Runs the save system against real files in a temporary directory, with a fixed clock, time zone
 * and small tables. The tests follow a record from its first creation through loading, upgrade,
 * refusal and replacement of damaged files, then check the operations on coins, bikes, awards,
 * songs and login days. The record is built or loaded on the first use of SaveDataTool::Data() or
 * Build(), so a test prepares its files before that call and uses DataSetNull() to force another
 * load. The instance, events, clock and tables are reached through static functions, so the
 * fixture resets them around each test.
 */
#include "data/save/CustomUtlis.h"
#include "data/save/DatFileTools.h"
#include "data/save/SaveData.h"
#include "data/tables/TableTool.h"
#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "tests/data/tables/TableFixture.h"
#include "tests/engine/serialization/SaveSample.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

namespace {

using namespace game;
namespace fs = std::filesystem;

// 2024-06-10 02:30 UTC, that is 10:30 on 2024-06-10 in the test's time zone (UTC+8).
const engine::DateTime kNow(2024, 6, 10, 2, 30, 0, engine::DateTimeKind::Utc);
constexpr int64_t kNowSeconds = 1717986600;
// 10 h 30 min, or 37800 seconds, before kNowSeconds.
constexpr int64_t kLocalMidnight = 1717948800; // 2024-06-10 00:00 at UTC+8

// Fixture that pins everything the save code reads from its surroundings. writes_ counts the
// reports of BeforeSaveEvent, which lets tests tell whether an operation saved and how often.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        // POSIX counts the offset west of Greenwich, so "XST-8" means UTC+8. tzset makes the C
        // library take over the new value.
        setenv("TZ", "XST-8", 1);
        tzset();
        now_ = kNow;
        // The clock reads now_ at each call, so a test moves time by assigning now_. The lambda
        // captures the fixture, which is why TearDown must install another clock.
        SaveDataConfig::Clock() = [this] { return now_; };
        TableTool::BuildFromText(tabletest::Dump(tabletest::SmallTables()));
        // Dropping the instance comes after the clock and tables are set, because the next access
        // builds a record from them.
        SaveDataTool::DataSetNull();
        writes_ = 0;
        token_ = SaveDataTool::BeforeSaveEvent().Add([this] { ++writes_; });
    }
    void TearDown() override {
        SaveDataTool::BeforeSaveEvent().Remove(token_);
        // Tests add listeners that capture their own locals by reference and often don't remove
        // them. Clearing the events here keeps a later test from calling into a dead stack frame.
        for (auto* e : {&SaveData::OnCoinValueChanged(), &SaveData::OnExpChanged(), &SaveData::OnDriveMotoChanged(),
                        &SaveData::OnCareerAwardStateChanged(), &SaveData::OnLoginDayChanged()})
            e->Clear();
        SaveDataTool::DataSetNull();
        SaveDataConfig::Clock() = [] { return engine::DateTime::UtcNow(); };
        TableTool::ResetForTests();
        if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    std::string SavePath() const { return SaveDataConfig::SaveDataFilePath(); }
    std::string VersionPath() const { return SaveDataConfig::VersionFilePath(); }

    // Constructed before SetUp and destroyed after TearDown, so the directory exists during both.
    rrtest::TempDataDir dir_;
    engine::Log::Capture log_;
    engine::DateTime now_;
    int writes_ = 0;
    engine::Event<>::Token token_ = 0;
    std::optional<std::string> oldTz_;
};

MusicData Song(std::string id, bool unlock, int32_t score, bool like, float ratio, int32_t finish) {
    MusicData m;
    m.MusicId = std::move(id);
    m.IsUnlock = unlock;
    m.Score = score;
    m.IsLike = like;
    m.TpRatio = ratio;
    m.FinishTime = finish;
    return m;
}

// A record whose coins, experience and current bike all differ from a new save's, so a test can
// tell loaded from created. Keys go in descending order (b before a, 2 before 1), which would
// expose a container that sorts them.
SaveDataV10 SampleRecord() {
    SaveDataV10 s;
    s.Coin = 77;
    s.DriveMotoId = 1;
    s.Exp = 150;
    s.LastLoginDayStamp = kLocalMidnight - 86400;
    s.MusicData.Set("b-song", Song("b-song", true, 900, true, 0.75f, 3));
    s.MusicData.Set("a-song", Song("a-song", false, 0, false, 0.0f, 0));
    s.MotoData.Set(2, MotoData{2, true});
    s.MotoData.Set(1, MotoData{1, true});
    s.AwardData.Set(3, LvAwardData{3, false});
    s.AwardData.Set(2, LvAwardData{2, true});
    return s;
}

TEST_F(SaveTest, FirstStartCreatesBothFilesWithDefaults) {
    const SaveDataV10& d = SaveDataTool::Data();
    EXPECT_EQ(d.Coin, 0);
    EXPECT_EQ(d.Exp, 0);
    EXPECT_EQ(d.DriveMotoId, 2);
    EXPECT_TRUE(d.MusicData.empty());
    ASSERT_EQ(d.MotoData.size(), 2u);
    EXPECT_EQ(d.MotoData.begin()->second, (MotoData{1, false})); // table order
    EXPECT_EQ(d.MotoData.at(2), (MotoData{2, true}));
    ASSERT_EQ(d.AwardData.size(), 2u);
    EXPECT_EQ(d.AwardData.at(2), (LvAwardData{2, false}));
    // The login stamp is the start of the local day, whereas the version file below holds the
    // exact second of creation.
    EXPECT_EQ(d.LastLoginDayStamp, kLocalMidnight);
    EXPECT_EQ(engine::File::ReadAllText(VersionPath()), "{\"Version\":10,\"BuildTimeStamp\":" + std::to_string(kNowSeconds) + "}");
    // Reads the file back and compares it with the record in memory, so what was written is
    // checked and not just that something was.
    EXPECT_EQ(DatFileTools::ToSaveDataV10(DatFileTools::Bytes2Object(DatFileTools::ReadFormDat(SavePath()))), d);
    EXPECT_TRUE(log_.Contains("【存档】   新建存档    version:    Version10  ..."));
    EXPECT_TRUE(log_.Contains("【存档】   新建存档    version:    Version10  完成！"));
}

TEST_F(SaveTest, OnlyOneFilePresentIsAFirstStart) {
    // One pass leaves only a save file, the other only a version file, each with text that neither
    // reader could parse. Creation has to overwrite it instead of treating it as damaged data.
    for (bool keepSave : {true, false}) {
        SaveDataTool::DataSetNull();
        engine::File::WriteAllText(keepSave ? SavePath() : VersionPath(), "left over");
        // In the second pass this removes the save file that the first pass created.
        engine::File::Delete(keepSave ? VersionPath() : SavePath());
        EXPECT_EQ(SaveDataTool::Data().DriveMotoId, 2);
        EXPECT_TRUE(SaveDataTool::HasData());
        EXPECT_NO_THROW(DatFileTools::Bytes2Object(DatFileTools::ReadFormDat(SavePath())));
    }
}

TEST_F(SaveTest, NewerVersionIsRefused) {
    // The save itself is readable, so the version number alone causes the refusal.
    DatFileTools::SaveToDat(SavePath(), DatFileTools::Object2Bytes(SampleRecord()));
    engine::File::WriteAllText(VersionPath(), "{\"Version\":11,\"BuildTimeStamp\":1}");
    try {
        SaveDataTool::Data();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "存档   targetVersion:  Version10 < curVersion:   Version11 无法进行存档降级！");
    }
    EXPECT_FALSE(SaveDataTool::HasInstance());
    // Version 11 is printed with its name, 12 as a bare number.
    engine::File::WriteAllText(VersionPath(), "{\"Version\":12,\"BuildTimeStamp\":1}");
    // The inner handler checks the message and rethrows, so that EXPECT_THROW can still check the
    // type.
    EXPECT_THROW(
        {
            try { SaveDataTool::Data(); } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("curVersion:   12 "), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(SaveTest, CurrentVersionIsUsedAsReadWithoutWriting) {
    auto bytes = DatFileTools::Object2Bytes(SampleRecord());
    // The 3000 zero bytes are ignored by the reader, and they would vanish if loading rewrote the
    // file, so the byte comparison below would notice it.
    bytes.resize(bytes.size() + 3000, 0);
    DatFileTools::SaveToDat(SavePath(), bytes);
    engine::File::WriteAllText(VersionPath(), "{\"Version\":10,\"BuildTimeStamp\":123}");
    EXPECT_EQ(SaveDataTool::Data(), SampleRecord());
    EXPECT_EQ(engine::File::ReadAllBytes(SavePath()), bytes);
    EXPECT_EQ(engine::File::ReadAllText(VersionPath()), "{\"Version\":10,\"BuildTimeStamp\":123}");
    EXPECT_EQ(writes_, 0);
    // Save rewrites the save file only.
    SaveData::ModifyCoin(5, true);
    // The sample's 77 coins plus 5.
    EXPECT_EQ(DatFileTools::ToSaveDataV10(DatFileTools::Bytes2Object(engine::File::ReadAllBytes(SavePath()))).Coin, 82);
    EXPECT_EQ(engine::File::ReadAllText(VersionPath()), "{\"Version\":10,\"BuildTimeStamp\":123}");
}

TEST_F(SaveTest, OlderVersionIsUpgradedToANewSave) {
    DatFileTools::SaveToDat(SavePath(), DatFileTools::Object2Bytes(SampleRecord()));
    engine::File::WriteAllText(VersionPath(), "{\"Version\":5,\"BuildTimeStamp\":123}");
    const SaveDataV10& d = SaveDataTool::Data();
    // The sample's 77 coins and its songs don't survive: the upgrade from version 5 ends in a
    // default record, and both files are written anew.
    EXPECT_EQ(d.Coin, 0);
    EXPECT_EQ(d.DriveMotoId, 2);
    EXPECT_TRUE(d.MusicData.empty());
    EXPECT_TRUE(log_.Contains("【存档】 当前版本：5   目标版本：Version10"));
    EXPECT_TRUE(log_.Contains("【存档】 更新---> 版本：Version10"));
    EXPECT_TRUE(log_.Contains("【存档】 更新--->版本： Version10 完成！"));
    EXPECT_EQ(engine::File::ReadAllText(VersionPath()), "{\"Version\":10,\"BuildTimeStamp\":" + std::to_string(kNowSeconds) + "}");
    EXPECT_EQ(DatFileTools::ToSaveDataV10(DatFileTools::Bytes2Object(engine::File::ReadAllBytes(SavePath()))), d);
}

// For each kind of damage the original bytes must end up in the .bad file and a working default
// save must take their place.
TEST_F(SaveTest, UnreadableSaveIsMovedAsideAndReplaced) {
    auto good = DatFileTools::Object2Bytes(SampleRecord());
    engine::nrbf::Graph other;
    // A well-formed graph with the wrong class at its root: it can be parsed, but isn't a save
    // record.
    auto& moto = other.NewClass("MotoData", SaveDataConfig::LIBRARY_NAME);
    moto.Add("MotoId", int32_t{1}).Add("IsUnlock", true);
    other.root = &moto;
    struct Case {
        const char* name;
        std::vector<uint8_t> save;
        std::string version;
    };
    // In the "version not json" case the save bytes are good, yet they are moved aside too, since
    // their version can't be read. The last case pairs an older version with damage, so the
    // upgrade path has to cope with it as well.
    const Case cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 300), "{\"Version\":10,\"BuildTimeStamp\":1}"},
        {"empty", {}, "{\"Version\":10,\"BuildTimeStamp\":1}"},
        {"other root", engine::nrbf::Write(other), "{\"Version\":10,\"BuildTimeStamp\":1}"},
        {"version not json", good, "{\"Version\":1"},
        {"old version, damaged", {0, 1, 2}, "{\"Version\":9,\"BuildTimeStamp\":1}"},
    };
    for (const auto& c : cases) {
        SaveDataTool::DataSetNull();
        // Cleared for each case, so that the message found below belongs to this one.
        log_.Clear();
        DatFileTools::SaveToDat(SavePath(), c.save);
        engine::File::WriteAllText(VersionPath(), c.version);
        EXPECT_EQ(SaveDataTool::Data().DriveMotoId, 2) << c.name;
        EXPECT_EQ(SaveDataTool::Data().Coin, 0) << c.name;
        EXPECT_EQ(engine::File::ReadAllBytes(SavePath() + ".bad"), c.save) << c.name;
        EXPECT_TRUE(log_.Contains("moved to SAVE_DATA.DAT.bad")) << c.name;
        EXPECT_TRUE(SaveDataTool::HasData()) << c.name;
        SaveDataTool::DataSetNull();
        EXPECT_EQ(SaveDataTool::Data().DriveMotoId, 2) << c.name; // the new save reads back
    }
}

TEST_F(SaveTest, RoundTripKeepsOrderAndIgnoresZeroTail) {
    auto bytes = DatFileTools::Object2Bytes(SampleRecord());
    EXPECT_GE(bytes.size(), 256u);
    // n & (n - 1) is zero for powers of two, for example 8192 & 8191. It is also zero for 0, which
    // the check above rules out.
    EXPECT_EQ(bytes.size() & (bytes.size() - 1), 0u);
    for (size_t tail : {0u, 1u, 5000u}) {
        auto padded = bytes;
        padded.resize(bytes.size() + tail, 0);
        SaveDataV10 back = DatFileTools::ToSaveDataV10(DatFileTools::Bytes2Object(padded));
        EXPECT_EQ(back, SampleRecord());
        // Insertion order is kept; sorted keys would put "a-song" first.
        EXPECT_EQ(back.MusicData.begin()->first, "b-song");
    }
    try {
        DatFileTools::ReadFormDat(SavePath() + ".missing");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "不存在路径：" + SavePath() + ".missing!");
    }
    DatFileTools::SaveToDat(SavePath(), bytes);
    // The second write is much shorter than the first, so any bytes left over from the longer file
    // would show up in the final comparison.
    DatFileTools::SaveToDat(SavePath(), {1, 2, 3});
    size_t files = 0;
    // is_regular_file() gives a bool, which adds 0 or 1.
    for (const auto& entry : fs::directory_iterator(dir_.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u); // the write went through a temporary file that is gone
    EXPECT_EQ(engine::File::ReadAllBytes(SavePath()), (std::vector<uint8_t>{1, 2, 3}));
}

// The engine's interop test checks these very bytes against the BinaryFormatter of Mono.
TEST_F(SaveTest, SaveBytesAreTheOnesCheckedAgainstTheBinaryFormatter) {
    // The library name is part of the written bytes, so a different name would break the
    // comparison below.
    EXPECT_STREQ(SaveDataConfig::LIBRARY_NAME, rrtest::kSaveLibrary);
    rrtest::SampleSave sample = rrtest::PeerSample();
    SaveDataV10 s;
    s.Coin = sample.coin;
    s.DriveMotoId = sample.driveMotoId;
    s.Exp = sample.exp;
    s.LastLoginDayStamp = sample.lastLogin;
    for (const auto& m : sample.music) s.MusicData.Set(m.id, Song(m.id, m.unlock, m.score, m.like, m.ratio, m.finish));
    for (const auto& [id, u] : sample.moto) s.MotoData.Set(id, MotoData{id, u});
    for (const auto& [id, r] : sample.award) s.AwardData.Set(id, LvAwardData{id, r});
    auto expected = engine::nrbf::Write(rrtest::BuildSaveGraph(sample));
    auto bytes = DatFileTools::Object2Bytes(s);
    // An ASSERT, because the next check forms an iterator expected.size() bytes into the buffer
    // and must not run past its end.
    ASSERT_GE(bytes.size(), expected.size());
    // Only the leading part is compared: Object2Bytes returns a larger buffer than the graph
    // needs.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(bytes.size(), 8192u); // the buffer capacity the BinaryFormatter's stream leaves
}

TEST_F(SaveTest, CoinAndExpClampWithoutWrapping) {
    struct Case { int32_t start, delta, expected; bool event; };
    // The event fires only when the stored value changes. 200 - 500 stops at 0 and fires;
    // 2147483647 + 1 stays where it is and doesn't; 2147483000 + 1000 would exceed the int32 range
    // and stops at 2147483647. The last delta is written as a subtraction because 2147483648
    // doesn't fit an int literal.
    const Case cases[] = {{200, -500, 0, true}, {200, 0, 200, false}, {2147483647, 1, 2147483647, false},
                          {2147483000, 1000, 2147483647, true}, {5, -2147483647 - 1, 0, true}};
    for (const auto& c : cases) {
        SaveDataTool::Data().Coin = c.start;
        SaveDataTool::Data().Exp = c.start;
        int coinEvents = 0, expEvents = 0;
        auto t1 = SaveData::OnCoinValueChanged().Add([&] { ++coinEvents; });
        auto t2 = SaveData::OnExpChanged().Add([&] { ++expEvents; });
        writes_ = 0;
        SaveData::ModifyCoin(c.delta, false);
        SaveData::ModifyExp(c.delta, true);
        EXPECT_EQ(SaveData::Coin(), c.expected);
        EXPECT_EQ(SaveData::Exp(), c.expected);
        EXPECT_EQ(coinEvents, c.event ? 1 : 0);
        EXPECT_EQ(expEvents, c.event ? 1 : 0);
        // Coins are changed without saving and experience with it, so one write is expected, even
        // when the value didn't change.
        EXPECT_EQ(writes_, 1);
        // The counters live for one pass of the loop, so their listeners must go before the next.
        SaveData::OnCoinValueChanged().Remove(t1);
        SaveData::OnExpChanged().Remove(t2);
    }
}

TEST_F(SaveTest, BikesAwardsAndPlayerLevel) {
    int driveEvents = 0, awardEvents = 0;
    SaveData::OnDriveMotoChanged().Add([&] { ++driveEvents; });
    SaveData::OnCareerAwardStateChanged().Add([&] { ++awardEvents; });
    // Creates the record up front, so that writes made on creation aren't counted below.
    SaveDataTool::Build();
    writes_ = 0;
    SaveData::DriveMoto(2, true); // same bike: no event, still a write
    EXPECT_EQ(driveEvents, 0);
    EXPECT_EQ(writes_, 1);

    SaveData::ModifyCoin(600, false);
    writes_ = 0;
    SaveData::BuyMoto(1, false); // bike 1 costs 500 coins
    // 600 coins less the price of 500. The purchase is written once although false is passed.
    EXPECT_EQ(SaveData::Coin(), 100);
    EXPECT_TRUE(SaveData::FindMotoData(1).IsUnlock);
    EXPECT_EQ(writes_, 1);
    EXPECT_THROW(SaveData::FindMotoData(9), engine::KeyNotFoundException);

    writes_ = 0;
    EXPECT_TRUE(SaveData::ReceiveCareerAward(2, true)); // 200 coins
    EXPECT_EQ(SaveData::Coin(), 300);
    EXPECT_EQ(awardEvents, 1);
    // Receiving one award with true counts two writes.
    EXPECT_EQ(writes_, 2);
    writes_ = 0;
    // A second receipt is refused: it pays nothing, raises no event and writes nothing.
    EXPECT_FALSE(SaveData::ReceiveCareerAward(2, true));
    EXPECT_EQ(awardEvents, 1);
    EXPECT_EQ(writes_, 0);
    // The purchase above already unlocked bike 1; locking it again makes the award's effect
    // visible.
    SaveData::FindMotoData(1).IsUnlock = false;
    EXPECT_TRUE(SaveData::ReceiveCareerAward(3, false)); // the bike named "Comet"
    EXPECT_TRUE(SaveData::FindMotoData(1).IsUnlock);
    ASSERT_EQ(SaveData::GetLvAwardData().size(), 2u);
    EXPECT_TRUE(SaveData::GetLvAwardData()[1]->IsReceive);

    // Level 3 needs the 100 experience of level 1.
    const std::pair<int32_t, int32_t> levels[] = {{-5, 1}, {0, 1}, {99, 1}, {100, 3}, {2147483647, 3}};
    // Experience below zero still gives level 1, and the largest value stays at the top level. 99
    // is the last value of level 1, since level 3 follows it at 100.
    for (auto [exp, lv] : levels) EXPECT_EQ(CustomUtlis::CalculatePlayerLv(exp), lv) << exp;
    SaveData::SetExp(120);
    EXPECT_EQ(SaveData::GetPlayerLv(), 3);
}

TEST_F(SaveTest, SongsAndRides) {
    SaveDataTool::Build();
    writes_ = 0;
    // An empty list adds no songs but is still written once.
    SaveData::UpdateMusicData({});
    EXPECT_EQ(writes_, 1);
    auto song = [](const char* id, const char* type, const char* cost) {
        MusicInfo m;
        m.musicId = id;
        m.unlockType = type;
        m.unlockCost = cost;
        return m;
    };
    // An empty type is free and its cost "x" does no harm; "coin" with cost 0 is free as well, but
    // "video" with cost 0 stays locked. The type is compared with case: "Coin" isn't "coin", so
    // its price of 10 doesn't lock the song.
    const MusicInfo infos[] = {song("free", "", "x"), song("cheap", "coin", "0"), song("paid", "coin", "150"),
                               song("ad", "video", "0"), song("Capital", "Coin", "10")};
    SaveData::UpdateMusicData({infos[0], infos[1], infos[2], infos[3], infos[4]});
    const bool unlocked[] = {true, true, false, false, true};
    size_t i = 0;
    // Walks the records in step with the list, so their order is checked along with the unlock
    // state.
    for (const auto& [id, m] : SaveDataTool::Data().MusicData) {
        EXPECT_EQ(id, infos[i].musicId);
        EXPECT_EQ(m.IsUnlock, unlocked[i]) << id;
        ++i;
    }
    SaveData::FindMusicData("paid").Score = 10;
    // The score of 10 set just before would be lost if an update replaced known songs.
    SaveData::UpdateMusicData({infos[2]});
    EXPECT_EQ(SaveData::FindMusicData("paid").Score, 10); // existing records stay

    SaveData::ModifyCoin(100, false);
    SaveData::BySong(infos[2], false); // short of coins: the payment leaves 0
    EXPECT_EQ(SaveData::Coin(), 0);
    EXPECT_TRUE(SaveData::FindMusicData("paid").IsUnlock);

    // The result tells whether the score is a new best: 50 beats 10, then 20 doesn't beat 50.
    EXPECT_TRUE(SaveData::SettleWinMusicData("paid", 50, 0.5f, false));
    EXPECT_FALSE(SaveData::SettleWinMusicData("paid", 20, 0.9f, false));
    // A reference to the stored record, so the checks further down see what the later calls
    // change.
    const auto& m = SaveData::FindMusicData("paid");
    EXPECT_EQ(m.FinishTime, 2);
    EXPECT_EQ(m.Score, 50);
    // Best score and best ratio are kept apart: the second win scored less, yet its 0.9 replaces
    // 0.5, and it counts as a finish.
    EXPECT_EQ(m.TpRatio, 0.9f);
    EXPECT_FALSE(SaveData::SettleFailMusicData("paid", 40, false));
    // A failed ride can raise the best score, here from 50 to 60, but doesn't add to FinishTime.
    EXPECT_TRUE(SaveData::SettleFailMusicData("paid", 60, false));
    EXPECT_EQ(m.Score, 60);
    EXPECT_EQ(m.FinishTime, 2);
    SaveData::ChangeLikeState("paid", false);
    EXPECT_TRUE(m.IsLike);

    // A price that cannot be negated in 32 bits pays (gives) the clamped amount, without wrapping.
    const MusicInfo odd = song("odd", "coin", "-2147483648");
    SaveData::UpdateMusicData({odd});
    SaveData::BySong(odd, false);
    // The negated price would be 2147483648, one more than int32 can hold. The balance was 0, so
    // it ends at the maximum.
    EXPECT_EQ(SaveData::Coin(), 2147483647);
    EXPECT_THROW(SaveData::FindMusicData("nope"), engine::KeyNotFoundException);
}

// An upgrade step can take over every field of the previous version's record.
TEST(SaveRecords, CopyFieldFromTakesEveryFieldOfTheParentClass) {
    struct Later : SaveDataV10 {
        int32_t Extra = 7;
    };
    SaveDataV10 old = SampleRecord();
    Later later;
    BaseSaveData::CopyFieldFrom(old, later);
    EXPECT_EQ(static_cast<const SaveDataV10&>(later), old);
    // Extra isn't a field of the parent class, so the copy leaves its initial value.
    EXPECT_EQ(later.Extra, 7);
}

TEST_F(SaveTest, LoginDayChangesOncePerDayWhenSaved) {
    SaveDataTool::Data().LastLoginDayStamp = kLocalMidnight - 86400; // yesterday
    int events = 0;
    SaveData::OnLoginDayChanged().Add([&] { ++events; });
    SaveData::TryUpgradeLoginToday(false);
    SaveData::TryUpgradeLoginToday(false);
    EXPECT_EQ(events, 2); // not saved: the day still looks new
    SaveData::TryUpgradeLoginToday(true);
    SaveData::TryUpgradeLoginToday(true);
    // The first saved call still sees yesterday's stamp and raises the event; it stores today's
    // midnight, so the second call finds nothing new.
    EXPECT_EQ(events, 3);
    EXPECT_EQ(SaveData::FindMotoData(2).MotoId, 2);
    EXPECT_EQ(SaveDataTool::Data().LastLoginDayStamp, kLocalMidnight);
    now_ = engine::DateTime(2024, 6, 10, 15, 59, 59, engine::DateTimeKind::Utc); // 23:59:59 local
    SaveData::TryUpgradeLoginToday(true);
    EXPECT_EQ(events, 3);
    now_ = engine::DateTime(2024, 6, 10, 16, 0, 0, engine::DateTimeKind::Utc); // next local midnight
    SaveData::TryUpgradeLoginToday(true);
    EXPECT_EQ(events, 4);
    EXPECT_EQ(SaveDataTool::Data().LastLoginDayStamp, kLocalMidnight + 86400);

    // A stamp that names no date counts as another day and is replaced when saved.
    SaveDataTool::Data().LastLoginDayStamp = std::numeric_limits<int64_t>::max();
    SaveData::TryUpgradeLoginToday(true);
    EXPECT_EQ(events, 5);
    // The clock still stands at the second day's midnight, so that day's stamp replaces the
    // unusable one.
    EXPECT_EQ(SaveDataTool::Data().LastLoginDayStamp, kLocalMidnight + 86400);
}

} // namespace
