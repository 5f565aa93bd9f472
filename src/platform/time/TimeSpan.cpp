/*
 * Builds durations from fractional units and does their arithmetic, stopping at the int64_t limits
 * where plain integers would overflow. The From functions scale and round in double, then
 * FromWholeTicks checks the range before casting; the operators rely on the two saturating
 * helpers.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>
#include <limits>

namespace varnhold::platform {

namespace {

// 2^63 is exactly representable; every double below it converts without overflow.
constexpr double kTickLimit = 9223372036854775808.0;

TimeSpan FromWholeTicks(double ticks) {
    if (std::isnan(ticks)) return TimeSpan::Zero();
    // Inclusive here but strict below, because 2^63 does not fit int64_t while -2^63 does.
    if (ticks >= kTickLimit) return TimeSpan::MaxValue();
    if (ticks < -kTickLimit) return TimeSpan::MinValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan FromScaled(double value, int64_t ticksPerUnit) {
    return FromWholeTicks(std::nearbyint(value * static_cast<double>(ticksPerUnit)));
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Addition overflows only when both operands share a sign, so the sign of b gives the
    // direction.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t diff = 0;
    if (!__builtin_sub_overflow(a, b, &diff)) return diff;
    // Subtracting a negative overflows upward. This also turns the negation of MinValue into
    // MaxValue.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromScaled(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromScaled(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromScaled(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromScaled(seconds, TicksPerSecond); }

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // Rounding before scaling drops fractions: 0.4 ms gives zero, not 4,000 ticks.
    return FromScaled(std::nearbyint(milliseconds), TicksPerMillisecond);
}

TimeSpan TimeSpan::operator-() const { return TimeSpan(SaturatingSub(0, ticks_)); }

TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatingAdd(a.Ticks(), b.Ticks())); }

TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatingSub(a.Ticks(), b.Ticks())); }

}  // namespace varnhold::platform
