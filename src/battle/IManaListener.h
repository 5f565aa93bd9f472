#pragma once
// Something that follows a mana pool (the unit buttons, the tower popup) to enable what the mana pays for.
#include <cstdint>

namespace varnhold {

class IManaListener {
public:
    virtual ~IManaListener() = default;
    // The pool's new mana.
    virtual void CheckMana(int32_t mp) = 0;
};

}  // namespace varnhold
