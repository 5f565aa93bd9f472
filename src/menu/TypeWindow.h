#pragma once
// The kinds of windows the menu tells apart (bottom-menu lighting, back action).
#include <cstdint>

namespace varnhold {

enum class TypeWindow : int32_t {
    Logo = 0,
    WarWindow = 1,
    UnitWindow = 2,
    TowerShopWindow = 3,
    InventoryWindow = 4,
    ShopWindow = 5,
    SettingsWindow = 6,
    SearchWindow = 7,
    NotificationWindow = 8,
    QuitWindow = 9,
    SpinWindow = 10,
};

}  // namespace varnhold
