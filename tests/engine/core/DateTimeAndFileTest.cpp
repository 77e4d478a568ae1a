#include "tests/engine/core/CoreFixture.h"

#include "engine/core/DateTime.h"
#include "engine/core/File.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>

using namespace engine;
using coretest::CoreTest;

namespace {
// Sets the C library's time zone for the test's duration.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
private:
    std::optional<std::string> old_;
};

template <typename T>
void Finish(const Task<T>& t) {
    // The write runs on a real worker thread: step until its completion reaches the main thread.
    for (int i = 0; i < 100000 && !t.IsCompleted(); ++i) {
        Player::Step(0.001f);
        std::this_thread::yield();
    }
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::size_t EntryCount(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}
} // namespace

TEST(DateTime, PartsTicksAndArithmetic) {
    DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(epoch.Ticks(), DateTime::UnixEpochTicks);
    DateTime leap(2024, 2, 29, 23, 59, 58, 250, DateTimeKind::Local);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 23);
    EXPECT_EQ(leap.Minute(), 59);
    EXPECT_EQ(leap.Second(), 58);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ(leap.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(leap.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(leap.AddSeconds(2).Day(), 1);
    EXPECT_EQ(leap.AddSeconds(2).Month(), 3);
    EXPECT_DOUBLE_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), 2 * 86400.0);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
}

TEST(DateTime, LocalAndUniversalConversionsRoundTrip) {
    {
        ScopedTimeZone tz("CST-8");
        DateTime local(2024, 5, 1, 7, 30, 0, 123, DateTimeKind::Local);
        DateTime utc = local.ToUniversalTime();
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(utc.Day(), 30);
        EXPECT_EQ(utc.Hour(), 23);
        EXPECT_EQ(utc.Millisecond(), 123);
        EXPECT_EQ(utc.ToLocalTime().Ticks(), local.Ticks());
        EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
        EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    }
    {
        // Daylight saving: the offset depends on the instant.
        ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 17);
        EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 16);
        EXPECT_EQ(DateTime(2024, 7, 15, 16, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 12);
    }
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_LT(std::abs(now.ToUniversalTime() - DateTime::UtcNow()), 5.0);
}

TEST(File, WritesReplaceAtomicallyAndRefuseBadNames) {
    rrtest::TempDir dir;
    std::string path = (dir.path() / "save.dat").string();
    EXPECT_FALSE(File::Exists(path));
    EXPECT_THROW(File::ReadAllBytes(path), std::runtime_error);
    File::WriteAllText(path, "old contents");
    File::WriteAllBytes(path, Bytes("new"));
    EXPECT_EQ(File::ReadAllText(path), "new");
    File::WriteAllBytes(path, {});
    EXPECT_TRUE(File::Exists(path));
    EXPECT_TRUE(File::ReadAllBytes(path).empty());
    EXPECT_EQ(EntryCount(dir.path()), 1u) << "no temporary file is left behind";

    // A failed replace (the target is a folder) keeps what was there and leaves no temp file.
    std::string folder = (dir.path() / "taken").string();
    Directory::CreateDirectory(folder + "/inner");
    EXPECT_TRUE(Directory::Exists(folder));
    EXPECT_THROW(File::WriteAllText(folder, "x"), std::runtime_error);
    EXPECT_TRUE(Directory::Exists(folder + "/inner"));
    EXPECT_THROW(File::WriteAllText((dir.path() / "missing" / "f").string(), "x"), std::runtime_error);
    EXPECT_EQ(EntryCount(dir.path()), 2u);

    for (std::string bad : {std::string(""), dir.str() + "/.", dir.str() + "/..", dir.str() + "/"})
        EXPECT_THROW(File::WriteAllText(bad, "x"), std::invalid_argument) << bad;

    File::Delete(path);
    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    EXPECT_EQ(Path::GetDirectoryName(path), dir.str());
    EXPECT_EQ(Path::GetFileName(path), "save.dat");
}

TEST_F(CoreTest, AsyncWriteCompletesOnTheMainThreadOrFaults) {
    rrtest::TempDir dir;
    std::string path = (dir.path() / "clip.bin").string();
    File::WriteAllText(path, "previous");
    auto ok = File::WriteAllBytesAsync(path, Bytes("fresh bytes"));
    Finish(ok);
    ASSERT_TRUE(ok.IsCompletedSuccessfully());
    EXPECT_EQ(File::ReadAllText(path), "fresh bytes");

    auto bad = File::WriteAllBytesAsync((dir.path() / "no" / "such" / "dir.bin").string(), Bytes("x"));
    Finish(bad);
    ASSERT_TRUE(bad.IsFaulted());
    EXPECT_THROW(bad.Result(), std::runtime_error);

    auto refused = File::WriteAllBytesAsync(dir.str() + "/..", Bytes("x"));
    Finish(refused);
    EXPECT_THROW(refused.Result(), std::invalid_argument);
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}
