#pragma once
// The prompt about where the progress is saved, with a "do not show again" toggle that the cloud-save
// gateway is told about.
#include "menu/Window.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace varnhold {

namespace platform {
class GameObject;
class Image;
class Transform;
}  // namespace platform
class FirestorManager;

class SaveProgressWindow : public Window {
public:
    static constexpr float kPanelSeconds = 0.5f;
    static constexpr float kPanelShownY = 250.0f;

    platform::Ref<platform::Transform> messagePanel;
    platform::Ref<platform::Image> background;
    platform::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.6f};
    // On: the player asked not to be shown the prompt again.
    bool isToggleOn = false;
    // The toggle's check mark, shown while the toggle is on.
    platform::Ref<platform::GameObject> toggleMark;
    // The gateway the toggle is reported to; the device account's when unset.
    FirestorManager* gateway = nullptr;

    void Open() override;
    void Close() override;
    void ToggleClick();
    void CloseEvent() {}

private:
    FirestorManager* Gateway() const;

    platform::Ref<Window> openedFrom;
};

}  // namespace varnhold
