#pragma once
// Animates one value of type T through a getter and a setter, from its value at the start to an end value.
#include <functional>
#include <utility>

#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenLerp.h"

namespace varnhold::platform {

template <class T>
class ValueTweenDriver final : public TweenDriver {
public:
    ValueTweenDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter(std::move(getter)), setter(std::move(setter)), endValue(end), target(end) {}

    void Capture(bool relative) override {
        if (getter) start = getter();
        target = relative ? tween_lerp::Offset(start, endValue) : endValue;
    }
    void Apply(float eased) override {
        if (setter) setter(tween_lerp::Lerp(start, target, eased));
    }

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue;
    T start{};
    T target;
};

}  // namespace varnhold::platform
