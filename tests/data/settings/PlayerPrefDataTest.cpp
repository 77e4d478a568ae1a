/*
 * Checks the player settings that PlayerPrefData and PlayerPrefTools keep in PlayerPrefs:
 * defaults, change events and the moment at which values reach the disk. Restart drops the values
 * in memory, so whatever a test reads after it was flushed or is a default again. The later tests
 * tie the free-coin flag to a new-day event, first one of their own and then the one SaveData
 * raises.
 */
#include "data/save/SaveData.h"
#include "data/settings/PlayerPrefData.h"
#include "data/tables/TableTool.h"
#include "data/settings/PlayerPrefTools.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/data/tables/TableFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace game;
using engine::PlayerPrefs;

namespace {

// The temporary data directory is a member, so it exists before SetUp unloads the preferences and
// is removed only after TearDown has unloaded them again.
class PlayerPrefDataTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Unload(); }
    void TearDown() override {
        // These events are static, and a test's handlers capture its local variables by reference;
        // a handler left behind would later write to a dead list.
        PlayerPrefData::OnMusicVolumeChangedEvent.Clear();
        PlayerPrefData::OnSoundVolumeChangedEvent.Clear();
        PlayerPrefData::OnSensitiveChangedEvent.Clear();
        PlayerPrefData::OnVibrationChangedEvent.Clear();
        PlayerPrefs::Unload();
    }
    // A process restart: only what was flushed survives.
    static void Restart() { PlayerPrefs::Unload(); }
    rrtest::TempDataDir dir_;
};

} // namespace

TEST_F(PlayerPrefDataTest, FreshStoreGivesTheDefaultsAndTwoGettersStoreThemUnflushed) {
    EXPECT_EQ(PlayerPrefData::MusicVolume(), 1.0f);
    EXPECT_EQ(PlayerPrefData::SoundVolume(), 1.0f);
    EXPECT_EQ(PlayerPrefData::Sensitive(), 0.3f);
    EXPECT_EQ(PlayerPrefData::GetCurTutorialProcess(), TutorialProcess::None);
    // Must come before VibrationIsOn(), because that getter stores its default under this key.
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefData::PLAYER_PREF_VIBRATION));
    EXPECT_TRUE(PlayerPrefData::VibrationIsOn());
    EXPECT_FALSE(PlayerPrefData::HasReceiveFreeCoin());
    // The key is spelled out here, so renaming the stored key, which would lose players' settings,
    // fails the test. The default -1 tells an absent key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREF_VIBRATION", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FREE_COIN_RECEIVED_KEY", -1), 0);
    // The volume getters return their default without storing it, unlike the two getters above.
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_PREF_MUSIC_VOLUME"));
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_PREF_VIBRATION"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FREE_COIN_RECEIVED_KEY"));
}

TEST_F(PlayerPrefDataTest, SettersStoreAndAnnounceOnlyChangesAndReachTheDiskOnSaveSetting) {
    std::vector<std::string> events;
    // std::to_string prints six decimals, so 0.25 is recorded as "music 0.250000".
    PlayerPrefData::OnMusicVolumeChangedEvent.Add([&](float v) { events.push_back("music " + std::to_string(v)); });
    PlayerPrefData::OnSoundVolumeChangedEvent.Add([&](float v) { events.push_back("sound " + std::to_string(v)); });
    PlayerPrefData::OnSensitiveChangedEvent.Add([&](float v) { events.push_back("sens " + std::to_string(v)); });
    PlayerPrefData::OnVibrationChangedEvent.Add([&](bool v) { events.push_back(v ? "vib on" : "vib off"); });

    PlayerPrefData::SetMusicVolume(1.0f);   // the current value: nothing happens
    PlayerPrefData::SetSensitive(0.3f);
    PlayerPrefData::SetVibrationIsOn(true);
    EXPECT_TRUE(events.empty());
    // Setting the default value on a fresh store does not even create the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_PREF_MUSIC_VOLUME"));

    PlayerPrefData::SetMusicVolume(0.25f);
    PlayerPrefData::SetMusicVolume(0.25f);
    PlayerPrefData::SetSoundVolume(0.5f);
    PlayerPrefData::SetSensitive(0.75f);
    PlayerPrefData::SetVibrationIsOn(false);
    // Five setter calls give four events, since the second 0.25 equals the current volume.
    EXPECT_EQ(events, (std::vector<std::string>{"music 0.250000", "sound 0.500000", "sens 0.750000", "vib off"}));
    EXPECT_EQ(PlayerPrefData::MusicVolume(), 0.25f);
    EXPECT_FALSE(PlayerPrefData::VibrationIsOn());
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREF_VIBRATION", -1), 0);
    PlayerPrefData::SetVibrationIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_PREF_VIBRATION", -1), 1);
    PlayerPrefData::SetVibrationIsOn(false);

    // Setters never flush.
    Restart();
    EXPECT_EQ(PlayerPrefData::MusicVolume(), 1.0f);
    EXPECT_TRUE(PlayerPrefData::VibrationIsOn());

    PlayerPrefData::SetMusicVolume(0.25f);
    PlayerPrefData::SetSensitive(0.75f);
    PlayerPrefData::SetVibrationIsOn(false);
    // One call flushes all three values set above.
    PlayerPrefData::SaveSetting();
    Restart();
    EXPECT_EQ(PlayerPrefData::MusicVolume(), 0.25f);
    EXPECT_EQ(PlayerPrefData::Sensitive(), 0.75f);
    EXPECT_FALSE(PlayerPrefData::VibrationIsOn());
}

TEST_F(PlayerPrefDataTest, TutorialProgressIsFlushedOnlyWhenAsked) {
    // With false the progress is visible at once but lost on a restart; with true it survives.
    PlayerPrefData::SetTutorialProcess(TutorialProcess::CompleteTutorialLevel1, false);
    EXPECT_EQ(PlayerPrefData::GetCurTutorialProcess(), TutorialProcess::CompleteTutorialLevel1);
    Restart();
    EXPECT_EQ(PlayerPrefData::GetCurTutorialProcess(), TutorialProcess::None);
    PlayerPrefData::SetTutorialProcess(TutorialProcess::CompleteTutorialLevel1, true);
    Restart();
    EXPECT_EQ(PlayerPrefData::GetCurTutorialProcess(), TutorialProcess::CompleteTutorialLevel1);
}

TEST_F(PlayerPrefDataTest, FreeCoinFlagIsFlushedWhenTakenAndWhenANewDayResetsIt) {
    // Static because the subscription stays on this event after the test ends, and a later
    // SubscribeNewDayReset call moves it away from here.
    static engine::Event<> loginDayChanged;
    PlayerPrefData::SubscribeNewDayReset(loginDayChanged);
    PlayerPrefData::SubscribeNewDayReset(loginDayChanged);   // idempotent
    EXPECT_EQ(loginDayChanged.Count(), 1u);

    PlayerPrefData::ReceiveFreeCoinDone();
    // Nothing was saved explicitly, so a flag that survives shows that ReceiveFreeCoinDone flushes
    // by itself.
    Restart();
    EXPECT_TRUE(PlayerPrefData::HasReceiveFreeCoin());

    loginDayChanged.Invoke();
    EXPECT_FALSE(PlayerPrefData::HasReceiveFreeCoin());
    Restart();
    // The taken flag had already been flushed, so it would come back here if the reset had changed
    // memory only.
    EXPECT_FALSE(PlayerPrefData::HasReceiveFreeCoin());
    EXPECT_EQ(PlayerPrefs::GetInt("FREE_COIN_RECEIVED_KEY", -1), 0);
}

TEST_F(PlayerPrefDataTest, BuildResetsTheFreeCoinFlagWhenTheSaveSeesANewDay) {
    TableTool::BuildFromText(tabletest::Dump(tabletest::SmallTables()));
    SaveDataTool::DataSetNull();
    const engine::DateTime now(2024, 6, 10, 12, 0, 0, engine::DateTimeKind::Utc);
    // A fixed clock keeps both login checks on the same day, even if the test runs across
    // midnight.
    SaveDataConfig::Clock() = [now] { return now; };
    PlayerPrefData::Build();
    PlayerPrefData::Build(); // one subscription however often it is called
    EXPECT_EQ(SaveData::OnLoginDayChanged().Count(), 1u);

    PlayerPrefData::ReceiveFreeCoinDone();
    SaveData::TryUpgradeLoginToday(true); // a new save logged in today: no reset
    EXPECT_TRUE(PlayerPrefData::HasReceiveFreeCoin());

    // Moves the last login back by 2 * 86400 = 172800 seconds, two days, so the fixed clock now
    // counts as a new day and the next check raises the event.
    SaveDataTool::Data().LastLoginDayStamp -= 2 * 86400;
    SaveData::TryUpgradeLoginToday(true);
    EXPECT_FALSE(PlayerPrefData::HasReceiveFreeCoin());
    Restart();
    EXPECT_FALSE(PlayerPrefData::HasReceiveFreeCoin()); // the reset was flushed

    // Static for the same reason as the event in the test above: the subscription remains on it
    // after the test.
    static engine::Event<> parked; // moves the subscription off the save's event
    PlayerPrefData::SubscribeNewDayReset(parked);
    // The clock is process-wide, so real time has to be restored for later tests.
    SaveDataConfig::Clock() = [] { return engine::DateTime::UtcNow(); };
    SaveDataTool::DataSetNull();
    TableTool::ResetForTests();
}

TEST(PlayerPrefTools, GetBoolStoresItsDefaultWhenAbsent) {
    rrtest::TempDataDir dir;
    // This test has no fixture, so it drops the values of earlier tests itself, once its own
    // directory is in place.
    PlayerPrefs::Unload();
    EXPECT_TRUE(PlayerPrefTools::GetBool("k", true));
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 1);
    EXPECT_TRUE(PlayerPrefTools::GetBool("k", false));   // stored value wins now
    // The value 2 is stored and the default is true, so a false result shows that neither the
    // default nor "anything but zero" decides.
    PlayerPrefs::SetInt("k", 2);
    EXPECT_FALSE(PlayerPrefTools::GetBool("k", true));   // only 1 is true
    PlayerPrefs::Unload();
}
