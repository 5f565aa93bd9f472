#pragma once
// The tower inventory: the base's six tower places with their towers, the other towers on category pages,
// and the equip mode in which a selected place takes the next tower tapped.
#include <string>
#include <vector>

#include "account/IInventoryWindowView.h"
#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Scrollbar;
class Text;
class Transform;
}  // namespace platform
class Item;
class NameWriteLineWindow;
class PlayerAccount;
class SpawnInventoryService;

class InventoryWindow : public Window, public IInventoryWindowView {
public:
    static constexpr float kPulseScale = 0.9f;
    static constexpr float kPulseSeconds = 1.5f;

    // One per tower place, in place order.
    std::vector<platform::Ref<platform::Transform>> placesForSelectTowers;
    platform::Ref<NameWriteLineWindow> nameWriteLineWindow;
    platform::Ref<SpawnInventoryService> spawnService;
    platform::Ref<platform::Text> userNameText;
    // Shown over the window while a place is selected.
    platform::Ref<platform::GameObject> lockedPanel;
    platform::Ref<platform::Transform> currentSelect;
    platform::Ref<platform::Text> lvlText;
    platform::Ref<platform::Scrollbar> lvlScroll;
    platform::Ref<platform::Text> sliderText;
    std::vector<platform::Ref<Item>> unequippedTowers;
    std::vector<platform::Ref<Item>> equippedTowers;
    bool isSelectPlace = false;

    void Open() override;
    void Close() override;
    // Wired to the six place buttons.
    void SelectPlace(int index);
    void UnSelectPlace();
    void SetUserName(const std::string& name) override;
    void OpenNameWindow();
    void LvlBarDisplay() override;

    void OnDestroy() override;

private:
    void ActivateInventoryWindow();
    void SpawnInventory();
    void MoveToPlace(Item& cell, int index);
    void StopListening();
    PlayerAccount* Account() const;
};

}  // namespace varnhold
