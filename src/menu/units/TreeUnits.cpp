/*
 * Draws the current base's unit tree and handles the paid relearn. Initialize picks the base,
 * draws and subscribes, so later changes to units redraw the tree and changes to gems re-arm the
 * button. SetupTree settles the unit cells before the skill cell, whose check reads the learned
 * flags of its prerequisites. Unfollow ends the subscriptions.
 */
#include "menu/units/TreeUnits.h"

#include <fmt/format.h>

#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/units/SkillItem.h"
#include "menu/units/TreeLevel.h"
#include "menu/units/UnitItemTree.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varnhold {

PlayerAccount* TreeUnits::Account() const {
    App* app = App::Instance(GetEngine());
    return app && app->HasAccount() ? &app->PlayerAccount() : nullptr;
}

void TreeUnits::Initialize() {
    // A repeated Initialize would otherwise subscribe twice or stay on a base the account has
    // since replaced.
    Unfollow();
    PlayerAccount* account = Account();
    currentBase = account ? account->bases[static_cast<size_t>(account->currentBase)] : nullptr;
    if (account && account->wallet) {
        account->wallet->ChangeGems.Subscribe<&TreeUnits::EnableRelearnButton>(this);
        followedWallet = account->wallet;
    }
    SetupTree();
    EnableRelearnButton();
    if (currentBase) {
        currentBase->OnUnitsChanged.Subscribe<&TreeUnits::SetupTree>(this);
        // Remembers the very object subscribed to, because the account's current base may be
        // another by the time Unfollow runs.
        followedBase = currentBase;
    }
}

// The account outlives the menu scene: the tree never stays on its events once it is off.
void TreeUnits::Unfollow() {
    // The weak pointers do not keep the wallet or base alive; one that is already gone needs no
    // unsubscribing.
    if (std::shared_ptr<Wallet> wallet = followedWallet.lock())
        wallet->ChangeGems.Unsubscribe<&TreeUnits::EnableRelearnButton>(this);
    if (std::shared_ptr<PlayerBaseData> base = followedBase.lock())
        base->OnUnitsChanged.Unsubscribe<&TreeUnits::SetupTree>(this);
    followedWallet.reset();
    followedBase.reset();
}

void TreeUnits::OnDisable() { Unfollow(); }

void TreeUnits::OnDestroy() { Unfollow(); }

void TreeUnits::SetupTree() {
    SetupTreeItems();
    SetupLevelTree();
    SetupSkill();
    if (priceRelearnText) priceRelearnText->text = fmt::format("{0}", priceRelearn);
    if (availableText)
        availableText->text =
            fmt::format("AVAILABLE \nPOINTS: {0}", currentBase ? currentBase->unitAvailablePoint : 0);
}

void TreeUnits::SetupTreeItems() {
    for (const platform::Ref<UnitItemTree>& cell : treeItems)
        if (cell) SetupCell(*cell);
}

void TreeUnits::SetupCell(UnitItemTree& cell) {
    if (!currentBase) {
        cell.DisableItem();
        return;
    }
    const std::string name = cell.ItemName();
    for (size_t id = 0; id < currentBase->AllBaseMob.size(); ++id) {
        const PlayerMobData& unit = *currentBase->AllBaseMob[id];
        if (unit.UnitData().Name() != name) continue;
        const int index = static_cast<int>(id);
        // The order of the tests matters: missing prerequisites disable even a bought unit, and
        // isChoused is tested before isBuyed. The level test uses displayed levels: baseLvl 3 is
        // level 4, so a cell needing 4 opens and one needing 5 stays disabled.
        if (!cell.CheckLearnedPreviousItem())
            cell.DisableItem();
        else if (unit.isChoused)
            cell.ActivateUnEquipItem(index, unit.Level);
        else if (unit.isBuyed)
            cell.ActivateEquipItem(index, unit.Level);
        else if (currentBase->baseLvl + 1 < cell.NeedLevel())
            cell.DisableItem();
        else
            cell.ActiveLearnItem(index);
    }
}

void TreeUnits::SetupLevelTree() {
    const int reached = currentBase ? currentBase->baseLvl : 0;
    for (const platform::Ref<TreeLevel>& mark : treeLevels) {
        if (!mark) continue;
        if (mark->level > reached)
            mark->SetColor(gray, grayLine);
        else
            mark->SetColor(gold, goldLine);
    }
}

void TreeUnits::SetupSkill() {
    SkillItem* skill = skillItem.Get();
    if (!skill) return;
    // A baseLvl of 3 gives 4 <= 4 and keeps the skill shut; a baseLvl of 4 gives 5 and leaves the
    // decision to the prerequisites.
    if (!currentBase || currentBase->baseLvl + 1 <= skillOpensAfterLevel ||
        !skill->CheckLearnedPreviousItem())
        skill->DisableItem();
    else if (currentBase->skillBuyed)
        skill->ActivateUpgrade(currentBase->skillLvl);
    else
        skill->ActiveLearnItem(currentBase->skillLvl);
}

void TreeUnits::EnableRelearnButton() {
    if (!relearnButton) return;
    relearnButton->onClick.RemoveAllListeners();
    PlayerAccount* account = Account();
    // The price is enforced by attaching the action: at a price of 30, 30 gems attach it and 29
    // leave the button without one.
    if (account && account->wallet && account->wallet->gems() >= priceRelearn)
        relearnButton->onClick.AddListener<&TreeUnits::Relearn>(this);
}

void TreeUnits::Relearn() {
    PlayerAccount* account = Account();
    if (!account || !account->wallet || !currentBase) return;
    bool holdsPoints = false;
    for (size_t id = 0; id < currentBase->AllBaseMob.size() && !holdsPoints; ++id) {
        const PlayerMobData& unit = *currentBase->AllBaseMob[id];
        // The unit at index 0 counts only above level 1, the others once bought; if none counts,
        // the method returns before any gems are taken.
        holdsPoints = id == 0 ? unit.Level > 1 : unit.isBuyed;
    }
    if (!holdsPoints) return;
    for (const platform::Ref<UnitItemTree>& cell : treeItems)
        if (cell && !cell->isFirsItemTree) cell->DisableItem();
    currentBase->RelearnUnit();
    // ActiveLearnItem does not clear the learned flag, so it is cleared here before SetupTree
    // draws the skill again.
    if (skillItem) skillItem->DisableItem();
    account->wallet->SubtractGems(priceRelearn);
    SetupTree();
    account->Gateway().UnitRelearn();
}

}  // namespace varnhold
