#pragma once
// Fills the confirm dialog for a tower: a shop purchase, an owned tower's equip or unequip with its upgrade,
// or its sale.
#include "menu/ITowerConfirm.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

class ConfirmWindow;
class ItemData;
class TowerData;
class Window;

class ConfirmTower : public platform::Behaviour, public ITowerConfirm {
public:
    static constexpr int maxTowerLevel = 9;

    platform::Ref<ConfirmWindow> confirmWindow;

    void ConfirmTowerShop(const ItemData& itemData, Window& previousWindow) override;
    // `id` is an index into the account's inventory.
    void ConfirmSellTower(int id, int placePosition, Window& previousWindow) override;
    // `action` EquipTower or UnEquipTower picks the left button's action.
    void ConfirmInventoryTower(const ItemData& itemData, int id, int placePosition, Window& previousWindow,
                               TypeConfirm action) override;
    // T is EquipButton or UnEquipButton; `placePosition` is the inventory's selected place (negative: none).
    template <class T>
    void ConfirmInventoryTower(const ItemData& itemData, int id, int placePosition, Window* previousWindow);

private:
    // Cooldown and attack category.
    void SetTowerData(const TowerData& tower);
    // The level of inventory entry `id`; 0 when there is none.
    int InventoryLevel(int id) const;
};

}  // namespace varnhold
