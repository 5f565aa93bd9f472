#pragma once
// One icon of the tower window: spends mana on a level-1 tower at the chosen place, then cools down; shows
// when mana is short.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform
class ManaController;
class PlayerTowerData;
class PopupWindow;
class TowerData;
class TowerFactory;

class TowerIconInGame : public platform::Behaviour {
public:
    // --- scene widgets
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::Image> coolDownImage;
    platform::Ref<platform::Image> manaCostImage;
    platform::Ref<platform::Text> cooldownText;
    platform::Ref<platform::Text> manaCostText;
    platform::Ref<platform::Button> spawnButton;
    platform::Ref<platform::GameObject> manaObject;
    std::string defaultBackGround;
    platform::Color emptyBackgroundColor = platform::Color(1.0f, 1.0f, 1.0f, 0.5f);
    // The level badge: its text, shown or hidden with its object.
    platform::Ref<platform::Text> level;

    // --- state
    platform::Ref<PopupWindow> popupWindow;
    std::shared_ptr<PlayerTowerData> inventoryItem;
    platform::Ref<ManaController> manaController;
    TowerFactory* towerFactory = nullptr;
    float cooldown = 0.0f;
    int32_t manaCost = 0;
    bool isCoolDown = false;
    bool isEmpty = false;

    void Initialize(std::shared_ptr<PlayerTowerData> inventoryItem, ManaController* manaController,
                    TowerFactory* towerFactory, PopupWindow* popupWindow);
    void EmptySlot(const std::string& sprite);
    // Refreshes the mana look; false (and no change) for an empty or cooling icon.
    bool CheckMana();
    // The icon's click.
    void SpawnTower();

private:
    const TowerData* Entry() const;
    platform::Routine CooldownRoutine();
    void EndCooldown();
    void PlaySound(int event) const;
    static void Show(platform::Component* widget, bool visible);
};

}  // namespace varnhold
