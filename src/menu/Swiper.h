#pragma once
// Turns the category pages of a tower grid by horizontal swipes and scrolls the current page by vertical
// drags, with a short glide at the end of a scroll and a snap back at the first and last pages.
#include <vector>

#include "menu/ISwiper.h"
#include "menu/TypeScroll.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace varnhold {

class CategoriesCursor;
class CategoryTower;

class Swiper : public platform::Behaviour, public ISwiper {
public:
    static constexpr float turnDuration = 0.5f;
    // Pointer travel on one axis before a drag takes a direction.
    static constexpr float kDirectionThreshold = 5.0f;
    // How far a scroll glides on after the pointer lets go, and for how long.
    static constexpr float kInertiaDistance = 50.0f;
    static constexpr float kInertiaDuration = 0.3f;

    // The strip holding all pages side by side.
    platform::Ref<platform::Transform> content;
    std::vector<platform::Ref<CategoryTower>> panels;
    platform::Ref<CategoriesCursor> cursor;
    TypeScroll typeScroll = TypeScroll::None;
    int idCurrentPanel = 0;
    platform::Vector2 panelOffset;
    platform::Vector2 contentOffset;
    platform::Vector2 startTouch;
    platform::Vector2 accumalationDelta;
    float preLastPosDrag = 0.0f;

    void OnBeginDrag(const platform::PointerEventData& eventData) override;
    void OnDrag(const platform::PointerEventData& eventData) override;
    void OnEndDrag(const platform::PointerEventData& eventData) override;

    void MoveToSelectPanel(int index);

private:
    platform::Transform* CurrentPageContent() const;
    void Inertia(float delta);
    void TurnPage(float delta);
    void MoveToPanel(int index);

    platform::Tween contentTween;
};

}  // namespace varnhold
