#pragma once
// The chest-opening dialog: shows the chest won, opens it on a tap or after 3 seconds and reveals the tower
// with its rarity; its continue button returns to the shop.
#include <string>

#include "account/catalogue/EconomyEnums.h"
#include "account/chest/IOpenChestWindowView.h"
#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform
class TowerData;

class OpenChestWindow : public Window, public IOpenChestWindowView {
public:
    // Where the revealed pieces rest before the opening, and where the continue button waits.
    static constexpr float kHiddenY = -400.0f;
    static constexpr float kContinueHiddenY = -1500.0f;
    static constexpr float kContinueShownY = -750.0f;
    static constexpr float kAutoOpenSeconds = 3.0f;

    platform::Ref<platform::Text> openText;
    platform::Ref<platform::Text> rarityText;
    platform::Ref<platform::Text> towerNameText;
    platform::Ref<platform::Image> towerImage;
    platform::Ref<platform::Image> backgroundTower;
    platform::Ref<platform::Image> chestImage;
    std::string woodenSprite = "Chest/Wooden/Closed";
    std::string silverSprite = "Chest/Silver/Closed";
    std::string goldenSprite = "Chest/Gold/Closed";
    std::string legendarySprite = "Chest/Legendary/Closed";
    std::string woodenOpen = "Chest/Wooden/Open";
    std::string silverOpen = "Chest/Silver/Open";
    std::string goldenOpen = "Chest/Gold/Open";
    std::string legendaryOpen = "Chest/Legendary/Open";
    platform::Ref<platform::Button> continueButton;
    // The shop's window, current again once this one closes.
    platform::Ref<Window> shopWindow;
    TypeChest rarityChest = TypeChest::Wooden;
    bool isOpen = false;
    float duration = 0.5f;
    float interval = 1.0f;
    // The chance of each rarity of the chest being opened, set by the chest before it opens the window.
    platform::Ref<platform::Text> oddsText;

    void Initialize(TypeChest rarity, const TowerData& towerData) override;
    void ShowOdds(const std::string& odds) override;
    void ClickChest();
    void Open() override;
    void Close() override;

    // "YOU HAVE GOLD CHEST!" and the like.
    static std::string ChestName(TypeChest chest);
    // The rarity line: its colour tag, the rarity's name and the base level it needs.
    static std::string RarityLine(const TowerData& towerData);

private:
    void ResetScene();
    const std::string& ClosedSprite(TypeChest chest) const;
    const std::string& OpenSprite(TypeChest chest) const;
    void PlayOpening();
    platform::Routine AutoOpen();

    platform::RoutineHandle autoOpen;
    platform::Ref<Window> openedFrom;
};

}  // namespace varnhold
