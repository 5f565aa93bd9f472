#pragma once
// The merge hint of the battle screen: arrows fading in and out one after another.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Image;
}

class MergeArrows : public platform::Behaviour {
public:
    // Neighbouring arrows lag a quarter of the 2-second cycle behind each other.
    static constexpr float kArrowLag = 63.75f;

    std::vector<platform::Ref<platform::Image>> arrows;

    // Opacity of arrow `i` of `n` at a time: a triangle wave between 0 and 1.
    static float Alpha(float time, int i, int n);
    void Update() override;
};

}  // namespace varnhold
