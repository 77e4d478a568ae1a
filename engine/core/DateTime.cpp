/*
 * Converts between calendar dates and counts of 100 ns ticks from 0001-01-01, and between UTC and
 * local time. Dates pass through a day number relative to 1970, made by DaysFromCivil when a date
 * is built from parts and undone by CivilFromDays when a part is read. The local conversions take
 * the time zone rules from the C library, which works in whole seconds, so the fraction is split
 * off and added back. Values outside years 1 to 9999 throw.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    y -= m <= 2;
    // Splits time into 400-year eras of 146097 days, rounding down for negative years too.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on March 1, which is day 0; January 1 is day 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 this is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, so that the last day of a leap year doesn't spill
    // into the next.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // mp counts from March, so 10 and 11 are January and February and belong to the following
    // calendar year.
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
std::int64_t TicksFromParts(int y, int mo, int d, int h, int mi, int s, int ms) {
    // DaysInMonth indexes its table by month, so the month has to be checked before it is called.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo))
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (ms < 0 || ms > 999) throw std::out_of_range("Millisecond must be between 0 and 999.");
    std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    std::int64_t secs = days * 86400 + h * 3600 + mi * 60 + s;
    return DateTime::UnixEpochTicks + secs * DateTime::TicksPerSecond + ms * DateTime::TicksPerMillisecond;
}
// Plain division rounds toward zero. One tick before 1970 must be second -1 with a remainder of
// 9999999, not second 0 with a remainder of -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(TicksFromParts(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // The system clock's own unit varies by platform, so it is converted to ticks here.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now).count();
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToLocalTime() const {
    // A value of any other kind is read as UTC.
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t sinceEpoch = ticks_ - UnixEpochTicks;
    std::int64_t secs = FloorDiv(sinceEpoch, TicksPerSecond);
    std::int64_t rest = sinceEpoch - secs * TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) throw std::runtime_error("The time could not be converted to local time.");
    // The C library may report second 60 for a leap second, which TicksFromParts would reject.
    std::int64_t local = TicksFromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                        tm.tm_sec > 59 ? 59 : tm.tm_sec, 0);
    return DateTime(local + rest, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    // A value of any other kind is read as local time.
    if (kind_ == DateTimeKind::Utc) return *this;
    std::tm tm{};
    tm.tm_year = Year() - 1900;
    tm.tm_mon = Month() - 1;
    tm.tm_mday = Day();
    tm.tm_hour = Hour();
    tm.tm_min = Minute();
    tm.tm_sec = Second();
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    std::int64_t rest = ticks_ % TicksPerSecond;
    return DateTime(UnixEpochTicks + static_cast<std::int64_t>(t) * TicksPerSecond + rest, DateTimeKind::Utc);
}

int DateTime::Year() const {
    int y, m, d;
    // Ticks start 719162 days before 1970-01-01, the day CivilFromDays counts from.
    CivilFromDays(ticks_ / TicksPerDay - 719162, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - 719162, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay - 719162, y, m, d);
    return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick, so 1.5 s adds 15000000. Negative seconds go back, and the
    // constructor checks the resulting range.
    double t = std::round(seconds * static_cast<double>(TicksPerSecond));
    return DateTime(ticks_ + static_cast<std::int64_t>(t), kind_);
}

} // namespace engine
