#pragma once
// What the account tells the main menu window while it initialises.
#include <string>

#include "platform/time/DateTime.h"

namespace varnhold {

class IWarWindowView {
public:
    virtual ~IWarWindowView() = default;
    virtual void SetUserName(const std::string& name) = 0;
    virtual void StartAdsTimer(platform::DateTime lastShowingTime) = 0;
    virtual void LvlBarDisplay() = 0;
    virtual void SkillDisplay() = 0;
    virtual void StartDisplay() = 0;
    virtual void InitializeSpinTimer(platform::DateTime lastSpinTime) = 0;
};

}  // namespace varnhold
