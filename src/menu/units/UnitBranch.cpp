/*
 * Shows a tree branch as filled or empty: learning animates the fill to full, disabling empties it
 * at once.
 */
#include "menu/units/UnitBranch.h"

#include "platform/core/Engine.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Image.h"

namespace varnhold {

void UnitBranch::DisableBranch() {
    // A fill still running would raise the amount again after the reset to 0.
    fill.Kill();
    if (branch) branch->SetFillAmount(0.0f);
}

void UnitBranch::LearnBranch() {
    fill.Kill();
    if (!branch) return;
    fill = platform::WidgetTweens::DOFillAmount(GetEngine().Tweens(), *branch, 1.0f, duration);
    fill.SetEase(platform::Ease::Linear);
}

void UnitBranch::FillAll(const std::vector<platform::Ref<UnitBranch>>& branches, bool filled) {
    for (const platform::Ref<UnitBranch>& branch : branches) {
        if (!branch) continue;
        if (filled)
            branch->LearnBranch();
        else
            branch->DisableBranch();
    }
}

}  // namespace varnhold
