#pragma once
// A line leading into a tree cell, drawn by filling its image.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace varnhold {

namespace platform {
class Image;
}

class UnitBranch : public platform::Behaviour {
public:
    platform::Ref<platform::Image> branch;
    float duration = 1.0f;

    // Empty at once.
    void DisableBranch();
    // Fills to the end over `duration`, linearly, from wherever it is.
    void LearnBranch();
    // Fills (or empties) every branch of a cell.
    static void FillAll(const std::vector<platform::Ref<UnitBranch>>& branches, bool filled);

private:
    platform::Tween fill;
};

}  // namespace varnhold
