#pragma once
// The tower window of the battle screen: six tower icons paid from the own mana pool; slides in for a
// chosen place and out after a build.
#include <array>
#include <cstddef>
#include <string>

#include "battle/IManaListener.h"
#include "battle/IPopupWindow.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace varnhold {

class Castle;
class ManaController;
class TowerFactory;
class TowerIconInGame;

class PopupWindow : public platform::Behaviour, public IPopupWindow, public IManaListener {
public:
    static constexpr size_t MaxTowerIconInGame = 6;
    static constexpr float kShownY = 0.0f;
    static constexpr float kHiddenY = 2500.0f;
    static constexpr float kSlideSeconds = 0.5f;

    // --- scene data
    std::array<platform::Ref<TowerIconInGame>, MaxTowerIconInGame> towerPopupIcons;
    std::string emptySlotTower;

    // --- wired by Initialize
    platform::Ref<ManaController> manaController;
    platform::Ref<Castle> castle;
    TowerFactory* towerFactory = nullptr;
    platform::Ref<platform::GameObject> spawnTowerPositionParticle;
    platform::EventHandler onClose;

    void Initialize(const PlayerBaseData::Towers& inventory, ManaController* manaController,
                    TowerFactory* towerFactory, platform::GameObject* spawnParticle) override;
    void Open();
    void Close();
    // IManaListener: the pool changed.
    void CheckMana(int32_t mp) override;

    void OnDisable() override;

private:
    void Slide(float y);
};

}  // namespace varnhold
