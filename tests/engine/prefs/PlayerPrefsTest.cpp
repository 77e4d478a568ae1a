/*
 * Takes PlayerPrefs through its whole life: values in memory, saved to an SQLite file, dropped and
 * read back. Unload plays the part of a restart: it forgets everything in memory, and the next
 * access loads the file again. A damaged or foreign file is moved aside and replaced by an empty
 * store, while a folder that cannot be created leaves the values in memory only.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// The store is static, so it is unloaded before each test to make it load from this test's own
// folder. TearDown unloads it before dir_ is destroyed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Unload(); }
    void TearDown() override { PlayerPrefs::Unload(); }
    rrtest::TempDataDir dir_;
};

// Binary mode writes the bytes unchanged, and trunc makes sure nothing of a longer old file
// remains behind them.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads up to the end of the file, zero bytes included. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST_F(PlayerPrefsTest, ValuesByKindAreVisibleAtOnceAndDeletable) {
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("a", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("a", "x"), "x");

    PlayerPrefs::SetInt("i", -3);
    PlayerPrefs::SetFloat("f", 0.3f);
    PlayerPrefs::SetString("s", "héllo");
    EXPECT_TRUE(PlayerPrefs::HasKey("i"));
    EXPECT_EQ(PlayerPrefs::GetInt("i", 0), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 0), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "héllo");
    // A key holding another kind reads as the default.
    EXPECT_EQ(PlayerPrefs::GetInt("f", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    // Setting another kind replaces the value.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");

    PlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefsTest, SaveKeepsExactValuesAcrossARestartAndUnsavedChangesAreLost) {
    // The quotes and the semicolon would end the literal if the key were pasted into an SQL
    // statement; it has to come back as plain data.
    const std::string odd = "k'); DROP TABLE prefs; --\"";
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    // The smallest float above zero. Like 1/3, it would change if it were stored as a decimal with
    // too few digits.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    // The length of 3 keeps the zero byte and the "b" behind it.
    PlayerPrefs::SetString(odd, std::string("a\0b", 3));
    PlayerPrefs::SetString("gone", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(PlayerPrefs::FilePath()));

    PlayerPrefs::SetInt("unsaved", 1);
    // Changes memory only: after Unload the saved minimum must be back, not 5.
    PlayerPrefs::SetInt("min", 5);
    PlayerPrefs::Unload();

    EXPECT_EQ(PlayerPrefs::GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("third", 0), 1.0f / 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetString(odd), std::string("a\0b", 3));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

    // Deletions persist on Save too.
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(PlayerPrefs::HasKey("max"));
}

TEST_F(PlayerPrefsTest, DamagedDatabaseIsMovedAsideLoggedAndReplacedByAFreshStore) {
    // A good store to damage in several ways.
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    const std::string path = PlayerPrefs::FilePath();
    const std::string good = ReadFile(path);
    // The damage below starts at byte 100 or cuts the file near its middle, so the file must be
    // long enough for that to hit real content.
    ASSERT_GT(good.size(), 1024u);

    struct Case { const char* name; std::string bytes; };
    std::string scrambled = good;
    // An SQLite file starts with a 100 byte header. Leaving it intact keeps the file recognisable
    // as a database while the pages behind it are broken. XOR with a value other than zero changes
    // each byte it touches.
    for (size_t i = 100; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
    const Case cases[] = {
        {"garbage", std::string(3000, '\x7f')},
        {"truncated", good.substr(0, good.size() / 2 + 10)},
        {"scrambled", scrambled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.bytes);
        engine::Log::Capture log;
        // The file is loaded by this first access, so the log capture must already be in place.
        // The default of -1 shows that the old value 1 was not taken over.
        EXPECT_EQ(PlayerPrefs::GetInt("kept", -1), -1);
        EXPECT_TRUE(log.Contains("is damaged")) << "no damage report";
        // The damaged bytes are kept unchanged beside the store. Each pass expects its own bytes,
        // so a newer damaged file replaces the earlier one.
        EXPECT_EQ(ReadFile(path + ".bad"), c.bytes);

        PlayerPrefs::SetString("fresh", "yes");
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Unload();
        EXPECT_EQ(PlayerPrefs::GetString("fresh"), "yes");
        // Without this the next pass would go on reading from memory and not notice the file it
        // has just damaged.
        PlayerPrefs::Unload();
    }
}

TEST_F(PlayerPrefsTest, ForeignTableIsTreatedAsDamage) {
    const std::string path = PlayerPrefs::FilePath();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A valid database whose prefs table has other columns, so the file opens without error and
    // only the table's layout gives it away.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before PlayerPrefs touches the file, so that no second connection is open on it.
    sqlite3_close(db);

    engine::Log::Capture log;
    PlayerPrefs::SetInt("x", 2);
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 2);
}

TEST_F(PlayerPrefsTest, UnwritableFolderKeepsValuesInMemoryAndSaveReportsFailure) {
    // A folder below a regular file can never be created.
    WriteFile(dir_.str() + "/file", "x");
    engine::Application::SetPersistentDataPath(dir_.str() + "/file/data");
    engine::Log::Capture log;
    PlayerPrefs::SetInt("v", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 4);
    // Save reports the failure by its return value; the value set before stays readable.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("cannot open the preference store"));
}
