#pragma once
// One tower cell of the inventory or shop grids: the tower's icon and level, and what a tap opens.
#include <memory>

#include "menu/TypeConfirm.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
}  // namespace platform
class ItemData;
class ItemLevel;
class ITowerConfirm;
class Window;

class Item : public platform::Behaviour {
public:
    TypeConfirm typeConfirm = TypeConfirm::Disable;
    platform::Ref<platform::Button> button;
    // Index into the account's inventory, or the catalogue id of a shop cell.
    int id = -1;
    // The tower place an equip targets; -1 for none.
    int placePosition = -1;
    std::shared_ptr<const ItemData> itemData;
    platform::Ref<ItemLevel> itemLevel;
    platform::Ref<platform::Image> iconItem;
    platform::Ref<platform::Image> iconBackground;
    // The component that implements ITowerConfirm.
    platform::Ref<platform::Component> confirmWindow;
    platform::Ref<Window> currentWindow;

    void SetItemData(std::shared_ptr<const ItemData> data, int itemId, TypeConfirm type, Window* window,
                     platform::Component* confirm, bool isShopItem, int place);
    // Opens the confirm dialog this cell's type names.
    void SelectItem();
    // Makes SelectItem the button's only click action.
    void ListenSelectItem();

    void Start() override;

private:
    ITowerConfirm* Confirm() const;
    int InventoryLevel() const;
};

}  // namespace varnhold
