#pragma once
// What a cell of the tower, unit or skill lists opens when it is tapped.
#include <array>
#include <cstdint>
#include <string_view>

#include "account/catalogue/EconomyEnums.h"

namespace varnhold {

enum class TypeConfirm : int32_t {
    Disable = 0,
    BuyTower = 1,
    Sell = 2,
    EquipTower = 3,
    UnEquipTower = 4,
    EquipUnit = 5,
    UnEquipUnit = 6,
    LearnUnit = 7,
    LearnSKill = 8,
    UpgradeSkill = 9,
};

template <>
struct EnumNames<TypeConfirm> {
    static constexpr std::array<std::string_view, 10> names{
        "Disable",   "BuyTower",    "Sell",      "EquipTower", "UnEquipTower",
        "EquipUnit", "UnEquipUnit", "LearnUnit", "LearnSKill", "UpgradeSkill"};
};

}  // namespace varnhold
