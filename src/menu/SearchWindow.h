#pragma once
// The window over the war window while a battle is being found: a logo drops in, two lines slide in and the
// tips rotate; closing it stops the search.
#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class GameObject;
class Image;
}  // namespace platform
class LobbyManager;
class TipsEngine;

class SearchWindow : public Window {
public:
    static constexpr float kLogoShownY = 700.0f;
    static constexpr float kLogoHiddenY = 1200.0f;
    static constexpr float kLineHiddenX = 1100.0f;

    platform::Ref<LobbyManager> lobbyManager;
    platform::Ref<platform::GameObject> logoIcon;
    platform::Ref<platform::Image> upLineDecor;
    platform::Ref<platform::Image> downLineDecor;
    platform::Ref<TipsEngine> tipsEngine;
    float duration = 0.5f;

    void Open() override;
    // The back action: stops the tips and the search and returns to the war window.
    void Close() override;
};

}  // namespace varnhold
