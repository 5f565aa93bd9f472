/*
 * Opens chests in a running engine and follows what happens to gems, inventory and window. A paid
 * opening draws a rarity and a tower, takes the price, adds the tower and shows the window; too
 * few gems or an empty pool leave all three untouched. The fixture wires up the engine, app,
 * window and chest that a test works on, and scripted random values decide the draws. The free
 * chest is tested through its timer, with the engine's clock moved by hand.
 */
#include <gtest/gtest.h>

#include <map>

#include "account/AccountTestCatalogue.h"
#include "account/Wallet.h"
#include "account/catalogue/TowerData.h"
#include "account/chest/Chest.h"
#include "menu/App.h"
#include "menu/OpenChestWindow.h"
#include "platform/core/Engine.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

// Test towers by rarity: Normal 0, 1, 5; Great 2, 6; Epic 3; Legendary 4.
class ChestTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &engine.CreateGameObject("App").AddComponent<App>(Catalogue());
        engine.Step(1.0 / 60.0);
        ASSERT_TRUE(Account().Initialize(Account()._NewPlayer(), nullptr, nullptr, nullptr, nullptr, false));
        window = &engine.CreateGameObject("OpenChestWindow").AddComponent<OpenChestWindow>();
        window->openText = &Child("openText").AddComponent<platform::Text>();
        window->rarityText = &Child("rarityText").AddComponent<platform::Text>();
        window->towerNameText = &Child("towerNameText").AddComponent<platform::Text>();
        window->chestImage = &Child("chestImage").AddComponent<platform::Image>();
        window->backgroundTower = &Child("backgroundTower").AddComponent<platform::Image>();
        window->oddsText = &Child("oddsText").AddComponent<platform::Text>();
        window->gameObject().SetActive(false);
        chest = &engine.CreateGameObject("Chest").AddComponent<Chest>();
        chest->openChestWindow = window;
        chest->silverChestPrise = 30;
        chest->goldenChestPrise = 60;
        chest->adsChestButton = &engine.CreateGameObject("adsChestButton").AddComponent<platform::Button>();
        chest->adsChestTimerButton = &engine.CreateGameObject("timerButton").AddComponent<platform::Button>();
        chest->adsChestTimerText = &engine.CreateGameObject("timerText").AddComponent<platform::Text>();
        engine.Step(1.0 / 60.0);
        inventoryBefore = Account().Inventory.size();
    }

    // Virtual so a derived fixture can swap the catalogue. SetUp runs after construction, so its
    // call reaches the override.
    virtual std::shared_ptr<const varnhold::Catalogue> Catalogue() {
        return testing::AccountTestCatalogue::Load();
    }
    platform::GameObject& Child(const char* name) {
        platform::GameObject& child = engine.CreateGameObject(name);
        child.transform().SetParent(&window->transform());
        return child;
    }
    PlayerAccount& Account() { return app->PlayerAccount(); }
    Wallet& Purse() { return *Account().wallet; }
    // Goes through the wallet's own add and subtract, using the difference: from 70 to 100 it adds
    // 30. At the wanted amount it does nothing.
    void SetGems(int gems) {
        if (Purse().gems() > gems) Purse().SubtractGems(Purse().gems() - gems);
        if (Purse().gems() < gems) Purse().AddGems(gems - Purse().gems());
    }
    // Returns the lowest id held more often than at the last Remember(), or -1 if there is none.
    // Without a preceding Remember() the old counts are missing and any owned tower looks new.
    int NewestTower() const {
        // Every add sorts the inventory; the drawn one is whichever id the inventory gained.
        std::map<int, int> count;
        for (const auto& tower : app->PlayerAccount().Inventory) ++count[tower->TowerData().idItem()];
        for (auto& [id, n] : count)
            if (n > before[id]) return id;
        return -1;
    }
    // Takes the counts NewestTower() compares with, so it has to run before the chest is opened.
    void Remember() {
        before.clear();
        for (const auto& tower : app->PlayerAccount().Inventory) ++before[tower->TowerData().idItem()];
    }
    // Advances in steps of 1/60 s. Rounding in the sum can add one step, so the tests keep clear
    // of exact limits.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) engine.Step(1.0 / 60.0);
    }

    platform::Engine engine;
    App* app = nullptr;
    OpenChestWindow* window = nullptr;
    Chest* chest = nullptr;
    size_t inventoryBefore = 0;
    // Mutable because before[id] in the const NewestTower() inserts a zero for an id not held
    // earlier.
    mutable std::map<int, int> before;
};

TEST_F(ChestTest, RollBoundariesPickThePool) {
    struct Case {
        TypeChest chest;
        int roll;
        TypeRarity rarity;
    };
    // Pairs on both sides of the band edge at 80: in silver 79 is still Normal and 80 is Epic, in
    // gold 79 is Epic and 80 Legendary.
    const Case cases[] = {{TypeChest::Silver, 79, TypeRarity::Normal},
                          {TypeChest::Silver, 80, TypeRarity::Epic},
                          {TypeChest::Gold, 79, TypeRarity::Epic},
                          {TypeChest::Gold, 80, TypeRarity::Legendary}};
    for (const Case& c : cases) {
        SetGems(100);
        Remember();
        // The first value is the rarity roll, the second the place within that rarity's towers.
        // Gold with 80 and 0 gives tower 4, the only Legendary one.
        engine.random().Script({c.roll, 0});
        if (c.chest == TypeChest::Silver)
            chest->OpenSilverChest();
        else
            chest->OpenGoldenChest();
        const int id = NewestTower();
        // Fatal, so that -1 is never cast to a huge index below.
        ASSERT_GE(id, 0) << "roll " << c.roll;
        EXPECT_EQ(app->TowerAssets().towerDataList[static_cast<size_t>(id)]->Rarity().TypeRarity, c.rarity)
            << "roll " << c.roll;
        EXPECT_EQ(Purse().gems(), 100 - chest->Price(c.chest));
        EXPECT_EQ(window->rarityChest, c.chest);
    }
}

TEST_F(ChestTest, GemsEqualToThePriceOpenAndLeaveNothing_FewerDoNothing) {
    SetGems(29);
    chest->OpenSilverChest();
    EXPECT_EQ(Account().Inventory.size(), inventoryBefore);
    EXPECT_FALSE(window->isActive());
    EXPECT_EQ(Purse().gems(), 29);

    SetGems(30);
    chest->OpenSilverChest();
    EXPECT_EQ(Purse().gems(), 0);
    EXPECT_EQ(Account().Inventory.size(), inventoryBefore + 1);
    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(window->openText->text, "YOU HAVE SILVER CHEST!");
}

TEST_F(ChestTest, LegendarySpinChestYieldsANormalTowerShownAsLegendary) {
    Remember();
    // One value is enough, as this chest makes no rarity roll: 2 picks index 2 of the Normal
    // towers 0, 1, 5.
    engine.random().Script({2});
    chest->OpenSpinChest(TypeChest::Legendary);
    EXPECT_EQ(NewestTower(), 5);  // the third Normal tower
    EXPECT_EQ(window->openText->text, "YOU HAVE LEGENDARY CHEST!");
    EXPECT_EQ(window->chestImage->sprite, window->legendarySprite);
    EXPECT_NE(window->rarityText->text.find(">Normal</color> (Need level 1+)"), std::string::npos);
}

TEST_F(ChestTest, EpicRarityLineAndOpeningOnce) {
    SetGems(60);
    engine.random().Script({0, 0});  // gold: roll 0 -> Epic, tower 3
    chest->OpenGoldenChest();
    // The tag is the Epic colour 0.03, 0.5, 0.6, 1 scaled to bytes: 7.65 rounds to 08, 127.5 to
    // 80, 153 is 99 and 255 is FF.
    EXPECT_EQ(window->rarityText->text, "<color=#088099FF>Epic</color> (Need level 8+)");
    EXPECT_EQ(window->towerNameText->text, "Three");
    EXPECT_FLOAT_EQ(window->rarityText->transform().localScale().x, 0.0f);

    window->ClickChest();
    EXPECT_EQ(window->openText->text, "YOU OPEN GOLD CHEST!");
    // Opening writes this text, so the marker survives only if neither the second tap nor the
    // timer opens the chest again.
    window->openText->text = "marker";
    window->ClickChest();  // a second tap
    Run(3.5);              // and the auto-open after 3 s
    EXPECT_EQ(window->openText->text, "marker");
    Run(3.0);
    EXPECT_EQ(window->chestImage->sprite, window->goldenOpen);
    EXPECT_NEAR(window->rarityText->transform().localPosition().y, 60.0f, 0.01f);
}

TEST_F(ChestTest, ChestOpensItselfAfterThreeSeconds) {
    chest->OpenSpinChest(TypeChest::Wooden);
    // 2.9 s here and 3.1 s after the next run bracket the three-second limit.
    Run(2.9);
    EXPECT_FALSE(window->isOpen);
    Run(0.2);
    EXPECT_TRUE(window->isOpen);
    EXPECT_EQ(window->openText->text, "YOU OPEN WOODEN CHEST!");
}

// The same catalogue with no Legendary tower.
class EmptyPoolChestTest : public ChestTest {
protected:
    // The loader insists on every rarity, so the catalogue is changed after loading.
    std::shared_ptr<const varnhold::Catalogue> Catalogue() override {
        auto catalogue = std::make_shared<varnhold::Catalogue>(*testing::AccountTestCatalogue::Load());
        for (auto& tower : catalogue->TowerAssets.towerDataList) {
            if (tower->Rarity().TypeRarity != TypeRarity::Legendary) continue;
            // The copied catalogue still shares its towers through their pointers, so a tower is
            // cloned before it is changed; otherwise the loaded catalogue would change too.
            tower = std::make_shared<TowerData>(*tower);
            tower->towerShopSettings.typeRarity = TypeRarity::Epic;
            // The derived row is stored apart from typeRarity and must be replaced along with it;
            // row 2 is Epic.
            tower->towerShopSettings.rarity = Rarity::TowerTable()[2];
        }
        return catalogue;
    }
};

TEST_F(EmptyPoolChestTest, SpendsNothingAndShowsNothing) {
    SetGems(100);
    // Within the 100 gems, so the price is not what stops the opening.
    chest->legendaryChestPrise = 50;
    chest->OpenLegendaryChest();
    // 80 lands in gold's Legendary band, the one without towers.
    engine.random().Script({80});
    chest->OpenGoldenChest();
    EXPECT_EQ(Purse().gems(), 100);
    EXPECT_EQ(Account().Inventory.size(), inventoryBefore);
    EXPECT_FALSE(window->isActive());
    // The odds shown leave the empty pool out.
    const std::vector<ChestOdds> odds = chest->Odds(TypeChest::Gold);
    ASSERT_EQ(odds.size(), 1u);
    EXPECT_EQ(odds[0].rarity, TypeRarity::Epic);
}

TEST_F(ChestTest, FreeChestStartsItsDayLongTimer) {
    const platform::DateTime now = *platform::DateTime::TryCreate(2026, 12, 24, 12, 0, 0);
    engine.SetNow(now);
    // Exactly one day ago, the point at which the free chest is due again.
    Account().adsChestOpenTime = now - platform::TimeSpan::FromDays(1);
    chest->StartAdsChestTimer();
    EXPECT_TRUE(chest->adsChestButton->gameObject().activeSelf());
    EXPECT_FALSE(chest->adsChestTimerButton->gameObject().activeSelf());

    chest->OpenRewardWoodenChest();
    EXPECT_EQ(Account().adsChestOpenTime, now);
    EXPECT_FALSE(chest->adsChestButton->gameObject().activeSelf());
    EXPECT_TRUE(chest->adsChestTimerButton->gameObject().activeSelf());
    Run(0.1);
    // The remaining time is not written yet after 0.1 s; the later waits of 1.1 s give it time to
    // refresh.
    EXPECT_EQ(chest->adsChestTimerText->text, "00:00:00");
    // 7 h 5 min 9 s after the opening, 24:00:00 less 07:05:09 leaves 16:54:51, and the wait takes
    // off about one more second. The comparison leaves the last digit open for that.
    engine.SetNow(now + platform::TimeSpan::FromSeconds(3600 * 7 + 60 * 5 + 9));
    Run(1.1);
    // The clock moved on by the second waited.
    EXPECT_EQ(chest->adsChestTimerText->text.substr(0, 7), "16:54:5");
    // A full day after the stored opening time, the free chest's button comes back.
    engine.SetNow(now + platform::TimeSpan::FromDays(1));
    Run(1.1);
    EXPECT_TRUE(chest->adsChestButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace varnhold
