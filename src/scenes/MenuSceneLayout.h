#pragma once
// The menu scene as its data file gives it: the scene values and one widget tree per window.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "scenes/WidgetNode.h"

namespace varnhold {

struct MenuSceneLayout {
    // The cell grid of a tower window's pages and the colours of its category labels.
    struct TowerGrid {
        float distanceBetweenItems = 30.0f;
        float IndentOfSide = 180.0f;
        float IndentOfUp = 115.0f;
        int countItemsInLine = 4;
        int countItemsInCollum = 3;
        int defaultSizeIcon = 210;
        int sizeEquipTower = 150;
        platform::Color currentCategory{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
        platform::Color anotherCategories{1.0f, 1.0f, 1.0f, 1.0f};
    };
    struct Settings {
        int timeOutFindEnemy = 30;  // seconds a room search waits for an opponent
        std::string termsOfUseAddress;
        std::string privacyPolicyAddress;
        int nameCharacterLimit = 16;
        platform::Color gray{0.5f, 0.5f, 0.5f, 1.0f};  // the name dialog's blocked confirm button
        platform::Color backgroundColor;               // the name dialog's dimmed background
        platform::Color backGroundColor;               // the terms dialog's dimmed background
        TowerGrid inventoryGrid;
        TowerGrid shopGrid;
    };

    Settings settings;
    std::vector<WidgetNode> windows;

    // The top-level node of that name, or null.
    const WidgetNode* Window(std::string_view name) const {
        for (const WidgetNode& window : windows)
            if (window.name == name) return &window;
        return nullptr;
    }
};

}  // namespace varnhold
