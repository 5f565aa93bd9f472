#pragma once
// A sprite in a widget rectangle, optionally filled in part (cooldown sweeps, bars).
#include <string>

#include "platform/ui/Graphic.h"

namespace varnhold::platform {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;  // a name the front end resolves; empty draws a plain rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    // Kept within [0, 1]; a value that is not a number leaves the fill as it was.
    void SetFillAmount(float value);

private:
    float fill = 1.0f;
};

}  // namespace varnhold::platform
