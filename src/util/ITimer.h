#pragma once
// What users of a countdown see: start it, stop it, read the time left, and be told when it runs out.
#include <functional>

namespace varnhold {

class ITimer {
public:
    virtual ~ITimer() = default;

    virtual const std::function<void()>& TimeOut() const = 0;
    virtual void SetTimeOut(std::function<void()> action) = 0;
    virtual float RemainingTime() const = 0;

    virtual void Start() = 0;
    virtual void ForceStop() = 0;
};

}  // namespace varnhold
