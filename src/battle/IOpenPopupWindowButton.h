#pragma once
// The press handler of one own tower place as the set-up wires it.
namespace varnhold {

namespace platform {
class GameObject;
}
class BattleController;
class IPopupWindow;
class TowerFactory;

class IOpenPopupWindowButton {
public:
    virtual ~IOpenPopupWindowButton() = default;
    virtual void Initialize(TowerFactory* towerFactory, IPopupWindow* popupWindow, int indexPos,
                            BattleController* battleController, platform::GameObject* pressParticle) = 0;
};

}  // namespace varnhold
