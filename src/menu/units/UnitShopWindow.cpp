#include "menu/units/UnitShopWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/units/TreeUnits.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace varnhold {

void UnitShopWindow::Open() {
    const bool wasOpen = isActive();
    Show();
    BecomeMain();
    if (wasOpen) return;  // a dialog closing over the window only hands the focus back
    PlaySound(TypeSoundEvent::ButtonClick);
    Subscribe(*this);
    typeWindow = TypeWindow::UnitWindow;
    Initialize();
}

void UnitShopWindow::Close() {
    Hide();
    Unsubscribe(*this);
}

void UnitShopWindow::Initialize() {
    if (treeUnits) treeUnits->Initialize();
    App* app = App::Instance(GetEngine());
    PlayerAccount* account = app && app->HasAccount() ? &app->PlayerAccount() : nullptr;
    currentBase = account ? account->bases[static_cast<size_t>(account->currentBase)] : nullptr;
    const int points = currentBase ? currentBase->unitAvailablePoint : 0;
    if (availableText) availableText->text = fmt::format("AVAILABLE \nPOINTS: {0}", points);
    const auto learned = currentBase ? std::ranges::count_if(currentBase->AllBaseMob,
                                                             [](const auto& unit) { return unit->isBuyed; })
                                     : 0;
    if (amountUnit) amountUnit->text = fmt::format("UNITS: {0}\nSKILLS: 0", learned);
    AdaptToAspect();
}

void UnitShopWindow::AdaptToAspect() {
    if (isAdapting) return;
    const platform::Camera* camera = platform::Camera::main(GetEngine());
    if (camera && relearnButton && camera->aspect() <= narrowScreenAspect) {
        const platform::Vector3 at = relearnButton->localPosition();
        relearnButton->SetLocalPosition({0.0f, at.y + narrowScreenRaise, 0.0f});
    }
    isAdapting = true;
}

}  // namespace varnhold
