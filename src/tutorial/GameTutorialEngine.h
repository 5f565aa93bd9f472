#pragma once
// The battle's tutorial: the opponent of a tutorial battle. It holds places and the unit button back and
// lets the steps free one control at a time.
#include <array>
#include <vector>

#include "battle/IGameTutorialEngine.h"
#include "battle/TowerPlaces.h"
#include "tutorial/BaseTutorialEngine.h"

namespace varnhold {

namespace platform {
class Button;
}
class BattleController;
class OpenPopupWindowButton;
class PopupWindow;

class GameTutorialEngine : public BaseTutorialEngine, public IGameTutorialEngine {
public:
    TowerPlaces towerPlace;
    UnitFactory* unitFactory = nullptr;
    TowerFactory* towerFactory = nullptr;
    IPoolingTowers* poolingTowers = nullptr;
    platform::Ref<BattleController> battleController;
    platform::Ref<platform::GameObject> unitSpawnButtonObject;
    platform::Ref<platform::Button> unitSpawnButton;
    // The row's other unit buttons: held off while the tutorial runs, so that only its own button is used.
    std::vector<platform::Ref<platform::GameObject>> heldUnitButtons;
    platform::Ref<platform::GameObject> towerSpawnButton;
    platform::Ref<PopupWindow> popupWindow;
    platform::Ref<platform::GameObject> firstTower;
    platform::Ref<platform::GameObject> secondTower;

    void InitializeTutorial(UnitFactory* unitFactory, TowerFactory* towerFactory,
                            IPoolingTowers* poolingTowers, BattleController* battleController) override;
    void EndTutorial() override;
    void OnDestroy() override;

    platform::GameObject* GetTowerPlace(int index) const;
    OpenPopupWindowButton* PlaceButton(int index) const;
    // The tower standing on a place, or null.
    platform::GameObject* TowerOn(int index) const;
    void EnableTowerDrag(platform::GameObject* tower, bool enable) const;
    void SetUnitSpawnButton(bool on) const;
    // Spawns one bot unit of the current base's first unit.
    void SpawnBotUnit() const;
    void HoldOtherUnitButtons(bool held) const;
    void Pause() const;
    void UnPause() const;

private:
    // A battle that ends while a step waits (the player left it) shows its result, not the step.
    void HideStepAtBattleEnd();
};

}  // namespace varnhold
