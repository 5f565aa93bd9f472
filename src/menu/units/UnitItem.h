#pragma once
// The tappable face of a unit cell: what a tap opens follows from the cell's state.
#include <memory>

#include "menu/TypeConfirm.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace varnhold {

namespace platform {
class Button;
class Image;
}  // namespace platform
class ConfirmUnit;
class MobData;
class Window;

class UnitItem : public platform::Behaviour {
public:
    // Index into the current base's AllBaseMob.
    int id = 0;
    TypeConfirm typeConfirm = TypeConfirm::Disable;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> iconItem;
    platform::Ref<platform::Image> iconBackground;
    platform::Ref<ConfirmUnit> confirmWindow;
    platform::Ref<Window> currentWindow;
    // Which unit this cell shows.
    std::shared_ptr<const MobData> mobData;

    // Makes SelectItem the button's only click action.
    void Start() override;
    // Opens the dialog for typeConfirm; other values do nothing.
    void SelectItem();
};

}  // namespace varnhold
