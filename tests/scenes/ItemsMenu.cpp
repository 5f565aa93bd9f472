/*
 * Brings the shipped menu to a known account state and finds its widgets for the tests that use
 * it. The constructor stores the preferences, starts the menu, waits out the logo and only then
 * loads the account, since the Bootstrap that takes it is looked up in the running scene.
 */
#include "ItemsMenu.h"

#include <gtest/gtest.h>

#include "menu/Bootstrap.h"
#include "menu/LobbyManager.h"
#include "menu/confirm/ConfirmWindow.h"
#include "menu/units/UnitShopWindow.h"
#include "platform/ui/RectTransform.h"
#include "scenes/WidgetLookup.h"

namespace varnhold::testing {

ItemsMenu::ItemsMenu(int battleCount, int gems) : engine(device.engine) {
    engine.Prefs().SetString("Name", "Ann");
    engine.Prefs().SetString("Terms", "true");
    engine.Prefs().SetInt(LobbyManager::kFirstGameKey, 1);
    std::string error;
    EXPECT_TRUE(device.game.StartMenu(error)) << error;
    Run(7.0);  // the logo, then the war window
    // The base is copied out of the layout, so the new battle count takes effect only once the
    // copy is put back under "Base0".
    AccountDictionary layout = account().NewPlayer();
    AccountDictionary base0 = *layout.GetDictionary("Base0");
    base0.Set("Experiance", battleCount);
    layout.Set("Base0", std::move(base0));
    layout.Set("PremiumCoin", gems);
    EXPECT_TRUE(Find<Bootstrap>()->PlayerAccountInit(layout, true));
}

platform::GameObject* ItemsMenu::Widget(const char* window, const char* name) const {
    for (const auto& object : engine.AllObjects()) {
        // Only an object directly under "Menu" counts as the window, and one already queued for
        // destruction is passed over. Without a match the result is null.
        const platform::Transform* parent = object->transform().parent();
        if (object->name == window && parent && parent->gameObject().name == "Menu" &&
            !object->IsDestroyQueued())
            return WidgetLookup::Find(*object, name);
    }
    return nullptr;
}

void ItemsMenu::Tap(platform::GameObject* widget) { device.Tap(widget); }

ConfirmWindow& ItemsMenu::confirm() const { return *Find<ConfirmWindow>(); }

UnitShopWindow& ItemsMenu::units() const { return *Find<UnitShopWindow>(); }

}  // namespace varnhold::testing
