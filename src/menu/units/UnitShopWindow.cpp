/*
 * Opens the unit window over the current base: the tree draws itself, then the window fills in its
 * own texts for points and learned units. Open does the full setup only when the window was not
 * already active, and Close ends the subscription made there. The relearn button is placed once,
 * on the first setup.
 */
#include "menu/units/UnitShopWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/PlayerAccount.h"
#include "menu/App.h"
#include "menu/units/TreeUnits.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace varnhold {

void UnitShopWindow::Open() {
    // Read before Show, which would otherwise hide whether the window was already open.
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

// The main camera's, or, in a menu without one, the window's canvas, which spans the screen.
float UnitShopWindow::ScreenAspect() const {
    if (const platform::Camera* camera = platform::Camera::main(GetEngine())) return camera->aspect();
    const auto* rect = GetComponent<platform::RectTransform>();
    const platform::Rect area = rect ? rect->rect() : platform::Rect{};
    // An area without height gives 0, which AdaptToAspect takes as unknown and does not raise the
    // button.
    return area.height > 0.0f ? area.width / area.height : 0.0f;
}

void UnitShopWindow::AdaptToAspect() {
    // The raise is added to the current height, so a second pass would lift the button again: from
    // 100 to 170, then to 240.
    if (isAdapting) return;
    const float aspect = ScreenAspect();
    // A 1080 by 2400 screen has aspect 0.45 and gets the raise; 1080 by 1920 has about 0.56 and
    // does not.
    if (relearnButton && aspect > 0.0f && aspect <= narrowScreenAspect) {
        const platform::Vector3 at = relearnButton->localPosition();
        relearnButton->SetLocalPosition({0.0f, at.y + narrowScreenRaise, 0.0f});
    }
    isAdapting = true;
}

}  // namespace varnhold
