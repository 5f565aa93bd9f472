/*
 * Turns a button press, a wheel win or an advertisement reward into one tower in the player's
 * inventory. Paid openings check and charge gems themselves, while the free and wheel openings
 * share a grant step that charges nothing; all of them pick a rarity pool first and then a tower
 * from it. The account pointer is shared state, fetched through Initialize on first need. The wait
 * for the next free chest is worked out from the opening time kept in the account, and a coroutine
 * shows it while two buttons swap places.
 */
#include "account/chest/Chest.h"

#include <fmt/format.h>

#include "account/IAccountOwner.h"
#include "account/PlayerAccount.h"
#include "account/Wallet.h"
#include "account/catalogue/TowerData.h"
#include "account/chest/IOpenChestWindowView.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Engine.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varnhold {

namespace {

// An unassigned text field is skipped, so a scene may leave some of them out.
void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

Chest* Chest::Ch(const platform::Engine& engine) { return engine.GetInstance<Chest>(); }

void Chest::Start() {
    platform::Engine& engine = GetEngine();
    // A later Chest leaves the registered one in place.
    if (!Ch(engine)) engine.SetInstance<Chest>(this);
}

void Chest::OnDestroy() {
    platform::Engine& engine = GetEngine();
    // Only the registered Chest clears the entry; destroying a second one must not unregister the
    // first.
    if (Ch(engine) == this) engine.SetInstance<Chest>(nullptr);
}

void Chest::Initialize() {
    PlayerAccount* account = IAccountOwner::AccountOf(GetEngine());
    // Without an account the pointer stays as it was, so callers test it again after this call.
    if (!account) return;
    playerAccount = account;
    lastAdsOpen = playerAccount->adsChestOpenTime;
    ShowPrices();
}

void Chest::ShowPrices() {
    SetText(priceFieldWoodChest, fmt::format("{0}", woodenChestPrise));
    SetText(priceFieldSilverChest, fmt::format("{0}", silverChestPrise));
    SetText(priceFieldGoldenChest, fmt::format("{0}", goldenChestPrise));
    SetText(priceFieldLegendaryChest, fmt::format("{0}", legendaryChestPrise));
}

int Chest::Price(TypeChest chest) const {
    switch (chest) {
        case TypeChest::Wooden:
            return woodenChestPrise;
        case TypeChest::Silver:
            return silverChestPrise;
        case TypeChest::Gold:
            return goldenChestPrise;
        case TypeChest::Legendary:
            return legendaryChestPrise;
    }
    // Reached only by a value outside the four chest kinds.
    return 0;
}

void Chest::OpenWoodenChest() { OpenPaidChest(TypeChest::Wooden); }
void Chest::OpenSilverChest() { OpenPaidChest(TypeChest::Silver); }
void Chest::OpenGoldenChest() { OpenPaidChest(TypeChest::Gold); }
void Chest::OpenLegendaryChest() { OpenPaidChest(TypeChest::Legendary); }

void Chest::OpenPaidChest(TypeChest chest) {
    if (!playerAccount) Initialize();
    if (!playerAccount || !playerAccount->wallet) return;
    Wallet& wallet = *playerAccount->wallet;
    const int price = Price(chest);
    // A balance equal to the price is enough: 50 gems buy a 50-gem chest.
    if (wallet.gems() < price) return;
    std::shared_ptr<TowerData> tower = Draw(contents.DrawPool(chest, GetEngine().random()));
    // An empty pool spends nothing and shows nothing.
    if (!tower) return;
    // Gems are taken only after a tower has been drawn, because the draw can come back null.
    wallet.SubtractGems(price);
    playerAccount->AddTowerToInventory(tower->idItem());
    if (openChestWindow) {
        openChestWindow->ShowOdds(ChestContents::OddsLine(Odds(chest)));
        openChestWindow->Initialize(chest, *tower);
    }
}

// Null when there is no account owner or the catalogue has no tower of this rarity.
std::shared_ptr<TowerData> Chest::Draw(TypeRarity pool) {
    const IAccountOwner* owner = IAccountOwner::Instance(GetEngine());
    if (!owner) return nullptr;
    return ChestContents::DrawTower(owner->TowerAssets(), pool, GetEngine().random());
}

std::vector<ChestOdds> Chest::Odds(TypeChest chest) const {
    const IAccountOwner* owner = IAccountOwner::Instance(GetEngine());
    return owner ? contents.Odds(chest, owner->TowerAssets()) : std::vector<ChestOdds>{};
}

bool Chest::GrantTower(TypeRarity pool, TypeChest shownAs, const std::vector<ChestOdds>& odds) {
    std::shared_ptr<TowerData> tower = Draw(pool);
    if (!tower || !playerAccount) return false;
    playerAccount->AddTowerToInventory(tower->idItem());
    if (openChestWindow) {
        openChestWindow->ShowOdds(ChestContents::OddsLine(odds));
        openChestWindow->Initialize(shownAs, *tower);
    }
    return true;
}

void Chest::OpenSpinChest(TypeChest typeChest) {
    Initialize();
    const IAccountOwner* owner = IAccountOwner::Instance(GetEngine());
    if (!owner) return;
    // The odds come from the wheel's own pool, not from the bands of the chest shown, so a
    // Legendary win still displays the Normal odds it was drawn with.
    GrantTower(kSpinPool, typeChest, ChestContents::PoolOdds(owner->TowerAssets(), kSpinPool));
}

void Chest::AdsOpenWoodenChest() {
    if (!playerAccount) Initialize();
}

void Chest::OpenRewardWoodenChest() {
    if (!playerAccount) Initialize();
    // A failed grant returns before the opening time is stamped, so the player keeps the free
    // chest for another try.
    if (!GrantTower(contents.DrawPool(TypeChest::Wooden, GetEngine().random()), TypeChest::Wooden,
                    Odds(TypeChest::Wooden)))
        return;
    const platform::DateTime now = GetEngine().Now();
    lastAdsOpen = now;
    // This must be set before the timer starts, since the timer adds one day to it.
    playerAccount->adsChestOpenTime = now;
    ShowFreeChest(false);
    StartAdsChestTimer();
}

void Chest::StartAdsChestTimer() {
    if (!playerAccount) Initialize();
    if (!playerAccount) return;
    const platform::DateTime next = playerAccount->adsChestOpenTime + platform::TimeSpan::FromDays(1);
    GetEngine().Log().Info(next.ToString());
    // Opened at 10:00 on Monday, the chest is free again from 10:00 on Tuesday; from then on no
    // coroutine is needed.
    if ((next - GetEngine().Now()).Ticks() <= 0) {
        ShowFreeChest(true);
        return;
    }
    ShowFreeChest(false);
    adsChestRoutine = StartCoroutine(AdsChestTimer(next));
}

void Chest::StopAdsChestTimer() {
    if (adsChestRoutine) StopCoroutine(adsChestRoutine);
    // The emptied handle makes a repeated stop do nothing.
    adsChestRoutine = {};
}

void Chest::ShowFreeChest(bool available) {
    SetShown(adsChestButton, available);
    SetShown(adsChestTimerButton, !available);
}

platform::Routine Chest::AdsChestTimer(platform::DateTime next) {
    while (true) {
        // The remaining time is taken from the clock on each pass instead of being counted down,
        // so late wake-ups do not add up to an error.
        const platform::DateTime now = GetEngine().Now();
        if (next <= now) {
            ShowFreeChest(true);
            co_return;
        }
        const platform::TimeSpan left = next - now;
        // With 5 hours, 7 minutes and 9 seconds left the text reads 05:07:09.
        SetText(adsChestTimerText,
                fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds()));
        co_await platform::WaitForSeconds(1.0f);
    }
}

}  // namespace varnhold
