#pragma once
// What a chest needs of the dialog that plays its opening: the odds it was drawn with and what it gave.
#include <string>

#include "account/catalogue/EconomyEnums.h"

namespace varnhold {

class TowerData;

class IOpenChestWindowView {
public:
    virtual ~IOpenChestWindowView() = default;
    virtual void ShowOdds(const std::string& odds) = 0;
    virtual void Initialize(TypeChest rarity, const TowerData& towerData) = 0;
};

}  // namespace varnhold
