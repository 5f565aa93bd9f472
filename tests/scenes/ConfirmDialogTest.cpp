/*
 * Drives the confirm dialog through buying, selling, equipping, learning and upgrading. The
 * fixture opens it by way of its tower, unit and skill components, reads the texts and the
 * listeners on its two buttons, and presses them through the menu. Account, wallet and base then
 * show what a press really did. Closing is a slide that takes simulated time, so tests that open
 * the dialog repeatedly let it finish before the next opening.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ItemsMenu.h"
#include "menu/App.h"
#include "menu/ItemLevel.h"
#include "menu/UIManager.h"
#include "menu/confirm/ConfirmButton.h"
#include "menu/confirm/ConfirmSkill.h"
#include "menu/confirm/ConfirmTower.h"
#include "menu/confirm/ConfirmUnit.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/confirm/EquipButton.h"
#include "menu/confirm/EquipUnit.h"
#include "menu/confirm/SellButton.h"
#include "menu/confirm/UnEquipUnit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {
namespace {

// Builds the expected rich text: the current figure in large type, followed by the gain of the
// next level in small grey type.
std::string Figure(const char* shown, const char* gain) {
    return std::string("<size=45> ") + shown + " </size><color=#7d7d7d><size=35> (+" + gain +
           ")</size></color>";
}

TEST(FormattingUpgradeInfo, GrowsThreePercentPerLevelAndRoundsHalvesToEven) {
    struct Case {
        double value;
        int level;
        const char* shown;
        const char* gain;
    };
    // The figure is the value times 1.03 for each level above the first, and the gain is 3% of
    // that: 10.609 gives 0.31827, shown as 0.32. Level 0 counts as level 1, trailing zeros are
    // dropped, and a gain below half a hundredth shows as 0.
    const Case cases[] = {
        {10, 3, "10.61", "0.32"},  // 10, 10.3, 10.609
        {10, 1, "10", "0.3"},     {10, 0, "10", "0.3"},     {1.5, 1, "1.5", "0.04"},
        {0.125, 1, "0.12", "0"},  // 12.5 hundredths: the even neighbour
        {56, 8, "68.87", "2.07"}, {56, 9, "70.94", "2.13"}, {140, 2, "144.2", "4.33"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfirmWindow::FormattingUpgradeInfo(c.value, c.level), Figure(c.shown, c.gain))
            << c.value << " at " << c.level;
    EXPECT_EQ(ConfirmSkill::UpgradeAmountSkill(3, 1),
              "<size=45>+3%</size> <color=#7d7d7d><size=35> (+1%)</size></color>");
    // Skills grow by a flat point per level instead of by a percentage of the value: 3 at level 4
    // is 3 + 3 = 6.
    EXPECT_EQ(ConfirmSkill::UpgradeAmountSkill(3, 4),
              "<size=45>+6%</size> <color=#7d7d7d><size=35> (+1%)</size></color>");
    // Selling pays three tenths of the price, cut down to a whole number.
    EXPECT_EQ(SellButton::SellPrice(400), 120);
    EXPECT_EQ(SellButton::SellPrice(1799), 539);  // 539.7, truncated
}

struct ConfirmDialog : ::testing::Test {
    // Must stay the first member: the references below are bound in order of declaration, the
    // dialog from the menu and the buttons from the dialog.
    ItemsMenu menu;
    ConfirmWindow& dialog = menu.confirm();
    ConfirmButton& left = *dialog.leftButton;
    ConfirmButton& right = *dialog.rightButton;

    const TowerData& Tower(int id) const { return *menu.device.app()->TowerAssets().towerDataList[id]; }
    const MobData& Unit(int id) const { return menu.base().AllBaseMob[id]->UnitData(); }
    Window* Home() const { return menu.Find<UIManager>()->WarCanvas.Get(); }
    // A button counts as armed when a listener waits on its click. This is separate from
    // interactable, as an unarmed button can still be pressed and then does nothing.
    bool Armed(const ConfirmButton& button) const {
        return button.confirmButton->onClick.GetListenerCount() > 0;
    }
    bool Shown(const ConfirmButton& button) const { return button.gameObject().activeSelf(); }
    float X(const ConfirmButton& button) const { return button.transform().localPosition().x; }
    // Goes through the menu's tap instead of invoking the click event, so the press is made on the
    // button's object as a player would make it.
    void Press(ConfirmButton& button) { menu.Tap(&button.gameObject()); }
};

TEST_F(ConfirmDialog, AnOwnedTowerBelowLevelNineOffersTheUpgradeBesideTheEquipAndAtNineOnlyTheEquip) {
    struct Case {
        int level;
        bool twoButtons;
        std::string damage;
    };
    // Level 8 is the last that can be upgraded. The base damage is 30, so seven steps of 3% give
    // 36.896, shown as 36.9, and eight give 38.003, shown as 38.
    for (const Case& c : {Case{8, true, Figure("36.9", "1.11")}, Case{9, false, Figure("38", "1.14")}}) {
        PlayerTowerData& tower = *menu.account().Inventory[0];
        tower.Level = c.level;
        dialog.GetComponent<ConfirmTower>()->ConfirmInventoryTower(Tower(1), 0, 3, *Home(),
                                                                   TypeConfirm::EquipTower);
        EXPECT_TRUE(dialog.isActive());
        EXPECT_EQ(Shown(right), c.twoButtons) << c.level;
        // The left button moves aside to make room for the second one and returns to the middle
        // when it is alone, even though the same dialog is used again.
        EXPECT_EQ(X(left), c.twoButtons ? -175.0f : 0.0f) << c.level;
        EXPECT_EQ(Armed(right), c.twoButtons) << c.level;  // 100 gems cover the upgrade's 3
        EXPECT_TRUE(Armed(left));
        EXPECT_EQ(left.typeAction->text, "Equip");
        EXPECT_EQ(dialog.TowerLevel->levelText->text, std::to_string(c.level));
        EXPECT_EQ(dialog.amountDamage->text, c.damage);
        dialog.Close();
        // Long enough for the closing slide to end; the dialog remains active until then.
        menu.Run(1.1);
        EXPECT_FALSE(dialog.isActive());
    }
}

TEST_F(ConfirmDialog, TheShopShowsLevelOneWithTheCatalogueFiguresAndTheInventoryTheSameWithItsGain) {
    dialog.GetComponent<ConfirmTower>()->ConfirmTowerShop(Tower(0), *Home());
    EXPECT_EQ(dialog.TowerLevel->levelText->text, "1");
    // The shop shows the bare figure, whereas the inventory adds the gain of the next level in
    // brackets.
    EXPECT_EQ(dialog.amountDamage->text, "56");
    EXPECT_EQ(dialog.amountSpeedAttack->text, "1");
    EXPECT_EQ(dialog.amountCooldownOrHealth->text, "5 seconds");
    EXPECT_EQ(dialog.amountDefenceOrTypeAttack->text, "Damage");
    EXPECT_EQ(left.typeAction->text, "Buy");
    EXPECT_EQ(left.priceText->text, "400");
    EXPECT_FALSE(Shown(right));
    dialog.Close();
    menu.Run(1.1);

    dialog.GetComponent<ConfirmTower>()->ConfirmInventoryTower<EquipButton>(Tower(1), 0, 3, Home());
    EXPECT_EQ(dialog.amountDamage->text, Figure("30", "0.9"));
    EXPECT_EQ(dialog.amountSpeedAttack->text, Figure("2", "0.06"));
}

// The player's level is the base's shown level (4 here).
TEST_F(ConfirmDialog, TheRarityNamesTheLevelItNeedsOnlyWhileThePlayerIsBelowIt) {
    struct Case {
        int towerId;
        const char* text;
    };
    // At player level 4 the first two rarities are open, and only the one that needs 8 names its
    // level.
    for (const Case c : {Case{3, "Great"}, Case{0, "Normal"}, Case{7, "Epic (Need level 8+)"}}) {
        dialog.GetComponent<ConfirmTower>()->ConfirmTowerShop(Tower(c.towerId), *Home());
        EXPECT_EQ(dialog.rare->text, c.text) << c.towerId;
        EXPECT_EQ(dialog.rare->color, Tower(c.towerId).Rarity().ColorRarity);
        dialog.Close();
        menu.Run(1.1);
    }
    // The other side of the limit: level 3 is one short of the 4 that Great needs, while exactly 4
    // was enough above.
    EXPECT_EQ(ConfirmWindow::RarityText(Tower(3), 3), "Great (Need level 4+)");
}

TEST_F(ConfirmDialog, EquipNeedsAPlaceAndTheRarityLevel) {
    menu.account().AddTowerToInventory(3);  // Great: needs level 4, the base shows level 4
    menu.account().AddTowerToInventory(7);  // Epic: needs 8
    // Finds a tower's position by its asset, since the dialog takes an inventory index. It returns
    // -1 if the tower is not owned.
    auto index = [this](int assetId) {
        const auto& inventory = menu.account().Inventory;
        for (size_t i = 0; i < inventory.size(); ++i)
            if (inventory[i]->assetID == assetId) return static_cast<int>(i);
        return -1;
    };
    struct Case {
        int assetId;
        int place;
        bool armed;
    };
    // One case meets both conditions and each of the others breaks exactly one: no place (-1), or
    // a rarity above the player's level.
    for (const Case c : {Case{3, 2, true}, Case{3, -1, false}, Case{7, 2, false}}) {
        dialog.GetComponent<ConfirmTower>()->ConfirmInventoryTower<EquipButton>(
            Tower(c.assetId), index(c.assetId), c.place, Home());
        EXPECT_EQ(Armed(left), c.armed) << c.assetId << " on " << c.place;
        EXPECT_TRUE(left.confirmButton->interactable);  // greyed, still pressable
        EXPECT_EQ(left.typeAction->color, c.armed ? left.gold : left.gray);
        dialog.Close();
        menu.Run(1.1);
    }
}

TEST_F(ConfirmDialog, LearningCostsFifteenGemsAndUpgradingTenWhateverTheCatalogueSaysAndBothNeedAPoint) {
    // Confirms that the catalogue names another price, so the 15 and 10 expected below cannot have
    // come from it.
    ASSERT_EQ(Unit(1).PriceUpgrade(), 75);
    ConfirmUnit& units = *dialog.GetComponent<ConfirmUnit>();
    units.ConfirmLearnUnit(1, Unit(1), Home());
    EXPECT_EQ(right.priceText->text, "15");
    EXPECT_EQ(right.currencyImage->sprite, right.gems);
    Press(right);
    // The wallet starts with 100 gems: learning leaves 85 and the upgrade further down leaves 75.
    EXPECT_EQ(menu.wallet().gems(), 85);
    EXPECT_TRUE(menu.base().AllBaseMob[1]->isChoused);
    EXPECT_EQ(menu.base().unitAvailablePoint, 2);
    menu.Run(1.1);

    units.ConfirmInventoryUnit<UnEquipUnit>(Unit(1), 1, Home());
    EXPECT_EQ(right.priceText->text, "10");
    Press(right);
    EXPECT_EQ(menu.wallet().gems(), 75);
    EXPECT_EQ(menu.base().AllBaseMob[1]->Level, 2);
    menu.Run(1.1);

    // 75 gems would pay for either action, so the missing point alone must keep both buttons
    // unarmed.
    menu.base().unitAvailablePoint = 0;
    units.ConfirmInventoryUnit<UnEquipUnit>(Unit(1), 1, Home());
    EXPECT_FALSE(Armed(right));
    dialog.Close();
    menu.Run(1.1);
    units.ConfirmLearnUnit(2, Unit(2), Home());
    EXPECT_FALSE(Armed(right));
}

TEST_F(ConfirmDialog, LearningOrUpgradingAUnitOrTheSkillIsOfferedOnlyWithItsGemsAndAPoint) {
    ConfirmUnit& units = *dialog.GetComponent<ConfirmUnit>();
    ConfirmSkill& skill = *dialog.GetComponent<ConfirmSkill>();
    struct Action {
        const char* name;
        int price;
        std::function<void()> open;
    };
    // The actions are only opened and never pressed, so each can be offered again under every
    // purse without changing what the next case finds.
    const Action actions[] = {
        {"learn unit", 15, [&] { units.ConfirmLearnUnit(2, Unit(2), Home()); }},
        {"upgrade unit", 10, [&] { units.ConfirmInventoryUnit<UnEquipUnit>(Unit(0), 0, Home()); }},
        {"learn skill", 15, [&] { skill.ConfirmLearnSKill(); }},
        {"upgrade skill", 10, [&] { skill.ConfirmUpgradeSkill(1); }},
    };
    struct Purse {
        int gemsOverPrice;
        int points;
        bool armed;
    };
    // The purses probe the limits: the exact price with one point passes, one gem less fails, and
    // five gems to spare do not make up for a missing point.
    for (const Action& action : actions)
        for (const Purse purse : {Purse{0, 1, true}, Purse{-1, 1, false}, Purse{5, 0, false}}) {
            // Adds the difference to the target, which may be negative: with 100 gems and a target
            // of 14 it adds -86.
            menu.wallet().AddGems(action.price + purse.gemsOverPrice -
                                  menu.wallet().gems());  // to exactly that
            menu.base().unitAvailablePoint = purse.points;
            action.open();
            EXPECT_EQ(Armed(right), purse.armed)
                << action.name << " with " << menu.wallet().gems() << " gems, " << purse.points << " points";
            dialog.Close();
            menu.Run(1.1);
        }
}

TEST_F(ConfirmDialog, ASixthChosenUnitIsRefusedAndUnequipAlwaysWorks) {
    PlayerBaseData& base = menu.base();
    // One unit is already chosen at the start, so learning five more fills all six places.
    // Learning chooses a unit by itself only while there is room.
    for (int id = 1; id <= 5; ++id) {
        base.LearnUnit(id);
        ASSERT_TRUE(base.AllBaseMob[id]->isChoused);
    }
    base.LearnUnit(6);  // learned, not chosen: six are
    ASSERT_FALSE(base.AllBaseMob[6]->isChoused);
    ConfirmUnit& units = *dialog.GetComponent<ConfirmUnit>();
    units.ConfirmInventoryUnit<EquipUnit>(Unit(6), 6, Home());
    EXPECT_FALSE(Armed(left));
    EXPECT_EQ(left.confirmButton->image()->color, left.deactivationColor);
    // Pressing the refused button must have no effect; the checks after it cover both the list and
    // the unit's own flag.
    Press(left);
    EXPECT_EQ(base.chouenMobData.size(), 6u);
    EXPECT_FALSE(base.AllBaseMob[6]->isChoused);
    dialog.Close();
    menu.Run(1.1);

    units.ConfirmInventoryUnit<UnEquipUnit>(Unit(2), 2, Home());
    Press(left);
    EXPECT_EQ(base.chouenMobData.size(), 5u);
    EXPECT_FALSE(base.AllBaseMob[2]->isChoused);
}

TEST_F(ConfirmDialog, ABuyTakesTheCoinsAndGivesTheTowerOnceEvenWhenPressedAgainAsTheDialogSlidesAway) {
    const size_t owned = menu.account().Inventory.size();
    dialog.GetComponent<ConfirmTower>()->ConfirmTowerShop(Tower(0), *Home());
    // Lets the dialog slide in before the first press.
    menu.Run(0.4);
    Press(left);
    // The tower costs 400, which leaves 600 of the 1000 coins.
    EXPECT_EQ(menu.wallet().coin(), 600);
    ASSERT_EQ(menu.account().Inventory.size(), owned + 1);
    EXPECT_TRUE(dialog.isActive());  // sliding out: the inventory change closed it
    // Only part of the slide has passed, so the dialog is still on the screen and the button is
    // pressed a second time. The unchanged balance and inventory show that the purchase ran once.
    menu.Run(0.2);
    Press(left);
    EXPECT_EQ(menu.wallet().coin(), 600);
    EXPECT_EQ(menu.account().Inventory.size(), owned + 1);
    menu.Run(1.0);
    EXPECT_FALSE(dialog.isActive());
    // Once the slide has ended, the dialog must have let go of the component behind its left
    // button, and the home window must be current again.
    EXPECT_FALSE(dialog.LeftComponentButton);
    EXPECT_EQ(menu.Find<UIManager>()->currentWindow.Get(), Home());
}

TEST_F(ConfirmDialog, ClosedWhileStillSlidingInItSellsNothing) {
    const size_t owned = menu.account().Inventory.size();
    dialog.GetComponent<ConfirmTower>()->ConfirmSellTower(0, -1, *Home());
    EXPECT_EQ(right.priceText->text, "120");
    // Stops early in the opening slide, so the close arrives while the dialog is still coming in.
    menu.Run(0.1);
    menu.Tap("ConfirmWindow", "Close");
    // Pressed right after the close, before the dialog has gone; the sale must already be off.
    Press(right);
    menu.Run(1.1);
    EXPECT_EQ(menu.wallet().coin(), 1000);
    EXPECT_EQ(menu.account().Inventory.size(), owned);
    // Also shows that the opening slide did not carry on and bring the dialog back after the
    // close.
    EXPECT_FALSE(dialog.isActive());
}

}  // namespace
}  // namespace varnhold::testing
