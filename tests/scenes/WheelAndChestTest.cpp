#include <gtest/gtest.h>

#include "ItemsMenu.h"
#include "account/spin/SpinInfoPanel.h"
#include "menu/OpenChestWindow.h"
#include "menu/SpinWindow.h"
#include "menu/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {
namespace {

std::string TextOf(ItemsMenu& menu, const char* window, const char* name) {
    platform::GameObject* node = menu.Widget(window, name);
    auto* text = node ? node->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "<missing>";
}

// The shipped menu driven by the pointer: the war window's spin button, a free spin that lands on the wooden
// chest field, the chest dialog tapped twice, and its continue button.
TEST(WheelAndChest, AFreeSpinOnTheChestFieldOpensTheDialogWhichAnimatesOnce) {
    ItemsMenu menu;
    menu.Tap("WarWindow", "spinButton");
    menu.Run(1.0);
    auto* spin = menu.Find<SpinWindow>();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spin->isActive());
    EXPECT_EQ(TextOf(menu, "SpinWindow", "centralButtonText"), "FREE SPIN");
    EXPECT_EQ(TextOf(menu, "SpinWindow", "oddsText"), "Each of the 8 fields: 12.5%");

    const size_t towers = menu.account().Inventory.size();
    menu.engine.random().Script({2, 0});  // the third field (the wooden chest), then the first Normal tower
    menu.Tap("SpinWindow", "centralButton");
    menu.Run(0.5);
    EXPECT_EQ(TextOf(menu, "SpinWindow", "centralButtonText"), "BY ADS");
    EXPECT_EQ(TextOf(menu, "SpinWindow", "spinCount"), "Spins: <color=red>1/4</color>");
    EXPECT_EQ(menu.account().dailySpinCount, 1);
    menu.Run(3.0);

    auto* dialog = menu.Find<OpenChestWindow>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isActive());
    EXPECT_EQ(menu.account().Inventory.size(), towers + 1);
    EXPECT_EQ(dialog->openText->text, "YOU HAVE WOODEN CHEST!");
    EXPECT_EQ(dialog->oddsText->text.find("Chances: <color="), 0u);

    menu.Tap("OpenChestWindow", "chestImage");
    EXPECT_EQ(dialog->openText->text, "YOU OPEN WOODEN CHEST!");
    dialog->openText->text = "opened once";
    menu.Tap("OpenChestWindow", "chestImage");
    menu.Run(3.5);  // past the 3 s auto-open as well
    EXPECT_EQ(dialog->openText->text, "opened once");
    EXPECT_EQ(dialog->chestImage->sprite, dialog->woodenOpen);

    menu.Run(2.0);
    menu.Tap("OpenChestWindow", "continueButton");
    EXPECT_FALSE(dialog->isActive());
    // The dialog hands the focus to the shop, also when the wheel opened it.
    EXPECT_EQ(dialog->uiManager->currentWindow.Get(), dialog->uiManager->shopWindow.Get());
    menu.Tap("SpinWindow", "Close");
    EXPECT_FALSE(spin->isActive());
}

// A free spin on a gems field pays it and plays the wheel's turn and win on the effects channel.
TEST(WheelAndChest, AFreeSpinOnAGemsFieldPaysItWithTheWheelsSounds) {
    ItemsMenu menu;
    menu.Tap("WarWindow", "spinButton");
    menu.Run(1.0);
    ASSERT_NE(menu.account().wallet, nullptr);
    const int gems = menu.account().wallet->gems();
    menu.engine.AudioLog().Clear();
    menu.engine.random().Script({1});  // the second field: 5 gems
    menu.Tap("SpinWindow", "centralButton");
    menu.Run(3.5);
    EXPECT_EQ(menu.account().wallet->gems(), gems + 5);
    EXPECT_EQ(menu.engine.AudioLog().PlayedOn("Effects"),
              (std::vector<std::string>{"wheel_spin", "wheel_win"}));
}

}  // namespace
}  // namespace varnhold::testing
