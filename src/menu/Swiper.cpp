/*
 * Turns one pointer drag into either a page turn or a vertical scroll. OnBeginDrag records the
 * offsets between pointer and content, OnDrag locks the drag to one axis and moves the strip or
 * the current page with the pointer, and OnEndDrag finishes with a page turn or a glide.
 * typeScroll carries the chosen axis between these calls and returns to None at the end, so that
 * the next drag can choose again. idCurrentPanel decides which page scrolls and from where a turn
 * counts.
 */
#include "menu/Swiper.h"

#include <cmath>

#include "menu/CategoriesCursor.h"
#include "menu/CategoryTower.h"
#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"

namespace varnhold {

namespace {

// The menu's canvases cover the screen in screen space: a pointer's screen point is its world point.
platform::Vector2 WorldPoint(const platform::PointerEventData& eventData) { return eventData.position; }

platform::Vector2 Planar(platform::Vector3 v) { return {v.x, v.y}; }

}  // namespace

// Gives null for an index out of range, an unset page or a page without content, so a non-null
// result also proves that panels[idCurrentPanel] can be used.
platform::Transform* Swiper::CurrentPageContent() const {
    if (idCurrentPanel < 0 || idCurrentPanel >= static_cast<int>(panels.size())) return nullptr;
    CategoryTower* page = panels[static_cast<size_t>(idCurrentPanel)].Get();
    return page ? page->content() : nullptr;
}

void Swiper::OnBeginDrag(const platform::PointerEventData& eventData) {
    // A page turn still running would pull the strip away from the pointer.
    contentTween.Kill();
    const platform::Vector2 pointer = WorldPoint(eventData);
    // Keeping the distance to the pointer lets the content follow the drag without jumping so that
    // its origin sits under the pointer.
    if (platform::Transform* page = CurrentPageContent()) panelOffset = Planar(page->position()) - pointer;
    if (content) contentOffset = Planar(content->position()) - pointer;
    startTouch = eventData.position;
    preLastPosDrag = 0.0f;
    accumalationDelta = {0.0f, 0.0f};
}

void Swiper::OnDrag(const platform::PointerEventData& eventData) {
    // Small movements add up until one axis passes the threshold: vertical steps of 3 and 3 make
    // 6, more than 5, and lock the drag to vertical. Vertical is tested first and wins if both
    // pass in the same event. Until then nothing moves.
    if (typeScroll == TypeScroll::None) {
        accumalationDelta = accumalationDelta + eventData.delta;
        if (std::abs(accumalationDelta.y) > kDirectionThreshold)
            typeScroll = TypeScroll::Vertical;
        else if (std::abs(accumalationDelta.x) > kDirectionThreshold)
            typeScroll = TypeScroll::Horizontal;
        else
            return;
    }
    const platform::Vector2 pointer = WorldPoint(eventData);
    if (typeScroll == TypeScroll::Horizontal && content) {
        platform::Vector3 at = content->position();
        content->SetPosition({pointer.x + contentOffset.x, at.y, at.z});
    } else if (typeScroll == TypeScroll::Vertical) {
        if (platform::Transform* page = CurrentPageContent()) {
            platform::Vector3 at = page->position();
            page->SetPosition({at.x, pointer.y + panelOffset.y, at.z});
        }
        preLastPosDrag = eventData.position.y;
    }
}

void Swiper::OnEndDrag(const platform::PointerEventData& eventData) {
    if (typeScroll == TypeScroll::Vertical)
        Inertia(startTouch.y - eventData.position.y);
    else if (typeScroll == TypeScroll::Horizontal)
        TurnPage(startTouch.x - eventData.position.x);
    typeScroll = TypeScroll::None;
}

// Glides the page a fixed distance in the direction of the drag, whatever its speed. delta is
// start minus end, so a drag upwards is negative and raises the target by 50. The target is held
// between the panel's two borders, which also brings back a page dragged past them.
void Swiper::Inertia(float delta) {
    platform::Transform* page = CurrentPageContent();
    if (!page) return;
    CategoryTower& panel = *panels[static_cast<size_t>(idCurrentPanel)];
    // Ends an earlier glide of this page, which would compete with the new one.
    GetEngine().Tweens().Kill(&page->gameObject());
    float target = page->localPosition().y + (delta > 0 ? -kInertiaDistance : kInertiaDistance);
    if (target < panel.lowerBorderScroll)
        target = panel.lowerBorderScroll;
    else if (target > panel.topBorderScroll)
        target = panel.topBorderScroll;
    platform::TransformTweens::DOLocalMoveY(GetEngine().Tweens(), *page, target, kInertiaDuration);
}

// A positive delta means the pointer went left, which leads to the next page. Past either end
// idCurrentPanel stays and the strip slides back: on page 0 a swipe to the right gives target -1
// and moves to page 0 again. With no panels, MoveToPanel rejects the index.
void Swiper::TurnPage(float delta) {
    const int last = static_cast<int>(panels.size()) - 1;
    const int target = delta > 0 ? idCurrentPanel + 1 : idCurrentPanel - 1;
    if (target < 0) {
        MoveToPanel(0);
    } else if (target > last) {
        MoveToPanel(last);
    } else {
        idCurrentPanel = target;
        MoveToPanel(target);
    }
}

void Swiper::MoveToSelectPanel(int index) {
    idCurrentPanel = index;
    MoveToPanel(index);
}

void Swiper::MoveToPanel(int index) {
    if (index < 0 || index >= static_cast<int>(panels.size()) || !content) return;
    CategoryTower* page = panels[static_cast<size_t>(index)].Get();
    if (!page) return;
    // The strip moves opposite to the page's place on it: a page at local x 1000 comes into view
    // with the strip at -1000.
    const platform::Vector3 at = page->transform().localPosition();
    contentTween.Kill();
    contentTween = platform::TransformTweens::DOLocalMove(GetEngine().Tweens(), *content, {-at.x, 0.0f, at.z},
                                                          turnDuration)
                       .SetEase(platform::Ease::OutCubic);
    if (cursor) cursor->MoveToTargetCategories(index);
}

}  // namespace varnhold
