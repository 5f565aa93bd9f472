/*
 * Drives the unit shop window with pointer taps and checks what each cell offers, what learning
 * and relearning cost, and which units reach the battle. The fixture's helpers tap a cell, confirm
 * in the dialog and read back the cell's confirm type, while wallet and base data show the result.
 * Some tests learn units directly on the base before the window opens, which sets up prerequisites
 * without spending gems. The last test follows a learned unit through the war window into the
 * battle scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ItemsMenu.h"
#include "battle/entities/MobIconInGame.h"
#include "battle/entities/UnitButtons.h"
#include "menu/ItemLevel.h"
#include "menu/UIManager.h"
#include "menu/WarWindow.h"
#include "menu/confirm/ConfirmButton.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/units/SkillItem.h"
#include "menu/units/TreeLevel.h"
#include "menu/units/TreeUnits.h"
#include "menu/units/UnitBranch.h"
#include "menu/units/UnitItem.h"
#include "menu/units/UnitItemTree.h"
#include "menu/units/UnitShopWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace varnhold::testing {
namespace {

struct UnitWindow : ::testing::Test {
    // Battle count 4: level index 3, shown as 4, three learn points; 100 gems.
    ItemsMenu menu;

    // Returns void because ASSERT_TRUE can only leave such a function. A failure here ends the
    // helper, not the test that called it.
    void OpenUnits() {
        menu.Tap("MenuBar", "UnitWindowButton");
        ASSERT_TRUE(menu.units().isActive());
    }
    // The node name is "cell" plus the unit's name, so "Archer" finds "cellArcher". The result is
    // dereferenced, so the name must belong to a cell in the shipped tree.
    UnitItemTree& Cell(const char* unit) const {
        return *menu.Widget("UnitShopWindow", ("cell" + std::string(unit)).c_str())
                    ->GetComponent<UnitItemTree>();
    }
    // The confirm type tells which dialog a tap would bring up: learn, unequip or, for a locked
    // cell, Disable.
    TypeConfirm Opens(const char* unit) const { return Cell(unit).item->typeConfirm; }
    SkillItem& Skill() const {
        return *menu.Widget("UnitShopWindow", "skillItem")->GetComponent<SkillItem>();
    }
    TreeUnits& Tree() const { return *menu.units().treeUnits; }
    void TapCell(const char* unit) { menu.Tap(&Cell(unit).gameObject()); }
    // Taps the cell and the dialog's action on the right, then lets the dialog slide away.
    void Learn(const char* unit) {
        TapCell(unit);
        menu.Tap("ConfirmWindow", "rightButton");
        menu.Run(1.1);
    }
    // Armed means that the click has a listener. Without one a tap on the button still lands but
    // changes nothing.
    bool RelearnArmed() const { return Tree().relearnButton->onClick.GetListenerCount() > 0; }
};

TEST_F(UnitWindow, CellsOpenAlongTheirPrerequisitesAndAnyOneLearnedIsEnough) {
    OpenUnits();
    EXPECT_EQ(Opens("Militia"), TypeConfirm::UnEquipUnit);
    EXPECT_EQ(Opens("Archer"), TypeConfirm::LearnUnit);
    EXPECT_EQ(Opens("Spearman"), TypeConfirm::LearnUnit);
    EXPECT_EQ(Opens("Crossbowman"), TypeConfirm::Disable);
    EXPECT_EQ(menu.units().availableText->text, "AVAILABLE \nPOINTS: 3");
    EXPECT_EQ(menu.units().amountUnit->text, "UNITS: 1\nSKILLS: 0");

    Learn("Archer");
    // Learning the archer takes 15 of the 100 gems and one of the three points.
    EXPECT_EQ(menu.wallet().gems(), 85);
    EXPECT_TRUE(menu.base().AllBaseMob[1]->isChoused);
    EXPECT_EQ(Opens("Archer"), TypeConfirm::UnEquipUnit);
    EXPECT_EQ(Opens("Crossbowman"), TypeConfirm::LearnUnit);  // needs level 3; the base shows 4
    EXPECT_EQ(menu.units().availableText->text, "AVAILABLE \nPOINTS: 2");
    EXPECT_TRUE(Cell("Archer").equipPanel->activeSelf());
    EXPECT_EQ(Cell("Archer").unitLevel->levelText->text, "1");
    // Gives the branch time to fill up to the newly learned cell before its fill amount is read.
    menu.Run(1.0);
    EXPECT_FLOAT_EQ(Cell("Archer").branches.front()->branch->fillAmount(), 1.0f);

    // The paladin needs the berserker or the ranger: the ranger's road is learned, the berserker's not.
    PlayerBaseData& base = menu.base();
    // Learned on the base itself, past the dialog and its level check, so that only the cells'
    // prerequisite logic is under test.
    for (int id : {3, 5, 7}) base.LearnUnit(id);
    EXPECT_TRUE(Cell("Ranger").IsLearned());
    EXPECT_FALSE(Cell("Berserker").IsLearned());
    EXPECT_TRUE(Cell("Paladin").CheckLearnedPreviousItem());
    EXPECT_EQ(Opens("Paladin"), TypeConfirm::Disable);  // open, but it needs level 8
}

TEST_F(UnitWindow, AUnitNeedingTheShownLevelCanBeLearnedAndOneLevelHigherStaysLocked) {
    menu.base().LearnUnit(
        2);  // the spearman opens the knight (level 4) and, through the crossbowman, nothing
    menu.base().LearnUnit(1);
    menu.base().LearnUnit(3);  // the crossbowman opens the battle mage (level 5)
    // The window opens after the base was changed, so its cells start from the learned units.
    OpenUnits();
    EXPECT_EQ(Opens("Knight"), TypeConfirm::LearnUnit);
    EXPECT_EQ(Opens("BattleMage"), TypeConfirm::Disable);
    // A locked cell still opens the dialog, but with both action buttons hidden, so there is
    // nothing to confirm.
    TapCell("BattleMage");
    EXPECT_TRUE(menu.confirm().isActive());
    EXPECT_FALSE(menu.confirm().leftButton->gameObject().activeSelf());
    EXPECT_FALSE(menu.confirm().rightButton->gameObject().activeSelf());
    // Level marks: gold up to the base's level index 3.
    for (const auto& mark : Tree().treeLevels)
        EXPECT_EQ(mark->line->sprite, mark->level <= 3 ? Tree().goldLine : Tree().grayLine) << mark->level;
}

TEST_F(UnitWindow, TheSkillCellStaysLockedUpToLevelFourEvenWithItsPrerequisitesLearned) {
    menu.base().LearnUnit(2);
    menu.base().LearnUnit(4);  // the knight, a prerequisite of the skill
    OpenUnits();
    EXPECT_EQ(Skill().typeConfirm, TypeConfirm::Disable);
    // The window is left while the base changes and then opened again, so the cell's type is read
    // after a new opening.
    menu.Tap("MenuBar", "WarWindowButton");
    menu.base().AddExperience(3);  // 7 battles: level index 4, shown 5
    menu.base().unitAvailablePoint = 1;
    OpenUnits();
    EXPECT_EQ(Skill().typeConfirm, TypeConfirm::LearnSKill);
    menu.Tap(&Skill().gameObject());
    EXPECT_EQ(menu.confirm().SkillLevel->levelText->text, "1");
    menu.Tap("ConfirmWindow", "rightButton");
    EXPECT_TRUE(menu.base().skillBuyed);
    EXPECT_EQ(Skill().typeConfirm, TypeConfirm::UpgradeSkill);
    // The skill took 15 of the 100 gems. The two LearnUnit calls above cost none.
    EXPECT_EQ(menu.wallet().gems(), 85);
}

TEST_F(UnitWindow, RelearnWorksOnceGemsCoverItAndGivesEveryPointBack) {
    // Leaves enough for one unit at 15 gems but, after that, too little for a relearn at 30.
    menu.wallet().SubtractGems(80);  // 20 left
    OpenUnits();
    Learn("Archer");  // 5 left
    EXPECT_FALSE(RelearnArmed());
    menu.Tap("UnitShopWindow", "relearnButton");
    EXPECT_TRUE(menu.base().AllBaseMob[1]->isBuyed);

    menu.wallet().AddGems(40);  // while the window is open
    // The window was not reopened, so the button has to follow the wallet's change by itself.
    EXPECT_TRUE(RelearnArmed());
    menu.Tap("UnitShopWindow", "relearnButton");
    EXPECT_FALSE(menu.base().AllBaseMob[1]->isBuyed);
    // Two points were left after the archer, and relearning gives back the one spent on it.
    EXPECT_EQ(menu.base().unitAvailablePoint, 3);
    // The starting unit stays chosen.
    EXPECT_EQ(menu.base().chouenMobData.size(), 1u);
    // 5 gems left plus 40 added makes 45, and the relearn takes 30.
    EXPECT_EQ(menu.wallet().gems(), 15);
    EXPECT_EQ(Opens("Archer"), TypeConfirm::LearnUnit);
    EXPECT_FALSE(RelearnArmed());  // 15 gems
}

TEST_F(UnitWindow, RelearnWithOnlyTheFirstUnitAtLevelOneDoesNothingAndCostsNothing) {
    OpenUnits();
    // 100 gems would cover the price, so it is the lack of anything to give back that stops the
    // relearn.
    menu.Tap("UnitShopWindow", "relearnButton");
    EXPECT_EQ(menu.wallet().gems(), 100);
    EXPECT_EQ(menu.base().unitAvailablePoint, 3);
}

TEST(UnitWindowAspect, OnAScreenOfAspectHalfOrNarrowerTheRelearnButtonIsRaisedOnceNotOnEveryOpen) {
    struct Case {
        int height;
        float raise;
    };
    // Width over height is about 0.46 for 2340, exactly 0.5 for 2160 and about 0.56 for 1920. The
    // middle case pins the boundary as included.
    for (const Case c : {Case{2340, 70.0f}, Case{2160, 70.0f}, Case{1920, 0.0f}}) {
        ItemsMenu menu;
        menu.engine.input().SetScreenSize(1080, c.height);
        // A frame passes with the new screen size before the starting position is read.
        menu.device.Frame();
        // Above the screen's bottom edge, whatever the canvas's height.
        auto above = [&menu] {
            return menu.units()
                .relearnButton->gameObject()
                .GetComponent<platform::RectTransform>()
                ->anchoredPosition()
                .y;
        };
        const float before = above();
        // Opened twice, because a raise repeated on each open would add up to 140 instead of 70.
        for (int open = 0; open < 2; ++open) {
            menu.Tap("MenuBar", "UnitWindowButton");
            ASSERT_TRUE(menu.units().isActive());
            menu.Tap("MenuBar", "WarWindowButton");
        }
        EXPECT_FLOAT_EQ(above(), before + c.raise) << c.height;
        // Set for the wide screen too, where the button does not move.
        EXPECT_TRUE(menu.units().isAdapting);
    }
}

TEST_F(UnitWindow, AUnitLearnedInTheTreeHasItsButtonInTheNextBattle) {
    OpenUnits();
    Learn("Spearman");
    menu.Tap("MenuBar", "WarWindowButton");
    EXPECT_FALSE(menu.units().isActive());
    menu.Tap("WarWindow", "playButton");
    menu.Run(3.2);
    ASSERT_EQ(menu.engine.Scenes().GetActiveScene().name, GameScenes::kBattleName);
    auto* buttons = menu.Find<UnitButtons>();
    ASSERT_NE(buttons, nullptr);
    std::vector<std::string> shown;
    // Slots without a unit are skipped, and the rest are compared in slot order.
    for (const auto& icon : buttons->mobsIcons)
        if (icon && !icon->isEmpty) shown.push_back(icon->nameUnit);
    EXPECT_EQ(shown, (std::vector<std::string>{"Militia", "Spearman"}));
    EXPECT_EQ(menu.device.ErrorCount(), 0u);
}

}  // namespace
}  // namespace varnhold::testing
