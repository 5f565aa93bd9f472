/*
 * Carries one pointer's press through its life: Down picks the object and records it, Move turns
 * enough travel into a drag, and Up ends with release, click and drag-end events. Events bubble
 * from an object to its nearest ancestor with a live handler of that kind, so different kinds may
 * land on different objects. One PointerEventData lives from Down to the next Down and is passed
 * to the handlers by reference.
 */
#include "platform/input/PointerDispatcher.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/input/Input.h"
#include "platform/input/WidgetRaycaster.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"

namespace varnhold::platform {

namespace {

// Handlers on one object that may receive events: disabled behaviours and dying objects take none.
template <class Handler>
std::vector<Handler*> LiveHandlers(const GameObject& object) {
    std::vector<Handler*> live;
    if (object.IsDestroyQueued() || !object.activeInHierarchy()) return live;
    for (Handler* handler : object.template GetComponents<Handler>()) {
        auto* behaviour = dynamic_cast<Behaviour*>(handler);
        // A handler that is no Behaviour has no enabled state and counts as live.
        if (!behaviour || behaviour->isActiveAndEnabled()) live.push_back(handler);
    }
    return live;
}

// The first object from `start` up its parents with a live handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (!LiveHandlers<Handler>(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

// Bubbles the event to the first object that handles it; returns that object.
template <class Handler, class Call>
GameObject* Execute(GameObject* start, Call call) {
    GameObject* target = HandlerObject<Handler>(start);
    if (target)
        for (Handler* handler : LiveHandlers<Handler>(*target)) call(*handler);
    return target;
}

}  // namespace

PointerHit PointerDispatcher::Pick(Vector2 screen) const {
    if (Graphic* graphic = WidgetRaycaster::Raycast(input.Canvases(), screen))
        return {&graphic->gameObject(), {screen.x, screen.y, 0.0f}, true};
    // World objects are tried only when no widget was hit, and without a main camera they cannot
    // be hit.
    Camera* camera = Camera::main(engine);
    if (!camera) return {};
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    RaycastHit hit;
    // The ray covers the depth between the clip planes: near 0.3 and far 100 give a reach of 99.7.
    float reach = camera->farClipPlane - camera->nearClipPlane;
    if (!Physics::Raycast(engine, ray, hit, reach) || !hit.collider) return {};
    return {&hit.collider->gameObject(), hit.point, false};
}

GameObject* PointerDispatcher::Down(Vector2 screen) {
    if (isPressed) Up(data.position);  // a release we never heard of
    PointerHit hit = Pick(screen);
    // Starts from a blank record, so no delta, drag or target of the last press carries over.
    data = PointerEventData{};
    data.position = data.pressPosition = screen;
    data.pointerCurrent = data.rawPointerPress = hit.object;
    data.worldPosition = hit.worldPosition;
    data.overWidget = hit.overWidget;
    data.eligibleForClick = true;
    isPressed = true;
    GameObject* downTarget =
        Execute<IPointerDownHandler>(hit.object, [this](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Looked up after the down handlers ran, so an object they disabled is passed over.
    GameObject* clickObject = HandlerObject<IPointerClickHandler>(hit.object);
    clickTarget = clickObject;
    data.pointerPress = downTarget ? downTarget : clickObject;
    return hit.object;
}

void PointerDispatcher::Move(Vector2 screen) {
    data.delta = screen - data.position;
    data.position = screen;
    // The position is kept current without a press, but hovering sends no events; neither does a
    // move of zero length.
    if (!isPressed || data.delta == Vector2::zero()) return;
    PointerHit hit = Pick(screen);
    data.pointerCurrent = hit.object;
    data.worldPosition = hit.worldPosition;
    BeginDragIfFar();
    if (data.dragging)
        Execute<IDragHandler>(data.rawPointerPress.Get(), [this](IDragHandler& h) { h.OnDrag(data); });
}

void PointerDispatcher::BeginDragIfFar() {
    // Travel is measured in a straight line from the press and must exceed the threshold: with 5,
    // a move by (3, 4) is exactly 5 and starts nothing, while (6, 0) starts a drag.
    if (data.dragging || (data.position - data.pressPosition).magnitude() <= dragThreshold) return;
    GameObject* raw = data.rawPointerPress.Get();
    GameObject* dragObject = HandlerObject<IDragHandler>(raw);
    // An object with only a begin handler can take the drag too; one with only an end handler
    // cannot.
    if (!dragObject) dragObject = HandlerObject<IBeginDragHandler>(raw);
    if (!dragObject) return;
    data.dragging = true;
    data.pointerDrag = dragObject;
    // A drag taken by another object (a swiped page under a button) cancels the button's click.
    if (dragObject != clickTarget.Get()) data.eligibleForClick = false;
    Execute<IBeginDragHandler>(raw, [this](IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void PointerDispatcher::Up(Vector2 screen) {
    // The last stretch counts as a move, so a release far from the press may still begin a drag
    // and lose the click.
    if (screen != data.position) Move(screen);
    if (!isPressed) return;
    PointerHit hit = Pick(screen);
    data.pointerCurrent = hit.object;
    data.worldPosition = hit.worldPosition;
    isPressed = false;  // handlers polling the button already see it released
    GameObject* raw = data.rawPointerPress.Get();
    Execute<IPointerUpHandler>(raw, [this](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickObject = clickTarget.Get();
    // A press on a button's label and a release on its icon both bubble to the button and still
    // click; a release that leads to another click handler, or to none, does not.
    if (data.eligibleForClick && clickObject &&
        HandlerObject<IPointerClickHandler>(hit.object) == clickObject)
        Execute<IPointerClickHandler>(clickObject,
                                      [this](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) Execute<IEndDragHandler>(raw, [this](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared after the last handler, which may still read the drag and press targets.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = data.pointerDrag = data.rawPointerPress = nullptr;
    clickTarget = nullptr;
}

}  // namespace varnhold::platform
