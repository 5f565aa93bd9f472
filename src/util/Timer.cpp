/*
 * Counts down in a coroutine run by the owner behaviour. The constructor picks a text layout by
 * format type, Start launches Counting, and each frame that routine lowers the remaining time and
 * shows it through Display and FormatTime. When no time is left it calls the time-out action and
 * finishes; ForceStop ends it early without that call.
 */
#include "util/Timer.h"

#include <utility>

#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/time/TimeSpan.h"

namespace varnhold {

using platform::Behaviour;
using platform::Routine;
using platform::Text;

namespace {

std::map<FormatType, std::string> BuildFormatList() {
    return {
        {FormatType::Hours, "{hours}:{minutes}:{seconds}"},
        {FormatType::Minutes, "{minutes}:{seconds}"},
        {FormatType::Seconds, "{seconds}"},
        {FormatType::HoursTitle, "{hours}h:{minutes}m:{seconds}s"},
        {FormatType::MinutesTitle, "{minutes}m:{seconds}s"},
        {FormatType::SecondsTitle, "{seconds}s"},
        {FormatType::HoursSpaceTitle, "{hours}h {minutes}m {seconds}s"},
        {FormatType::HoursAndFullSecondsTitle, "{hours}h {minutes}m {seconds} seconds"},
    };
}

// Leaves the text as it is when the key is absent.
void ReplaceAll(std::string& text, std::string_view key, int value) {
    const std::string number = std::to_string(value);
    // The search resumes after the inserted digits, so they are not scanned again.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + number.size()))
        text.replace(at, key.size(), number);
}

}  // namespace

Timer::Timer(Behaviour& owner, Text& timerText, FormatType formatType, float timeCountInSeconds)
    : owner(&owner),
      timerText(&timerText),
      timeCountInSeconds(timeCountInSeconds),
      formatList(BuildFormatList()) {
    // In this body `owner` is the reference parameter, not the member of the same name.
    auto selected = formatList.find(formatType);
    if (selected == formatList.end()) {
        // A value outside the table (damaged layout data) falls back to the full clock rather than nothing.
        owner.GetEngine().Log().Error("Timer: unknown format type " +
                                      std::to_string(static_cast<int>(formatType)));
        selected = formatList.find(FormatType::Hours);
    }
    format = selected->second;
}

Timer::~Timer() { ForceStop(); }

void Timer::Start() {
    if (!owner) return;
    routine = owner->StartCoroutine(Counting());
}

void Timer::ForceStop() {
    if (!routine) return;
    if (owner) owner->StopCoroutine(routine);
    routine = {};
}

Routine Timer::Counting() {
    const platform::Time& time = owner->GetEngine().time();
    remainingTime = timeCountInSeconds;
    for (;;) {
        // Written as a negation so that a NaN duration also ends at once. A duration of zero or
        // less signals without showing any text.
        if (!(remainingTime > 0.0f)) {
            if (timeOut) timeOut();
            co_return;
        }
        // Time is taken off before showing, so the expiry is signalled on the resumption after the
        // last value was shown.
        remainingTime -= time.deltaTime();
        Display(remainingTime);
        co_await platform::NextFrame();
    }
}

std::string Timer::FormatTime(float seconds) const {
    // Numbers are not padded: 3725 seconds reads "1:2:5" in the Hours layout. A layout without an
    // hours key drops them, so MinutesTitle gives "2m:5s".
    const auto span = platform::TimeSpan::FromMilliseconds(static_cast<double>(seconds) * 1000.0);
    std::string text = format;
    ReplaceAll(text, keySeconds, span.Seconds());
    ReplaceAll(text, keyMinutes, span.Minutes());
    ReplaceAll(text, keyHours, span.Hours());
    return text;
}

void Timer::Display(float seconds) {
    if (timerText) timerText->text = FormatTime(seconds);
}

}  // namespace varnhold
