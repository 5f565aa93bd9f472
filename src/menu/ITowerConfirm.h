#pragma once
// What a tower cell opens when it is tapped: the tower confirm dialog's three fronts.
#include "menu/TypeConfirm.h"

namespace varnhold {

class ItemData;
class Window;

class ITowerConfirm {
public:
    virtual ~ITowerConfirm() = default;
    virtual void ConfirmTowerShop(const ItemData& itemData, Window& previousWindow) = 0;
    // `id` is an index into the account's inventory.
    virtual void ConfirmSellTower(int id, int placePosition, Window& previousWindow) = 0;
    // `action` is EquipTower or UnEquipTower: the dialog's left button equips or unequips.
    virtual void ConfirmInventoryTower(const ItemData& itemData, int id, int placePosition,
                                       Window& previousWindow, TypeConfirm action) = 0;
};

}  // namespace varnhold
