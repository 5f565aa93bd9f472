/*
 * Builds the tower and unit rarity tables from one shared recipe, so a grade has the same colour
 * in both.
 */
#include "account/catalogue/Rarity.h"

namespace varnhold {

namespace {

const platform::Color normalColor{0.2f, 0.8f, 0.5f, 1.0f};
const platform::Color greatColor{0.54f, 0.78f, 0.67f, 1.0f};
const platform::Color epicColor{0.03f, 0.5f, 0.6f, 1.0f};
const platform::Color legendaryColor{0.88f, 0.27f, 0.2f, 1.0f};

// Entries stand in enum order, so index 0 is Normal, which the shop settings rely on for their
// starting rarity. Normal is fixed at level 1.
std::array<Rarity, 4> Table(int great, int epic, int legendary) {
    return {Rarity(TypeRarity::Normal, 1, normalColor), Rarity(TypeRarity::Great, great, greatColor),
            Rarity(TypeRarity::Epic, epic, epicColor),
            Rarity(TypeRarity::Legendary, legendary, legendaryColor)};
}

}  // namespace

Rarity::Rarity(varnhold::TypeRarity typeRarity, int needLevel, platform::Color colorRarity)
    : TypeRarity(typeRarity), NeedLevel(needLevel), ColorRarity(colorRarity) {}

// An Epic tower needs displayed level 8, an Epic unit only 6.
std::array<Rarity, 4> Rarity::TowerTable() { return Table(4, 8, 20); }

std::array<Rarity, 4> Rarity::UnitTable() { return Table(1, 6, 8); }

}  // namespace varnhold
