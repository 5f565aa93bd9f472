#pragma once
// The menu scene as its data file gives it: the scene values and one widget tree per window.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "scenes/WidgetNode.h"

namespace varnhold {

struct MenuSceneLayout {
    struct Settings {
        int timeOutFindEnemy = 30;  // seconds a room search waits for an opponent
        std::string termsOfUseAddress;
        std::string privacyPolicyAddress;
        int nameCharacterLimit = 16;
        platform::Color gray{0.5f, 0.5f, 0.5f, 1.0f};  // the name dialog's blocked confirm button
        platform::Color backgroundColor;               // the name dialog's dimmed background
        platform::Color backGroundColor;               // the terms dialog's dimmed background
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
