/*
 * Pairs the buttons with the chosen units by index and passes mana changes on to each button that
 * still exists.
 */
#include "battle/entities/UnitButtons.h"

#include "account/owned/PlayerMobData.h"
#include "battle/entities/MobIconInGame.h"

namespace varnhold {

void UnitButtons::Initialize(const std::vector<std::shared_ptr<PlayerMobData>>& playerMobDatas,
                             const std::vector<std::shared_ptr<MobData>>&, UnitFactory* unitFactory,
                             ManaController* manaController) {
    for (size_t i = 0; i < mobsIcons.size(); ++i) {
        MobIconInGame* button = mobsIcons[i].Get();
        if (button == nullptr) continue;
        // With five buttons and three chosen units, indexes 3 and 4 are emptied; units beyond the
        // last button are ignored.
        const bool hasUnit = i < playerMobDatas.size() && playerMobDatas[i] != nullptr;
        if (hasUnit)
            button->SetupIcon(playerMobDatas[i], playerMobDatas[i]->Level, unitFactory, manaController);
        else
            button->EmptyButton();
    }
}

void UnitButtons::CheckMana(int32_t) {
    for (const auto& button : mobsIcons)
        if (button) button->CheckMana();
}

}  // namespace varnhold
