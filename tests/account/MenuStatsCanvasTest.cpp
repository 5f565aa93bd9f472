/*
 * Tests the menu line that shows energy, coins and gems. The canvas either writes the balances
 * when asked, through its three setters, or follows a wallet and rewrites the texts when a balance
 * changes. The tests also take away its sources one by one, since the wallet, the controller and
 * the canvas may each go before the others.
 */
#include <gtest/gtest.h>

#include <memory>

#include "account/AccountTestCatalogue.h"
#include "account/EnergyController.h"
#include "account/FirestorManager.h"
#include "account/MenuStatsCanvas.h"
#include "account/PlayerAccount.h"
#include "account/Wallet.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace varnhold {
namespace {

using platform::Text;

class MenuStatsCanvasTest : public ::testing::Test {
protected:
    // The dash marks a text nobody has written to, so a test can tell "nothing shown" from a shown
    // value.
    Text& NewText(const char* name) {
        Text& text = engine.CreateGameObject(name).AddComponent<Text>();
        text.text = "-";
        return text;
    }

    platform::Engine engine{{.clockStart = platform::DateTime(2024, 5, 17, 12, 0, 0)}};
    FirestorManager gateway;
    EnergyController& controller = engine.CreateGameObject("energy").AddComponent<EnergyController>(&gateway);
    MenuStatsCanvas& canvas = engine.CreateGameObject("stats").AddComponent<MenuStatsCanvas>();
    Text& energyText = NewText("energy");
    Text& coinText = NewText("coin");
    Text& gemsText = NewText("gems");
    // Needs the gateway, so it is declared after it. The tests hold the owning pointer and can
    // drop the wallet at will.
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>(1250, 31, nullptr, gateway);

    // Kept out of the set-up so that a test can call the canvas while it still has no references.
    void Wire() {
        canvas.energy = &energyText;
        canvas.coin = &coinText;
        canvas.premCoin = &gemsText;
        canvas.wallet = wallet;
        canvas.energyController = &controller;
    }
    void ShowAll() {
        canvas.SetEnergy();
        canvas.SetCoin();
        canvas.SetPremCion();
    }
};

TEST_F(MenuStatsCanvasTest, ShowsTheThreeBalances) {
    Wire();
    controller.Initialize(engine.Now(), 7);
    ShowAll();
    // Energy is shown against its maximum, the other two as bare numbers.
    EXPECT_EQ(energyText.text, "7 / 30");
    EXPECT_EQ(coinText.text, "1250");
    EXPECT_EQ(gemsText.text, "31");
}

TEST_F(MenuStatsCanvasTest, MissingReferencesAndADisabledCanvasShowNothing) {
    ShowAll();  // nothing wired
    EXPECT_EQ(energyText.text, "-");

    Wire();
    // The canvas does not keep the wallet alive, so dropping this pointer leaves it with none to
    // read.
    wallet.reset();  // the account replaced its wallet
    canvas.SetCoin();
    canvas.SetPremCion();
    EXPECT_EQ(coinText.text, "-");
    EXPECT_EQ(gemsText.text, "-");

    // The same holds for the controller: once its object is gone, the energy text must stay as it
    // was.
    engine.Destroy(&controller.gameObject());
    engine.Step(0.1);
    canvas.SetEnergy();
    EXPECT_EQ(energyText.text, "-");

    auto replaced = std::make_shared<const Wallet>(5, 6, nullptr, gateway);
    canvas.wallet = replaced;
    // The wallet is valid here, so the unchanged dash is due to the disabled canvas alone.
    canvas.SetEnabled(false);
    ShowAll();
    EXPECT_EQ(coinText.text, "-");
    canvas.SetEnabled(true);
    canvas.SetCoin();
    EXPECT_EQ(coinText.text, "5");
}

TEST_F(MenuStatsCanvasTest, AFollowedWalletKeepsTheBalancesCurrentUntilAnotherIsFollowedOrTheCanvasGoes) {
    Wire();
    controller.Initialize(engine.Now(), 30);
    // Following writes the current balances at once, energy included, without waiting for a first
    // change.
    canvas.Follow(wallet);
    EXPECT_EQ(coinText.text, "1250");
    EXPECT_EQ(energyText.text, "30 / 30");
    // From here no setter is called by the test: 1250 + 300, 31 + 3 and 30 - 1 arrive through the
    // change events.
    wallet->AddCoin(300);
    wallet->AddGems(3);
    controller.SubtractEnergy(1);
    EXPECT_EQ(coinText.text, "1550");
    EXPECT_EQ(gemsText.text, "34");
    EXPECT_EQ(energyText.text, "29 / 30");

    auto replaced = std::make_shared<Wallet>(1000, 27, nullptr, gateway);
    // The first wallet is still alive in the fixture and still announces changes, so switching has
    // to end the subscription to it.
    canvas.Follow(replaced);
    EXPECT_EQ(coinText.text, "1000");
    wallet->AddCoin(5);  // the old wallet is no longer shown
    EXPECT_EQ(coinText.text, "1000");

    engine.Destroy(&canvas.gameObject());
    engine.Step(0.1);
    replaced->AddCoin(5);  // nobody is left listening
    controller.SubtractEnergy(1);
    // Subscriptions left behind would call into a destroyed canvas; the counts show that both
    // lists are empty.
    EXPECT_EQ(replaced->ChangeCoin.Count(), 0u);
    EXPECT_EQ(controller.ChangeEnergy.Count(), 0u);
}

TEST_F(MenuStatsCanvasTest, TheAccountStartsTheControllerFromItsStoredEnergy) {
    AccountServices services;
    services.catalogue = testing::AccountTestCatalogue::Load();
    services.gateway = &gateway;
    services.clock = [this] { return engine.Now(); };
    PlayerAccount account(services);
    AccountDictionary layout = account.NewPlayer();
    layout.Set("Energy", 20);
    // An hour holds two whole 1440 s periods, so the stored 20 becomes 22 when the account starts
    // the controller.
    layout.Set("DateEnergy", engine.Now().AddSeconds(-3600).ToString());

    // The two null arguments are views the account can start without.
    ASSERT_TRUE(account.Initialize(layout, &canvas, &controller, nullptr, nullptr, true));
    EXPECT_EQ(controller.energy(), 22);
    Wire();
    // Must follow Wire, which points the canvas at the fixture's wallet with its 1250 coins. The
    // account makes its own from the layout.
    canvas.wallet = account.wallet;
    ShowAll();
    EXPECT_EQ(energyText.text, "22 / 30");
    EXPECT_EQ(coinText.text, "1000");
    EXPECT_EQ(gemsText.text, "27");
}

}  // namespace
}  // namespace varnhold
