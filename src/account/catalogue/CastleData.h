#pragma once
// One castle kind of the catalogue: its template and its level-1 stats.
#include <memory>
#include <string>

#include "account/catalogue/CastleModel.h"

namespace varnhold {

struct CastleData {
    std::shared_ptr<const CastleModel> CastleTemplate;
    // Unique: the other peer finds the castle kind by it.
    std::string Name;
    int HP = 0;
    // Base mana and base mana regeneration per second.
    int MP = 0;
    int MPStep = 0;
    int Defence = 0;
};

}  // namespace varnhold
