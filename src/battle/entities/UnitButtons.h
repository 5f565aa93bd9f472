#pragma once
// The battle screen's row of unit buttons: one per chosen unit of the base, the rest shown empty.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/IManaListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class ManaController;
class MobData;
class MobIconInGame;
class PlayerMobData;
class UnitFactory;

class UnitButtons : public platform::Behaviour, public IManaListener {
public:
    // Scene data: the screen fixes how many buttons there are.
    std::vector<platform::Ref<MobIconInGame>> mobsIcons;

    // `mobDatas` is not needed: each chosen unit carries its catalogue entry.
    void Initialize(const std::vector<std::shared_ptr<PlayerMobData>>& playerMobDatas,
                    const std::vector<std::shared_ptr<MobData>>& mobDatas, UnitFactory* unitFactory,
                    ManaController* manaController);
    // IManaListener: every button refreshes its mana look.
    void CheckMana(int32_t mp) override;
};

}  // namespace varnhold
