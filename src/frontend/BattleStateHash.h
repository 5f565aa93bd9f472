#pragma once
// A digest of a battle's course: each sample folds in every live unit's position and HP, every tower's kind,
// level and place, and both castles' HP and mana, so that two runs agree only if they played out alike.
#include <cstdint>
#include <span>

namespace varnhold {

class BattleController;

class BattleStateHash {
public:
    // Folds the battle as it stands now into the digest.
    void Sample(const BattleController& battle);
    uint64_t value() const { return hash; }
    int samples() const { return taken; }

private:
    void Add(std::span<const unsigned char> bytes);
    template <class T>
    void AddValue(T value);
    void AddUnits(const BattleController& battle);
    void AddTowers(const BattleController& battle);
    void AddCastles(const BattleController& battle);

    // 64-bit FNV-1a.
    uint64_t hash = 14695981039346656037ull;
    int taken = 0;
};

}  // namespace varnhold
