// Local calendar date and time in ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/TimeSpan.h"

namespace varnhold::platform {

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped into it.
    constexpr explicit DateTime(int64_t ticks)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)) {}
    // Invalid components (month 13, 30 February, ...) give MinValue; TryCreate tells them apart.
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
             int32_t second = 0, int32_t millisecond = 0);
    static std::optional<DateTime> TryCreate(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                                             int32_t minute = 0, int32_t second = 0, int32_t millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(int64_t{0}); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    // The machine's local wall time; only the engine reads it, once at start.
    static DateTime FromSystemLocalNow();

    static bool IsLeapYear(int32_t year);
    // 0 for a month outside 1..12 or a year outside 1..9999.
    static int32_t DaysInMonth(int32_t year, int32_t month);

    constexpr int64_t Ticks() const { return ticks_; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int32_t Millisecond() const {
        return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    int32_t DayOfYear() const;
    // 0 = Sunday .. 6 = Saturday.
    int32_t DayOfWeek() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Added to the nearest tick; results beyond the calendar clamp to MinValue/MaxValue.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    // "MM/dd/yyyy HH:mm:ss", then ".fffffff" when there are sub-second ticks.
    std::string ToString() const;
    // Reads exactly the ToString form (a fraction of 1 to 7 digits); nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(DateTime d, TimeSpan s) { return d.AddTicks(s.Ticks()); }
    friend DateTime operator-(DateTime d, TimeSpan s);
    DateTime& operator+=(TimeSpan s) { return *this = *this + s; }
    DateTime& operator-=(TimeSpan s) { return *this = *this - s; }

    friend constexpr auto operator<=>(DateTime, DateTime) = default;
    friend constexpr bool operator==(DateTime, DateTime) = default;

private:
    struct Civil {
        int32_t year, month, day, dayOfYear;
    };
    Civil ToCivil() const;

    int64_t ticks_ = 0;
};

DateTime operator-(DateTime d, TimeSpan s);

}  // namespace varnhold::platform
