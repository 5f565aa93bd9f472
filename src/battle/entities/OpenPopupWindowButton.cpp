/*
 * Turns a pointer release over a tower place into an opened window: OnPointerUp drops releases
 * that end elsewhere, and Choose stores the place's index in the factory before opening the
 * window, so the factory already knows the place.
 */
#include "battle/entities/OpenPopupWindowButton.h"

#include <fmt/format.h>

#include "battle/BattleController.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerFactory.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerEventData.h"

namespace varnhold {

void OpenPopupWindowButton::Initialize(TowerFactory* factory, IPopupWindow* popup, int index,
                                       BattleController* controller, platform::GameObject* particle) {
    towerFactory = factory;
    popupWindow = popup;
    indexPos = index;
    battleController = controller;
    pressParticle = particle;
    enable = true;
}

void OpenPopupWindowButton::OnPointerUp(const platform::PointerEventData& eventData) {
    // Released elsewhere, the press was taken back.
    const platform::GameObject* over = eventData.pointerCurrent.Get();
    if (over == nullptr || over->GetComponentInParent<OpenPopupWindowButton>() != this) return;
    Choose();
}

void OpenPopupWindowButton::Choose() {
    GetEngine().Log().Info(fmt::format("{}", indexPos));
    // Outside the Game stage, or while the place is disabled, a choice does nothing beyond the log
    // line.
    if (!battleController || battleController->gameStage != GameStage::Game || !enable) return;
    if (towerFactory != nullptr) towerFactory->spawnIndexPos = indexPos;
    // A popup of another class fails the cast and is not opened, yet OnButtonPress is still
    // raised.
    if (auto* window = dynamic_cast<PopupWindow*>(popupWindow.Get())) window->Open();
    OnButtonPress.Raise();
    if (!pressParticle) return;
    const platform::Vector3 at = transform().position();
    pressParticle->transform().SetPosition({at.x - kMarkerShift, at.y + kMarkerShift, at.z});
    pressParticle->SetActive(true);
}

}  // namespace varnhold
