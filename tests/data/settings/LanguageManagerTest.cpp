/*
 * Drives LanguageManager against a small language file that the fixture writes into a temporary
 * content root. The tests follow the choice of language on first start, its storage in
 * PlayerPrefs, text lookup and formatting, the change event, and loads that fail part of the way.
 * Manager, preferences, device language and event are shared by the process, so SetUp and TearDown
 * reset them around each test, and Restart mimics a new process by dropping the in-memory state.
 */
#include "data/settings/LanguageManager.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace game;
using engine::PlayerPrefs;
using engine::SystemLanguage;

namespace {

// Ten text cells for one id: "<word> <language number>".
std::string Row(int id, const std::string& word) {
    // The id and a note column come before the texts, so the number in a text equals its language
    // number: Row(1, "hello") reads "hello 2" in English and "hello 9" in Korean.
    std::string line = std::to_string(id) + "\tnote";
    for (int l = 0; l < 10; ++l) line += "\t" + word + " " + std::to_string(l);
    return line + "\n";
}

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager goes first, so that the next Instance() call loads from the content root and
        // preferences prepared here.
        LanguageManager::ClearToNull();
        PlayerPrefs::Unload();
        engine::Resources::SetContentRoot(content_.str());
        std::filesystem::create_directories(content_.path() / "Resources");
        engine::Application::SetSystemLanguage(SystemLanguage::English);
        // The first line is a header and is not loaded. Row 2 holds a backslash followed by n, not
        // a real line break, and row 3 has two markers in its English cell.
        WriteLanguage("id\tnote\tzh\tzht\ten\tja\tru\tes\tde\tfr\tpt\tko\n" + Row(1, "hello") +
                      "2\tnote\ta\\nb 0\ta\\nb 1\ta\\nb 2\tx\tx\tx\tx\tx\tx\tx\n"
                      "3\tnote\t%s和%s\tx\tCoins %s and %s\tx\tx\tx\tx\tx\tx\tx\n");
        // The handler captures this fixture, so TearDown must remove it by its token; the static
        // event outlives the fixture.
        token_ = LanguageManager::OnLanguageChanged.Add([this] { ++changes_; });
    }
    void TearDown() override {
        LanguageManager::OnLanguageChanged.Remove(token_);
        LanguageManager::ClearToNull();
        PlayerPrefs::Unload();
        engine::Resources::SetContentRoot("");
        engine::Application::SetSystemLanguage(std::nullopt);
    }
    void WriteLanguage(const std::string& text) {
        // Truncation replaces the former file completely, and the temporary stream closes with the
        // statement, so a load right after it sees the new text.
        std::ofstream(content_.path() / "Resources" / "Language.txt", std::ios::binary | std::ios::trunc) << text;
    }
    // The process starting again: the manager and the unsaved preferences are gone.
    void Restart() {
        LanguageManager::ClearToNull();
        PlayerPrefs::Unload();
    }

    rrtest::TempDataDir data_;
    rrtest::TempDir content_;
    int changes_ = 0;
    engine::Event<>::Token token_ = 0;
};

} // namespace

TEST_F(LanguageManagerTest, FirstStartFollowsTheDeviceOnceAndStoresTheChoice) {
    struct Case { SystemLanguage device; LanguageType chosen; };
    const Case cases[] = {
        {SystemLanguage::ChineseTraditional, LanguageType::TraditionalChinese},
        {SystemLanguage::ChineseSimplified, LanguageType::SimpleChinese},
        {SystemLanguage::Chinese, LanguageType::SimpleChinese},
        {SystemLanguage::Japanese, LanguageType::English},
        {SystemLanguage::Unknown, LanguageType::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        // Without emptying the store, the choice saved by the previous case would win over this
        // device language.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Restart();
        engine::Application::SetSystemLanguage(c.device);
        EXPECT_EQ(LanguageManager::Instance().CurLanguageType(), c.chosen);
        EXPECT_EQ(LanguageManager::Instance().GetValue(1), "hello " + std::to_string(static_cast<int>(c.chosen)));

        // Both keys reached the disk; a later change of the device language changes nothing.
        Restart();
        // Read after Restart, so the value comes from storage and not from memory; the default -1
        // tells a missing key from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(LanguageManager::PLAYER_PREFS_KEY, -1), static_cast<int>(c.chosen));
        EXPECT_EQ(PlayerPrefs::GetInt(LanguageManager::PLAYER_PREF_LANGUAGE_FOLLOW_SYSTEM, -1), 1);
        // Picks a device language that would lead to another choice: English after Traditional
        // Chinese, and Traditional Chinese after the others.
        engine::Application::SetSystemLanguage(SystemLanguage::ChineseTraditional == c.device ? SystemLanguage::English
                                                                                               : SystemLanguage::ChineseTraditional);
        EXPECT_EQ(LanguageManager::Instance().CurLanguageType(), c.chosen);
    }
    // Choosing a language on first start does not count as a change, so the event stays silent.
    EXPECT_EQ(changes_, 0);
}

TEST_F(LanguageManagerTest, LooksUpAndFormatsTexts) {
    auto& m = LanguageManager::Instance();
    EXPECT_EQ(m.GetValue(2), "a\nb 2");
    EXPECT_EQ(m.GetValue(999), "####none###");
    EXPECT_EQ(m.GetValueToFormat(999, {"x"}), "####none###");
    // Arguments fill the markers from left to right, and a marker without an argument stays in the
    // text.
    EXPECT_EQ(m.GetValueToFormat(3, {"7"}), "Coins 7 and %s");
    // An inserted "%s" is not filled again: 9 goes to the second marker of the original text, and
    // the surplus argument is ignored.
    EXPECT_EQ(m.GetValueToFormat(3, {"%s", "9", "surplus"}), "Coins %s and 9");
    EXPECT_EQ(m.GetValueToFormat(3, {}), "Coins %s and %s");
    EXPECT_EQ(m.GetValueToFormat(1, {"unused"}), "hello 2");
}

TEST_F(LanguageManagerTest, ChangeLanguageStoresReloadsAndAnnouncesOnlyARealChange) {
    auto& m = LanguageManager::Instance();
    m.ChangeLanguage(LanguageType::Korean);
    EXPECT_EQ(m.CurLanguageType(), LanguageType::Korean);
    EXPECT_EQ(m.GetValue(1), "hello 9");
    EXPECT_EQ(changes_, 1);

    // The same language again reloads the file and raises nothing.
    WriteLanguage("h\n" + Row(1, "edited"));
    m.ChangeLanguage(LanguageType::Korean);
    EXPECT_EQ(m.GetValue(1), "edited 9");
    // Id 2 is gone from the rewritten file, which shows that a reload replaces the old texts
    // instead of merging into them.
    EXPECT_EQ(m.GetValue(2), "####none###");
    EXPECT_EQ(changes_, 1);

    // No explicit save comes before this, so ChangeLanguage itself must have flushed the choice.
    Restart();
    EXPECT_EQ(LanguageManager::Instance().CurLanguageType(), LanguageType::Korean);
}

TEST_F(LanguageManagerTest, MissingResourceThrowsTheLoadMessageAndLeavesAnEmptyManager) {
    std::filesystem::remove(content_.path() / "Resources" / "Language.txt");
    try {
        LanguageManager::Instance();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Language读取失败！检查路径Resources/Language");
    }
    // The instance is kept although its load threw. The next Instance() call therefore returns the
    // empty manager and does not try again.
    ASSERT_TRUE(LanguageManager::HasInstance());
    EXPECT_EQ(LanguageManager::Instance().GetValue(1), "####none###");
}

TEST_F(LanguageManagerTest, BadRowStopsTheLoadKeepingTheTextsBeforeIt) {
    struct Case { const char* name; std::string badRow; };
    // The second row has an English text and fails by its id alone; the third stops after two
    // texts, before the English one at index 2.
    const Case cases[] = {
        {"empty line", "\n"},
        {"id is no integer", "x1\tn\ta\tb\tc\n"},
        {"too few cells", "5\tn\ta\tb\n"},
        {"repeated id", Row(1, "again")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        WriteLanguage("header\n" + Row(1, "first") + c.badRow + Row(6, "after"));
        // The first call throws while loading, and the calls after it return the same partly
        // filled manager: id 1 came before the bad row and id 6 after it.
        EXPECT_ANY_THROW(LanguageManager::Instance());
        EXPECT_EQ(LanguageManager::Instance().GetValue(1), "first 2");
        EXPECT_EQ(LanguageManager::Instance().GetValue(6), "####none###");
    }
}
