#pragma once
// How a tower kind finds its targets and attacks them; the same object shows the owner's shots on a mirror.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

class ITowerTypeAttack {
public:
    virtual ~ITowerTypeAttack() = default;
    // Replaces `targets` with the tower's new targets from the opposing units; tells the mirror about them.
    // Filled in place: a tower without a target in reach searches every frame.
    virtual void FindTarget(std::vector<platform::Ref<platform::GameObject>>& targets) = 0;
    // The stepped attack routine, run on the tower while it attacks.
    virtual platform::Routine Attack() = 0;
    // On a mirror: shows what the owner's tower just did.
    virtual void RPCSpawnShell() = 0;
};

}  // namespace varnhold
