#pragma once
// What the account needs of the energy controller: to be started from the stored energy and its date.
#include "platform/time/DateTime.h"

namespace varnhold {

class IEnergyController {
public:
    virtual ~IEnergyController() = default;
    virtual void Initialize(platform::DateTime time, int energy) = 0;
};

}  // namespace varnhold
