/*
 * Fills the six icon slots from an inventory and slides the window along its local y between the
 * shown and hidden heights. Initialize stores the references that Close and OnDisable test before
 * use, and each mana change is passed on to the filled icon references.
 */
#include "battle/entities/PopupWindow.h"

#include "battle/Castle.h"
#include "battle/ManaController.h"
#include "battle/entities/TowerIconInGame.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace varnhold {

void PopupWindow::Initialize(const PlayerBaseData::Towers& inventory, ManaController* mana,
                             TowerFactory* factory, platform::GameObject* spawnParticle) {
    manaController = mana;
    towerFactory = factory;
    spawnTowerPositionParticle = spawnParticle;
    castle = mana != nullptr ? mana->GetComponent<Castle>() : nullptr;
    for (size_t i = 0; i < MaxTowerIconInGame; ++i) {
        TowerIconInGame* icon = towerPopupIcons[i].Get();
        if (icon == nullptr) continue;
        // An inventory may be shorter than the window: with four entries, slots 4 and 5 become
        // empty slots, as does a null entry.
        if (i < inventory.size() && inventory[i])
            icon->Initialize(inventory[i], mana, factory, this);
        else
            icon->EmptySlot(emptySlotTower);
    }
}

void PopupWindow::Slide(float y) {
    platform::TweenManager& tweens = GetEngine().Tweens();
    // Ends a slide still running under this window's key, so closing during an opening slide does
    // not leave two tweens writing y.
    tweens.Kill(platform::TransformTweens::KeyOf(*this));
    platform::TransformTweens::DOLocalMoveY(tweens, transform(), y, kSlideSeconds);
}

void PopupWindow::Open() { Slide(kShownY); }

void PopupWindow::Close() {
    Slide(kHiddenY);
    onClose.Raise();
    if (spawnTowerPositionParticle) spawnTowerPositionParticle->SetActive(false);
}

void PopupWindow::CheckMana(int32_t) {
    for (const auto& icon : towerPopupIcons)
        if (icon) icon->CheckMana();
}

void PopupWindow::OnDisable() {
    if (castle)
        castle->OnManaChanget.Unsubscribe<&IManaListener::CheckMana>(static_cast<IManaListener*>(this));
}

}  // namespace varnhold
