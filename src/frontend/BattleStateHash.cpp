/*
 * Folds the visible state of a battle into one running 64-bit number, so that two runs can be
 * compared without storing their course. Each Sample adds units, towers and castles in a fixed
 * order on top of what earlier samples left. The result therefore depends on the order and number
 * of samples as well as on the values.
 */
#include "frontend/BattleStateHash.h"

#include <bit>
#include <cstring>

#include "battle/BattleController.h"
#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "battle/entities/EnemyUnit.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/NewUnit.h"

namespace varnhold {

namespace {
constexpr uint64_t kFnvPrime = 1099511628211ull;
// Marks between the parts, so that a unit more on one side cannot look like a tower on the other.
constexpr uint32_t kUnitsMark = 0x756e6974;
constexpr uint32_t kTowersMark = 0x746f7772;
constexpr uint32_t kCastlesMark = 0x63617374;
}  // namespace

// The FNV-1a step: XOR first, then multiply, with the product wrapping modulo 2 to the 64th.
// Swapping the two lines would give other digests.
void BattleStateHash::Add(std::span<const unsigned char> bytes) {
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= kFnvPrime;
    }
}

// Takes the value's bytes as they lie in memory, so the width of T is part of the digest: widening
// a field from 32 to 64 bits changes it even when the number stays the same.
template <class T>
void BattleStateHash::AddValue(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    Add(bytes);
}

void BattleStateHash::Sample(const BattleController& battle) {
    AddUnits(battle);
    AddTowers(battle);
    AddCastles(battle);
    ++taken;
}

void BattleStateHash::AddUnits(const BattleController& battle) {
    AddValue(kUnitsMark);
    for (const auto* list : {&battle.Units(BattleSide::Self), &battle.Units(BattleSide::Enemy)}) {
        // The full list length goes in, empty entries included: a list of 3 with one empty entry
        // adds 3 and then two units.
        AddValue(static_cast<uint32_t>(list->size()));
        for (const auto& unit : *list) {
            if (!unit) continue;
            const platform::Vector3 at = unit->transform().position();
            // The bits, not the value: -0 and +0, or two NaNs, must not pass for each other.
            AddValue(std::bit_cast<uint32_t>(at.x));
            AddValue(std::bit_cast<uint32_t>(at.y));
            AddValue(std::bit_cast<uint32_t>(at.z));
            // A unit keeps its health in either of two components; one with neither adds only its
            // position.
            if (const auto* own = unit->GetComponent<NewUnit>())
                AddValue(own->HP());
            else if (const auto* mirror = unit->GetComponent<EnemyUnit>())
                AddValue(mirror->HP);
        }
    }
}

void BattleStateHash::AddTowers(const BattleController& battle) {
    AddValue(kTowersMark);
    for (const auto* list : {&battle.Towers(BattleSide::Self), &battle.Towers(BattleSide::Enemy)}) {
        AddValue(static_cast<uint32_t>(list->size()));
        for (const auto& object : *list) {
            const NewTower* tower = object ? object->GetComponent<NewTower>() : nullptr;
            if (tower == nullptr) continue;
            AddValue(tower->assetID());
            AddValue(tower->towerGameLvl());
            AddValue(tower->placeIndex());
        }
    }
}

void BattleStateHash::AddCastles(const BattleController& battle) {
    AddValue(kCastlesMark);
    for (const auto* object : {&battle.selfCastle, &battle.enemyCastle}) {
        const Castle* castle = *object ? (*object)->GetComponent<Castle>() : nullptr;
        if (castle == nullptr) continue;
        AddValue(castle->HP());
        const ManaController* mana = castle->manaController();
        // A castle without a mana controller adds a 0, so its health is still followed by a mana
        // value.
        AddValue(mana != nullptr ? mana->MP : 0);
    }
}

}  // namespace varnhold
