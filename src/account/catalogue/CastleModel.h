#pragma once
// Description of a castle template: its body, its flags and the flag colour of an enemy castle.
#include <string>
#include <vector>

#include "account/catalogue/ModelPart.h"

namespace varnhold {

struct CastleModel {
    std::string name;
    std::vector<ModelPart> parts;
    std::vector<ModelPart> flags;
    platform::Color enemyFlagColor;
};

}  // namespace varnhold
