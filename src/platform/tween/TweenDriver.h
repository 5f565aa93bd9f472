#pragma once
// What a tween animates: reads its start when the tween begins and writes the value for an eased progress.
namespace varnhold::platform {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Called once when the tween begins (after its delay), so chained tweens start where the last one ended.
    virtual void Capture(bool relative) = 0;
    // `eased` is 0 at the start and 1 at the end; values beyond come from overshooting curves.
    virtual void Apply(float eased) = 0;
};

}  // namespace varnhold::platform
