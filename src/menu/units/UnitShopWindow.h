#pragma once
// The unit window: the current base's unit tree, its points and learned units, and the relearn button.
#include <memory>

#include "menu/Window.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Text;
class Transform;
}  // namespace platform
class PlayerBaseData;
class TreeUnits;

class UnitShopWindow : public Window {
public:
    // On screens of this aspect and narrower the relearn button is raised.
    static constexpr float narrowScreenAspect = 0.5f;
    static constexpr float narrowScreenRaise = 70.0f;

    platform::Ref<TreeUnits> treeUnits;
    platform::Ref<platform::Text> availableText;
    platform::Ref<platform::Text> amountUnit;
    platform::Ref<platform::Transform> relearnButton;
    std::shared_ptr<PlayerBaseData> currentBase;
    // Set once the relearn button has been placed for the screen.
    bool isAdapting = false;

    void Open() override;
    void Close() override;
    void Initialize();

private:
    float ScreenAspect() const;
    void AdaptToAspect();
};

}  // namespace varnhold
