/*
 * Pins the conversion between date-times and Unix stamps, along with same-day checks and time
 * spans, under a fixed time zone. The fixture swaps the TZ variable of the whole process and puts
 * it back afterwards, so local results do not depend on the machine. Tables of cases go through
 * both the static helpers and the extension functions, and a walk over one full year covers both
 * clock changes.
 */
#include "framework/core/DateTimeExtension.h"
#include "framework/core/StaticUtlis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

using namespace game;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// New York rules written out, so no zone database is needed: UTC-5, and UTC-4 from the second
// Sunday of March to the first Sunday of November.
class TimeStamps : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may become invalid at the next
        // setenv. An empty optional records that the variable was not set at all, which differs
        // from being set to an empty text.
        oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        // The C library reads TZ again at this call; the same is needed after restoring the old
        // value.
        tzset();
    }
    void TearDown() override {
        if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
    }
    std::optional<std::string> oldTz_;
};

} // namespace

TEST_F(TimeStamps, DateTimeToStampConvertsToUtcAndTruncatesTowardZero) {
    struct Case { DateTime in; int64_t stamp; };
    // Truncation and flooring differ only before 1970: -0.5 s gives 0 here where flooring would
    // give -1, and -1.5 s gives -1 and not -2. Local midnight in EST is 05:00 UTC, hence 5 * 3600
    // = 18000.
    const Case cases[] = {
        {DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc), -1},
        {DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc), 0},   // -0.5 s
        {DateTime(1969, 12, 31, 23, 59, 58, 500, DateTimeKind::Utc), -1},  // -1.5 s
        {DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc), 1},
        {Local(1970, 1, 1), 18000},                                         // EST
        {DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Unspecified), 18000}, // taken as local
        {Local(2024, 1, 15, 12), 1705338000},                               // 17:00 UTC
        {Local(2024, 7, 1, 12), 1719849600},                                // EDT: 16:00 UTC
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(c.in), c.stamp) << c.in.Ticks();
        EXPECT_EQ(DateTimeExtension::ToTimeStamp(c.in), c.stamp);
    }
}

TEST_F(TimeStamps, StampToDateTimeUsesTheOffsetAtThatInstant) {
    struct Case { int64_t stamp; DateTime local; };
    // The offset belongs to the instant being converted, not to the current date. The year 1969
    // has 365 days, so the third stamp is 1969-01-01 00:00 UTC, which is 19:00 on the evening
    // before in EST.
    const Case cases[] = {
        {0, Local(1969, 12, 31, 19)},
        {-1, Local(1969, 12, 31, 18, 59, 59)},
        {-86400 * 365, Local(1968, 12, 31, 19)},
        {1705338000, Local(2024, 1, 15, 12)},
        {1719849600, Local(2024, 7, 1, 12)},
        {1710052200, Local(2024, 3, 10, 1, 30)}, // half an hour before the clocks go forward
        {1710055800, Local(2024, 3, 10, 3, 30)}, // one hour later: 02:30 does not exist
    };
    for (const auto& c : cases) {
        DateTime got = StaticUtlis::TimeStampToDateTime(c.stamp);
        EXPECT_EQ(got, c.local) << c.stamp;
        EXPECT_EQ(got.Kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTimeExtension::ToDateTime(c.stamp), c.local);
    }
    EXPECT_EQ(StaticUtlis::ZeroTimeStampDateTime(), Local(1969, 12, 31, 19));

    // Besides the integer extremes, these are the first second of year 10000 and the last second
    // before year 1, both in UTC, so each lies just one second outside the range of years 1 to
    // 9999.
    const int64_t unrepresentable[] = {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                                       253402300800, -62135596801};
    for (int64_t s : unrepresentable) EXPECT_THROW(StaticUtlis::TimeStampToDateTime(s), std::out_of_range) << s;
}

TEST_F(TimeStamps, LocalMidnightsRoundTripThroughBothDaylightSavingChanges) {
    // 2024 is a leap year, so 366 midnights are tried. ASSERT stops at the first day that fails
    // and names it.
    for (DateTime day = Local(2024, 1, 1); day.Year() == 2024; day = day.AddDays(1)) {
        int64_t stamp = StaticUtlis::DateTimeToTimeStamp(day);
        ASSERT_EQ(StaticUtlis::TimeStampToDateTime(stamp), day) << day.Month() << "-" << day.Day();
    }
    // The day the clocks go forward has 23 hours, the day they go back 25.
    const int64_t mar10 = StaticUtlis::DateTimeToTimeStamp(Local(2024, 3, 10));
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(Local(2024, 3, 11)) - mar10, 23 * 3600);
    // In a 23-hour day, second 23 * 3600 - 1 is 23:59:59 on March 10, and the next second is
    // already midnight of March 11.
    EXPECT_TRUE(StaticUtlis::IsSameDay(StaticUtlis::TimeStampToDateTime(mar10 + 23 * 3600 - 1), Local(2024, 3, 10)));
    EXPECT_FALSE(StaticUtlis::IsSameDay(StaticUtlis::TimeStampToDateTime(mar10 + 23 * 3600), Local(2024, 3, 10)));
    const int64_t nov3 = StaticUtlis::DateTimeToTimeStamp(Local(2024, 11, 3));
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(Local(2024, 11, 4)) - nov3, 25 * 3600);
    EXPECT_TRUE(StaticUtlis::IsSameDay(StaticUtlis::TimeStampToDateTime(nov3 + 25 * 3600 - 1), Local(2024, 11, 3)));

    // The clock may move on between calls, so the value is held between two readings and not
    // compared for equality.
    const int64_t before = StaticUtlis::DateTimeToTimeStamp(DateTime::UtcNow());
    const int64_t now = StaticUtlis::TimeStampNow();
    EXPECT_GE(now, before);
    EXPECT_LE(now, StaticUtlis::DateTimeToTimeStamp(DateTime::UtcNow()));
}

TEST_F(TimeStamps, SameDayComparesDatePartsOnly) {
    struct Case { DateTime a, b; bool same; };
    // The first pair is one second apart yet falls on two days, while the second spans almost a
    // whole day and still matches. The last two share the day number but differ in year or month.
    const Case cases[] = {
        {Local(2024, 5, 1, 23, 59, 59), Local(2024, 5, 2), false},
        {Local(2024, 5, 1), Local(2024, 5, 1, 23, 59, 59), true},
        {Local(2024, 5, 1, 22), DateTime(2024, 5, 1, 1, 0, 0, DateTimeKind::Utc), true}, // no conversion
        {Local(2024, 5, 1), Local(2023, 5, 1), false},
        {Local(2024, 5, 1), Local(2024, 6, 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticUtlis::IsSameDay(c.a, c.b), c.same) << c.a.Ticks() << " " << c.b.Ticks();
}

TEST_F(TimeStamps, TimeSpansInSeconds) {
    const DateTime from = Local(2024, 5, 1, 10);
    const DateTime later = DateTime(2024, 5, 1, 10, 0, 1, 500, DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(StaticUtlis::CalculateTimeSpanDoubleValue(from, later), 1.5);
    EXPECT_EQ(StaticUtlis::CalculateTimeSpanIntValue(from, later), 1);
    EXPECT_EQ(StaticUtlis::CalculateTimeSpanFloatValue(from, later), 1.5f);
    EXPECT_DOUBLE_EQ(StaticUtlis::CalculateTimeSpanDoubleValue(later, from), -1.5);
    EXPECT_EQ(StaticUtlis::CalculateTimeSpanIntValue(later, from), -1); // toward zero

    // Spans beyond the 32-bit range saturate instead of wrapping.
    const DateTime first(1, 1, 1), last(9999, 12, 31);
    EXPECT_EQ(StaticUtlis::CalculateTimeSpanIntValue(first, last), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(StaticUtlis::CalculateTimeSpanIntValue(last, first), std::numeric_limits<int32_t>::min());
}
