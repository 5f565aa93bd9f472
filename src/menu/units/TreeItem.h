#pragma once
// A cell of the unit tree that later cells can depend on: a unit cell or the skill cell.
#include "platform/core/Behaviour.h"

namespace varnhold {

class TreeItem : public platform::Behaviour {
public:
    bool IsLearned() const { return isLearned; }

protected:
    void SetIsLearned(bool value) { isLearned = value; }

private:
    bool isLearned = false;
};

}  // namespace varnhold
