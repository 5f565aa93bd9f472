/*
 * Converts between calendar fields, text and a single count of 100 ns ticks, and does date
 * arithmetic on that count. Calendar fields enter through TryCreate, which checks them and sums
 * them into ticks; Parse and the system clock reading go through it too. ToCivil reverses the date
 * part for the getters and ToString. The Add functions for fractional units scale through
 * ScaledTicks and end in AddTicks, where the tick constructor clamps the sum to the calendar.
 */
#include "platform/time/DateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace varnhold::platform {

namespace {

// Leap days included: 400 years hold 97 of them (400 * 365 + 97), the first three centuries of
// such a cycle 24 each, and a full four-year group one.
constexpr int32_t kDaysPer400Years = 146097;
constexpr int32_t kDaysPer100Years = 36524;
constexpr int32_t kDaysPer4Years = 1461;
// Entry m - 1 holds the days before month m and entry 12 the length of the year, so December needs
// no special case.
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const int32_t* DaysToMonth(int32_t year) {
    return DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

// Counts the days before January 1 of the year, adding a leap day for each leap year among the y
// years already complete. For 2001: 730000 + 500 - 20 + 5 = 730485.
int64_t DaysBeforeYear(int32_t year) {
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Ticks for a whole (possibly fractional) amount of units, rounded to the nearest tick and clamped so
// adding it to any valid date cannot overflow.
int64_t ScaledTicks(double value, int64_t ticksPerUnit) {
    const double ticks = std::nearbyint(value * static_cast<double>(ticksPerUnit));
    // Must come before the cast, because converting NaN to an integer is undefined.
    if (std::isnan(ticks)) return 0;
    // Twice MaxTicks, about 6.3e18, still fits int64_t and is enough to push a date past either
    // end of the calendar.
    constexpr double kLimit = static_cast<double>(DateTime::MaxTicks) * 2.0;
    if (ticks > kLimit) return DateTime::MaxTicks * 2;
    if (ticks < -kLimit) return -DateTime::MaxTicks * 2;
    return static_cast<int64_t>(ticks);
}

// Reads count decimal digits at text[pos]; -1 if any is not a digit.
int32_t ReadDigits(std::string_view text, size_t pos, size_t count) {
    // The caller guarantees that pos + count lies within the text. At most 7 digits are asked for,
    // which int32_t holds.
    int32_t value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Indexes up to 16 without a check, so the caller must test the length first.
bool SeparatorsMatch(std::string_view text) {
    return text[2] == '/' && text[5] == '/' && text[10] == ' ' && text[13] == ':' && text[16] == ':';
}

// Sub-second ticks after the seconds field: "" or "." and 1 to 7 digits; -1 when malformed.
int64_t ReadFraction(std::string_view rest) {
    if (rest.empty()) return 0;
    if (rest[0] != '.' || rest.size() < 2 || rest.size() > 8) return -1;
    const size_t digits = rest.size() - 1;
    int64_t value = ReadDigits(rest, 1, digits);
    if (value < 0) return -1;
    // Pads to seven places so the digits count ticks: ".5" reads as 5 and becomes 5,000,000, half
    // a second.
    for (size_t i = digits; i < 7; ++i) value *= 10;
    return value;
}

}  // namespace

bool DateTime::IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    // Keeps month within the table. The 0 also makes TryCreate refuse a bad year or month, since
    // no day from 1 up is within it.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int32_t* days = DaysToMonth(year);
    return days[month] - days[month - 1];
}

std::optional<DateTime> DateTime::TryCreate(int32_t year, int32_t month, int32_t day, int32_t hour,
                                            int32_t minute, int32_t second, int32_t millisecond) {
    // Has to stay ahead of the table lookup below, as it vets year and month as well as day.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (millisecond < 0 || millisecond > 999) return std::nullopt;
    // Whole days since 0001-01-01, with day counted from zero. For 1 March 2000: 730119 + 60 + 0 =
    // 730179.
    const int64_t days = DaysBeforeYear(year) + DaysToMonth(year)[month - 1] + day - 1;
    const int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                          millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks);
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond)
    : DateTime(TryCreate(year, month, day, hour, minute, second, millisecond).value_or(MinValue())) {}

DateTime DateTime::FromSystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Seconds and fraction come from one clock reading, so they cannot straddle a tick of the
    // second. Floor keeps the fraction non-negative even before 1970.
    const auto whole = floor<seconds>(now);
    const std::time_t t = system_clock::to_time_t(whole);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return MinValue();
    const auto date =
        TryCreate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  // A leap second (60) is folded into the one before it.
                  local.tm_sec > 59 ? 59 : local.tm_sec);
    if (!date) return MinValue();
    // The ratio is one 100 ns tick; anything finer is cut off.
    const auto subSecond = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now - whole);
    return date->AddTicks(subSecond.count());
}

// Peels off 400-, 100-, 4- and 1-year blocks, leaving n as the zero-based day of the year. Day
// 146096 gives y100 = 4, lowered to 3, then y4 = 24 and y1 = 4, lowered to 3: year 400 with n =
// 365, which is 31 December.
DateTime::Civil DateTime::ToCivil() const {
    int32_t n = static_cast<int32_t>(ticks_ / TimeSpan::TicksPerDay);
    const int32_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int32_t y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int32_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int32_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap cycle
    n -= y1 * 365;
    const int32_t year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const int32_t* days = DaysToMonth(year);
    int32_t month = 1;
    while (n >= days[month]) ++month;
    return {year, month, n - days[month - 1] + 1, n + 1};
}

// Each of these getters repeats the full conversion; code needing several fields can call ToCivil
// once, as ToString does.
int32_t DateTime::Year() const { return ToCivil().year; }
int32_t DateTime::Month() const { return ToCivil().month; }
int32_t DateTime::Day() const { return ToCivil().day; }
int32_t DateTime::DayOfYear() const { return ToCivil().dayOfYear; }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both operands are within ±2 MaxTicks here or the sum saturates, so clamping the sum is enough.
    int64_t sum = 0;
    // ticks_ is never negative, so only a positive amount can overflow; sums below zero are
    // clamped by the constructor.
    if (__builtin_add_overflow(ticks_, ticks, &sum)) return ticks > 0 ? MaxValue() : MinValue();
    return DateTime(sum);
}

DateTime DateTime::AddDays(double days) const { return AddTicks(ScaledTicks(days, TimeSpan::TicksPerDay)); }
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(ScaledTicks(hours, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(ScaledTicks(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(ScaledTicks(seconds, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(ScaledTicks(milliseconds, TimeSpan::TicksPerMillisecond));
}

DateTime operator-(DateTime d, TimeSpan s) {
    // The smallest int64_t has no positive counterpart to negate to, and subtracting it would pass
    // MaxValue anyway.
    if (s.Ticks() == std::numeric_limits<int64_t>::min()) return DateTime::MaxValue();
    return d.AddTicks(-s.Ticks());
}

std::string DateTime::ToString() const {
    const Civil c = ToCivil();
    std::string text = fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", c.month, c.day, c.year, Hour(),
                                   Minute(), Second());
    const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
    // Zero padding keeps the place value: 50 ticks print as ".0000050", which Parse reads back as
    // 50.
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // 19 is the length of the text without a fraction, which makes the fixed offsets below valid.
    if (text.size() < 19 || !SeparatorsMatch(text)) return std::nullopt;
    const int32_t month = ReadDigits(text, 0, 2);
    const int32_t day = ReadDigits(text, 3, 2);
    const int32_t year = ReadDigits(text, 6, 4);
    const int32_t hour = ReadDigits(text, 11, 2);
    const int32_t minute = ReadDigits(text, 14, 2);
    const int32_t second = ReadDigits(text, 17, 2);
    const int64_t fraction = ReadFraction(text.substr(19));
    if (fraction < 0) return std::nullopt;
    // TryCreate rejects the -1 of a non-digit field along with out-of-range values.
    const auto date = TryCreate(year, month, day, hour, minute, second);
    if (!date) return std::nullopt;
    // The fraction is under one second, so it cannot carry into the parsed fields.
    return date->AddTicks(fraction);
}

}  // namespace varnhold::platform
