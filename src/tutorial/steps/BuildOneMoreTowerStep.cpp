/*
 * Waits for a second tower while the battle is paused. BeginStep frees place 2 and subscribes to
 * its events: a press on the place hides the panel, closing the window brings it back, and
 * selfTowerSpawned ends the step. EndStep lifts the pause, drops the subscriptions, records the
 * tower and moves on.
 */
#include "tutorial/steps/BuildOneMoreTowerStep.h"

#include "battle/entities/OpenPopupWindowButton.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerFactory.h"
#include "tutorial/GameTutorialEngine.h"

namespace varnhold {

void BuildOneMoreTowerStep::InitializeStep(BaseTutorialEngine& tutorialEngine) {
    // Null under another kind of engine, and BeginStep then subscribes to nothing. The handlers
    // can therefore use gameEngine unchecked.
    gameEngine = dynamic_cast<GameTutorialEngine*>(&tutorialEngine);
    if (gameEngine != nullptr) gameEngine->SpawnBotUnit();
}

void BuildOneMoreTowerStep::BeginStep() {
    if (gameEngine == nullptr) return;
    gameEngine->Pause();
    // Subscribed here and not in InitializeStep, so a tower spawned during the start delay does
    // not end this step.
    if (gameEngine->towerFactory != nullptr)
        gameEngine->towerFactory->selfTowerSpawned.Subscribe<&BuildOneMoreTowerStep::OnTowerSpawned>(this);
    if (OpenPopupWindowButton* place = gameEngine->PlaceButton(kPlace)) {
        place->enable = true;
        place->OnButtonPress.Subscribe<&BuildOneMoreTowerStep::OnPlacePressed>(this);
    }
    if (gameEngine->popupWindow)
        gameEngine->popupWindow->onClose.Subscribe<&BuildOneMoreTowerStep::OnPopupClosed>(this);
}

// The window is open over the place: the panel steps aside until it closes.
void BuildOneMoreTowerStep::OnPlacePressed() {
    gameObject().SetActive(false);
    if (OpenPopupWindowButton* place = gameEngine->PlaceButton(kPlace)) place->enable = false;
}

void BuildOneMoreTowerStep::OnPopupClosed() {
    gameObject().SetActive(true);
    if (OpenPopupWindowButton* place = gameEngine->PlaceButton(kPlace)) place->enable = true;
}

void BuildOneMoreTowerStep::OnTowerSpawned() { EndStep(); }

// The subscriptions point at this object, and NextStep destroys its panel when another step
// follows, so they have to be gone by then.
void BuildOneMoreTowerStep::StopWaiting() {
    if (gameEngine->towerFactory != nullptr)
        gameEngine->towerFactory->selfTowerSpawned.Unsubscribe<&BuildOneMoreTowerStep::OnTowerSpawned>(this);
    if (OpenPopupWindowButton* place = gameEngine->PlaceButton(kPlace))
        place->OnButtonPress.Unsubscribe<&BuildOneMoreTowerStep::OnPlacePressed>(this);
    if (gameEngine->popupWindow)
        gameEngine->popupWindow->onClose.Unsubscribe<&BuildOneMoreTowerStep::OnPopupClosed>(this);
}

void BuildOneMoreTowerStep::EndStep() {
    if (gameEngine == nullptr) return;
    gameEngine->UnPause();
    StopWaiting();
    // After StopWaiting, a closing window can no longer reach OnPopupClosed and switch the place
    // back on.
    if (OpenPopupWindowButton* place = gameEngine->PlaceButton(kPlace)) place->enable = false;
    gameEngine->secondTower = gameEngine->TowerOn(kPlace);
    gameEngine->NextStep();
}

}  // namespace varnhold
