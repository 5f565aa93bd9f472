#pragma once
// One own tower place: releasing the pointer on it, during the fight, opens the tower window for it.
#include "battle/IOpenPopupWindowButton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"

namespace varnhold {

class BattleController;
class IPopupWindow;
class PopupWindow;
class TowerFactory;

class OpenPopupWindowButton : public platform::Behaviour,
                              public IOpenPopupWindowButton,
                              public platform::IPointerDownHandler,
                              public platform::IPointerUpHandler {
public:
    // Where the marker stands relative to the place.
    static constexpr float kMarkerShift = 0.725f;

    TowerFactory* towerFactory = nullptr;
    int indexPos = 0;
    platform::InterfaceRef<IPopupWindow> popupWindow;
    platform::Ref<BattleController> battleController;
    bool enable = false;
    platform::EventHandler OnButtonPress;
    platform::Ref<platform::GameObject> pressParticle;

    void Initialize(TowerFactory* towerFactory, IPopupWindow* popupWindow, int indexPos,
                    BattleController* battleController, platform::GameObject* pressParticle) override;
    void EnablePlace(bool value) { enable = value; }
    // The place was chosen.
    void Choose();

    // A press must begin on the place for its release to reach it.
    void OnPointerDown(const platform::PointerEventData&) override {}
    void OnPointerUp(const platform::PointerEventData& eventData) override;
};

}  // namespace varnhold
