#pragma once
// The shop's chests: four sold for gems, a free wooden one a day, and the one won on the spin wheel. Each
// draws a tower, adds it to the inventory and plays the opening window.
#include <memory>
#include <vector>

#include "account/catalogue/EconomyEnums.h"
#include "account/chest/ChestContents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/time/DateTime.h"

namespace varnhold {

namespace platform {
class Button;
class Text;
}  // namespace platform
class IOpenChestWindowView;
class PlayerAccount;
class TowerData;

class Chest : public platform::Behaviour {
public:
    platform::InterfaceRef<IOpenChestWindowView> openChestWindow;
    platform::Ref<platform::Text> adsChestTimerText;
    platform::Ref<platform::Button> adsChestButton;
    platform::Ref<platform::Button> adsChestTimerButton;
    int woodenChestPrise = 0;
    int silverChestPrise = 0;
    int goldenChestPrise = 0;
    int legendaryChestPrise = 0;
    platform::Ref<platform::Text> priceFieldWoodChest;
    platform::Ref<platform::Text> priceFieldSilverChest;
    platform::Ref<platform::Text> priceFieldGoldenChest;
    platform::Ref<platform::Text> priceFieldLegendaryChest;
    PlayerAccount* playerAccount = nullptr;
    platform::DateTime lastAdsOpen;
    platform::RoutineHandle adsChestRoutine;
    // The pools each chest draws from; also what the odds shown to the player are computed from.
    ChestContents contents = ChestContents::Standard();

    // The first Chest that starts, in any scene of this device's engine; null when there is none.
    static Chest* Ch(const platform::Engine& engine);

    void Start() override;
    void OnDestroy() override;

    void Initialize();
    void OpenWoodenChest();
    void OpenSilverChest();
    void OpenGoldenChest();
    void OpenLegendaryChest();
    // Run when the advertisement's reward is granted.
    void OpenRewardWoodenChest();
    // The free-chest button; the advertisement it would show is outside the game.
    void AdsOpenWoodenChest();
    // A chest won on the wheel: always from the Normal pool, shown as the chest that was won.
    void OpenSpinChest(TypeChest typeChest);
    void StartAdsChestTimer();
    void StopAdsChestTimer();
    void AdsChestNotTime() {}

    int Price(TypeChest chest) const;
    // The chances the chest dialog shows for a paid or free chest of that kind.
    std::vector<ChestOdds> Odds(TypeChest chest) const;

    // The pool every chest won on the wheel draws from.
    static constexpr TypeRarity kSpinPool = TypeRarity::Normal;

private:
    void OpenPaidChest(TypeChest chest);
    // Draws from `pool`, adds the tower and opens the window; false (nothing done) when the pool is empty.
    bool GrantTower(TypeRarity pool, TypeChest shownAs, const std::vector<ChestOdds>& odds);
    std::shared_ptr<TowerData> Draw(TypeRarity pool);
    void ShowPrices();
    void ShowFreeChest(bool available);
    platform::Routine AdsChestTimer(platform::DateTime next);
};

}  // namespace varnhold
