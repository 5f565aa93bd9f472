#pragma once
// The text layouts a countdown can show its remaining time in.
namespace varnhold {

enum class FormatType {
    Hours = 0,
    Minutes = 1,
    Seconds = 2,
    HoursTitle = 3,
    MinutesTitle = 4,
    SecondsTitle = 5,
    HoursSpaceTitle = 6,
    HoursAndFullSecondsTitle = 7,
};

}  // namespace varnhold
