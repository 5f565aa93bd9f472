#pragma once
// A countdown that runs frame by frame on a scene object, shows the time left in a text and signals the end.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "util/FormatType.h"
#include "util/ITimer.h"

namespace varnhold {

// The counting routine points back at its timer, so a timer is neither copied nor moved, and destroying
// one stops its routine.
class Timer : public ITimer {
public:
    static constexpr std::string_view keyHours = "{hours}";
    static constexpr std::string_view keyMinutes = "{minutes}";
    static constexpr std::string_view keySeconds = "{seconds}";

    Timer(platform::Behaviour& owner, platform::Text& timerText, FormatType formatType,
          float timeCountInSeconds);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::function<void()>& TimeOut() const override { return timeOut; }
    void SetTimeOut(std::function<void()> action) override { timeOut = std::move(action); }
    float RemainingTime() const override { return remainingTime; }

    void Start() override;
    void ForceStop() override;

    const std::string& Format() const { return format; }
    // The text shown for `seconds` left: hours, minutes and seconds of the whole milliseconds, days dropped.
    std::string FormatTime(float seconds) const;

private:
    platform::Routine Counting();
    void Display(float seconds);

    std::function<void()> timeOut;
    float remainingTime = 0.0f;
    platform::RoutineHandle routine;
    const platform::Ref<platform::Behaviour> owner;
    const platform::Ref<platform::Text> timerText;
    const float timeCountInSeconds;
    std::string format;
    std::map<FormatType, std::string> formatList;
};

}  // namespace varnhold
