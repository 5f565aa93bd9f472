/*
 * Tests a calendar date kept as a count of ticks, 10,000 to the millisecond, from 1 January of
 * year 1 to the end of year 9999. Dates are built from components, moved by arithmetic and written
 * to text and back, with the tick count as the exact measure. Bad input is met in two ways:
 * TryCreate and Parse return an empty result, while the constructor and the arithmetic still give
 * a date, which is then the minimum or the nearest limit.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/time/DateTime.h"

namespace varnhold::platform {

// Failures show the date as text instead of raw bytes.
static void PrintTo(const DateTime& d, std::ostream* os) {
    *os << d.ToString() << " (" << d.Ticks() << " ticks)";
}

namespace {

TEST(DateTimeTest, ComponentsOfAKnownDate) {
    const DateTime d(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    // 31 days of January and 29 of February make 60. Weekdays below count up from Monday as 1.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);  // a Monday
}

TEST(DateTimeTest, CalendarLimits) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime(1, 1, 1), DateTime::MinValue());
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.DayOfYear(), 365);
    EXPECT_EQ(max.Millisecond(), 999);
    // The maximum is the last tick of its day, not the last whole millisecond; one tick more would
    // be year 10000.
    EXPECT_EQ(max.Ticks() - DateTime(9999, 12, 31).Ticks(), TimeSpan::TicksPerDay - 1);
    // The last day of a 400-year cycle and of a leap cycle.
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    // Plain division goes one year too far on such days. Four years have 1461 days, so the last
    // has index 1460, and 1460 / 365 gives 4 where the highest valid year index is 3. The result
    // needs a cap, or 31 December turns into a day of the next year.
    EXPECT_EQ(DateTime(1996, 12, 31).Day(), 31);
}

TEST(DateTimeTest, InvalidComponentsAreRefused) {
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    // Divisible by 100 but not by 400, so 1900 is no leap year, while 2000 is.
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2023, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2023, 4, 31));
    EXPECT_FALSE(DateTime::TryCreate(2023, 1, 1, 24));
    EXPECT_FALSE(DateTime::TryCreate(2023, 1, 1, 0, 0, 0, 1000));
    // The constructor cannot return an empty result, so an impossible date becomes the minimum.
    // Use TryCreate where the two must be told apart.
    EXPECT_EQ(DateTime(2023, 2, 30), DateTime::MinValue());
}

TEST(DateTimeTest, ArithmeticAcrossMonthAndLeapYearBoundaries) {
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2100, 2, 28).AddDays(1), DateTime(2100, 3, 1));
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).AddHours(-1), DateTime(2024, 2, 29, 23));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMinutes(1.5), DateTime(2024, 1, 31, 0, 1, 30));
    // Half a millisecond survives as 5000 ticks. TimeSpan::FromMilliseconds rounds to whole
    // milliseconds and would turn 0.5 into 0, so this sum cannot go through it.
    EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(0.5).Ticks() - DateTime(2024, 1, 1).Ticks(), 5000);
    EXPECT_EQ(DateTime(2025, 1, 1) - DateTime(2024, 1, 1), TimeSpan::FromDays(366));
    EXPECT_EQ(DateTime(2024, 3, 1) - TimeSpan::FromDays(1), DateTime(2024, 2, 29));
    // A year later by date would need 366 days to get past 28 February, as 2025 has no 29th.
    EXPECT_EQ(DateTime(2024, 2, 29) + TimeSpan::FromDays(365), DateTime(2025, 2, 28));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1).AddTicks(1));
}

TEST(DateTimeTest, ResultsBeyondTheCalendarClamp) {
    EXPECT_EQ(DateTime::MinValue() - TimeSpan::FromDays(1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // So large a double does not fit an integer tick count, and converting it unchecked would be
    // undefined behaviour; it has to be limited before the conversion.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue() + TimeSpan::MinValue(), DateTime::MinValue());
    // Taking away the most negative span moves forward in time, so the result stops at the upper
    // limit.
    EXPECT_EQ(DateTime::MinValue() - TimeSpan::MinValue(), DateTime::MaxValue());
    EXPECT_EQ(DateTime(-5), DateTime::MinValue());
}

TEST(DateTimeTest, TextFormAndReadBack) {
    EXPECT_EQ(DateTime(2024, 3, 7, 9, 5, 1).ToString(), "03/07/2024 09:05:01");
    // The fraction appears only when it is not zero, and then with seven digits, one tick being
    // the last place: 250 ms are 2,500,000 ticks.
    EXPECT_EQ(DateTime(2024, 3, 7, 9, 5, 1, 250).ToString(), "03/07/2024 09:05:01.2500000");
    EXPECT_EQ(DateTime::MinValue().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59.9999999");
    // Dates one tick away from a round value would show a digit lost on the way through text.
    const DateTime samples[] = {DateTime::MinValue(),
                                DateTime::MaxValue(),
                                DateTime::MinValue().AddTicks(1),
                                DateTime(2024, 2, 29, 23, 59, 59).AddTicks(1234567),
                                DateTime(1999, 12, 31, 12),
                                DateTime(2024, 7, 4).AddTicks(-1)};
    for (const DateTime& d : samples) {
        const auto back = DateTime::Parse(d.ToString());
        // Stops before back is dereferenced, which an empty optional does not allow.
        ASSERT_TRUE(back.has_value()) << d.ToString();
        EXPECT_EQ(back->Ticks(), d.Ticks()) << d.ToString();
    }
    // A shorter fraction counts as decimal places, so .25 means 250 ms and not 25 ticks.
    EXPECT_EQ(DateTime::Parse("03/07/2024 09:05:01.25"), DateTime(2024, 3, 7, 9, 5, 1, 250));
}

TEST(DateTimeTest, MalformedTextIsRejected) {
    // Fields have a fixed width, separators are exact, and a point needs one to seven digits after
    // it. "+3" and "-024" have the right width, so they catch a reader that leaves signs to a
    // general number parser. The dates of 30 February and 29 February 2023 have valid digits but
    // do not exist.
    const char* texts[] = {"",
                           "03/07/2024",
                           "03/07/2024 09:05",
                           "3/7/2024 09:05:01",
                           "03/07/24 09:05:01",
                           "13/07/2024 09:05:01",
                           "00/07/2024 09:05:01",
                           "02/30/2024 09:05:01",
                           "02/29/2023 09:05:01",
                           "03/07/0000 09:05:01",
                           "03/07/2024 24:00:00",
                           "03/07/2024 09:60:01",
                           "03/07/2024 09:05:60",
                           "03/07/2024 09:05:01 ",
                           "03/07/2024 09:05:01x",
                           "03/07/2024 09:05:01.",
                           "03/07/2024 09:05:01.12345678",
                           "03/07/2024 09:05:01.12a",
                           "03-07-2024 09:05:01",
                           "03/07/2024T09:05:01",
                           " 03/07/2024 09:05:01",
                           "+3/07/2024 09:05:01",
                           "03/07/-024 09:05:01"};
    for (const char* text : texts) EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
}

TEST(DateTimeTest, SystemLocalNowIsAPlausibleDate) {
    const DateTime now = DateTime::FromSystemLocalNow();
    // The bounds are wide because the result depends on the machine's clock. They still catch a
    // date that fell back to the minimum or was clamped to the maximum.
    EXPECT_GE(now.Year(), 2020);
    EXPECT_LT(now.Year(), 9999);
}

}  // namespace
}  // namespace varnhold::platform
