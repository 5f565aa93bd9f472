#pragma once
// One unit button of the battle screen: spends mana on a unit, then cools down; greys out while mana is
// short.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/IManaListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform
class ManaController;
class PlayerMobData;
class UnitFactory;

class MobIconInGame : public platform::Behaviour, public IManaListener {
public:
    // Every this many spawns from one button the spawn sounds like a battle cry.
    static constexpr int32_t kBattleCryEvery = 5;

    // --- scene widgets
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Image> background;
    platform::Ref<platform::Image> cooldownImage;
    platform::Ref<platform::Image> manaObject;
    platform::Ref<platform::Text> cooldownText;
    platform::Ref<platform::Text> manaCostText;
    platform::Ref<platform::Button> spawnButton;
    platform::Ref<platform::GameObject> levelObj;
    platform::Ref<platform::Text> level;
    platform::Ref<platform::Image> noMana;
    // The sprite of a slot without a unit.
    std::string empty;

    // --- state
    std::string nameUnit;
    float cooldown = 0.0f;
    int32_t manaCost = 0;
    bool isCoolDown = false;
    std::shared_ptr<PlayerMobData> playerMobData;
    bool isEmpty = false;
    int32_t countSpawnUnit = 0;

    void SetupIcon(std::shared_ptr<PlayerMobData> mobData, int level, UnitFactory* unitFactory,
                   ManaController* manaController);
    void EmptyButton();
    // Refreshes the mana look; false (and no change) for an empty or cooling button.
    bool CheckMana();
    // IManaListener: the same on a change of the pool.
    void CheckMana(int32_t mp) override;
    // The button's click.
    void SpawnUnit();

private:
    platform::Routine CooldownRoutine();
    void ShowCooldown(float timer);
    void EndCooldown();
    static void Show(const platform::Ref<platform::Image>& image, bool visible);
    void PlaySound(bool battleCry) const;

    UnitFactory* unitFactory = nullptr;
    platform::Ref<ManaController> manaController;
};

}  // namespace varnhold
