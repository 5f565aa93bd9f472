/*
 * Runs the battle tutorial by first switching the player's controls off and then starting the step
 * list. InitializeTutorial stores the battle's services, holds the places and unit buttons and
 * hands over to StartTutorial; while steps run, the small helpers find places and towers and
 * switch single controls. EndTutorial gives the controls back, whereas a battle that ends early
 * only stops the routines and hides the panel. The place, button and tower references are shared
 * by all of this, and those for places and buttons must be filled before InitializeTutorial.
 */
#include "tutorial/GameTutorialEngine.h"

#include "account/PlayerAccount.h"
#include "battle/BattleController.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/OpenPopupWindowButton.h"
#include "battle/entities/TowerButton.h"
#include "battle/entities/UnitFactory.h"
#include "menu/App.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace varnhold {

void GameTutorialEngine::InitializeTutorial(UnitFactory* units, TowerFactory* towers, IPoolingTowers* pooling,
                                            BattleController* controller) {
    unitFactory = units;
    towerFactory = towers;
    poolingTowers = pooling;
    battleController = controller;
    // The subscription holds this object's address, which is why OnDestroy has to take it back.
    if (controller != nullptr)
        controller->OnBatleEndet.Subscribe<&GameTutorialEngine::HideStepAtBattleEnd>(this);
    unitSpawnButton =
        unitSpawnButtonObject ? unitSpawnButtonObject->GetComponent<platform::Button>() : nullptr;
    // The controls are held before StartTutorial, so that a step which frees one is not overruled
    // by this setup.
    SetUnitSpawnButton(false);
    HoldOtherUnitButtons(true);
    for (int i = 0; i < static_cast<int>(kTowerPlaceCount); ++i)
        if (OpenPopupWindowButton* place = PlaceButton(i)) place->enable = false;
    // Without a scriptable the list stays as it was, and StartTutorial runs on that.
    if (tutorialScriptable != nullptr) tutorialSteps = tutorialScriptable->GetTutorialSteps();
    StartTutorial();
}

// Undoes what InitializeTutorial held and lets the first tower be dragged again. The panel is
// hidden, not destroyed.
void GameTutorialEngine::EndTutorial() {
    if (stepPanel) stepPanel->SetActive(false);
    for (int i = 0; i < static_cast<int>(kTowerPlaceCount); ++i)
        if (OpenPopupWindowButton* place = PlaceButton(i)) place->enable = true;
    EnableTowerDrag(firstTower.Get(), true);
    SetUnitSpawnButton(true);
    HoldOtherUnitButtons(false);
}

void GameTutorialEngine::HideStepAtBattleEnd() {
    StopAllCoroutines();  // a step still in its start delay stays hidden too
    if (stepPanel) stepPanel->SetActive(false);
}

void GameTutorialEngine::OnDestroy() {
    if (battleController)
        battleController->OnBatleEndet.Unsubscribe<&GameTutorialEngine::HideStepAtBattleEnd>(this);
}

// An index out of range and an unfilled slot both give null, and PlaceButton and TowerOn pass that
// null on, so callers test one result.
platform::GameObject* GameTutorialEngine::GetTowerPlace(int index) const {
    if (index < 0 || index >= static_cast<int>(kTowerPlaceCount)) return nullptr;
    platform::Transform* place = towerPlace[static_cast<size_t>(index)].Get();
    return place != nullptr ? &place->gameObject() : nullptr;
}

OpenPopupWindowButton* GameTutorialEngine::PlaceButton(int index) const {
    platform::GameObject* place = GetTowerPlace(index);
    return place != nullptr ? place->GetComponent<OpenPopupWindowButton>() : nullptr;
}

platform::GameObject* GameTutorialEngine::TowerOn(int index) const {
    platform::GameObject* place = GetTowerPlace(index);
    NewTower* tower = place != nullptr ? NewTower::StandingOn(&place->transform()) : nullptr;
    return tower != nullptr ? &tower->gameObject() : nullptr;
}

// A null tower, or one without a TowerButton, is ignored; EndTutorial relies on this when no first
// tower was recorded.
void GameTutorialEngine::EnableTowerDrag(platform::GameObject* tower, bool enable) const {
    if (auto* handle = tower != nullptr ? tower->GetComponent<TowerButton>() : nullptr)
        handle->EnableTowerDrag(enable);
}

// Off means the button takes no press whatever the mana says.
void GameTutorialEngine::SetUnitSpawnButton(bool on) const {
    if (unitSpawnButton) unitSpawnButton->SetEnabled(on);
}

void GameTutorialEngine::HoldOtherUnitButtons(bool held) const {
    for (const auto& object : heldUnitButtons)
        if (auto* button = object ? object->GetComponent<platform::Button>() : nullptr)
            button->SetEnabled(!held);
}

// Takes the first entry of the current base's unit list. If the factory, the app, the account, the
// base or the units are lacking, it returns without spawning, and the caller is not told.
void GameTutorialEngine::SpawnBotUnit() const {
    App* app = App::Instance(GetEngine());
    if (unitFactory == nullptr || app == nullptr || !app->HasAccount()) return;
    const PlayerBaseData* base = app->PlayerAccount().GetCurrentBase();
    if (base == nullptr || base->AllBaseMob.empty()) return;
    unitFactory->CreateBot(base->AllBaseMob.front());
}

void GameTutorialEngine::Pause() const {
    if (battleController) battleController->TutorialPause();
}

void GameTutorialEngine::UnPause() const {
    if (battleController) battleController->TutorialUnPause();
}

}  // namespace varnhold
