/*
 * Queues injected pointer, key and text events and plays them back in arrival order when the
 * engine's input phase runs the hook set by Attach. Each pass resets the one-frame flags, then
 * routes pointer events to the PointerDispatcher and text events to the focused field. Press and
 * Release set their flags before the dispatcher calls handlers, so handlers and later game code
 * poll the same state.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"

namespace varnhold::platform {

Input::Input(Engine& engine) : engine(engine), pointer(engine, *this) { engine.SetInstance<Input>(this); }

Input::~Input() {
    // Another Input may have registered since; its entry must stay.
    if (engine.GetInstance<Input>() == this) engine.SetInstance<Input>(nullptr);
}

void Input::Attach() {
    if (attached) return;
    attached = true;
    engine.SetInstance<Input>(this);
    // The hook captures this as a bare pointer; the token expires with the alive member, so a hook
    // that runs after this object is gone does nothing.
    std::weak_ptr<char> token = alive;
    engine.AddFrameHook(FramePhase::Input, [this, token] {
        if (!token.expired()) DispatchQueued();
    });
}

Input* Input::Of(const Engine& engine) { return engine.GetInstance<Input>(); }

void Input::PointerDown(Vector2 screen) { queue.push_back({EventKind::Down, screen, {}}); }
void Input::PointerMove(Vector2 screen) { queue.push_back({EventKind::Move, screen, {}}); }
void Input::PointerUp(Vector2 screen) { queue.push_back({EventKind::Up, screen, {}}); }
void Input::BackKey() { queue.push_back({EventKind::Back, {}, {}}); }
void Input::TypeText(std::string_view text) { queue.push_back({EventKind::Type, {}, std::string(text)}); }
void Input::Backspace() { queue.push_back({EventKind::Backspace, {}, {}}); }
void Input::SubmitText() { queue.push_back({EventKind::Submit, {}, {}}); }

void Input::DispatchQueued() {
    // A press and release dispatched in one pass leave both buttonDown and buttonUp true while
    // GetMouseButton reads false.
    buttonDown = buttonUp = backDown = false;
    // Events injected by handlers during this pass wait for the next frame.
    std::vector<QueuedEvent> pending;
    pending.swap(queue);
    for (const QueuedEvent& event : pending) Dispatch(event);
}

void Input::Dispatch(const QueuedEvent& event) {
    InputField* field = focused.Get();
    switch (event.kind) {
        case EventKind::Down:
            Press(event.position);
            break;
        case EventKind::Move:
            pointer.Move(event.position);
            break;
        case EventKind::Up:
            Release(event.position);
            break;
        case EventKind::Back:
            backDown = true;
            break;
        case EventKind::Type:
            if (field) field->AppendText(event.text);
            break;
        case EventKind::Backspace:
            if (field) field->Backspace();
            break;
        case EventKind::Submit:
            if (field) field->DeactivateInputField();
            break;
    }
}

void Input::Press(Vector2 screen) {
    // A second press without a release first ends the old one at its last position, so its up and
    // drag-end handlers run and buttonUp is set too.
    if (pointer.pressed()) Release(pointer.position());
    buttonDown = true;  // before the handlers run, so that they can poll it
    GameObject* pressed = pointer.Down(screen);
    // Pressing anywhere but the focused field ends its edit.
    if (InputField* field = focused.Get())
        if (!pressed || !pressed->transform().IsChildOf(field->transform())) field->DeactivateInputField();
}

void Input::Release(Vector2 screen) {
    if (pointer.pressed()) buttonUp = true;  // before the handlers run, so that they can poll it
    pointer.Up(screen);
}

Vector3 Input::mousePosition() const {
    Vector2 at = pointer.position();
    return {at.x, at.y, 0.0f};
}

bool Input::GetMouseButton(int button) const { return button == 0 && pointer.pressed(); }
bool Input::GetMouseButtonDown(int button) const { return button == 0 && buttonDown; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && buttonUp; }
bool Input::GetKeyDown(KeyCode key) const { return key == KeyCode::Escape && backDown; }

bool Input::IsPointerOverGameObject() const { return pointer.Pick(pointer.position()).overWidget; }

void Input::SetDragThreshold(float pixels) {
    // NaN, infinite and negative values leave the old threshold; 0 lets the smallest movement
    // start a drag.
    if (std::isfinite(pixels) && pixels >= 0) pointer.dragThreshold = pixels;
}

void Input::SetScreenSize(int width, int height) {
    screenW = std::max(1, width);
    screenH = std::max(1, height);
    // Raised before the canvases and cameras sync, so a ScreenVersion read during SyncScreen is
    // already the new one.
    ++screenVersion;
    for (Canvas* canvas : canvases.Items()) canvas->SyncScreen(*this);
    for (Camera* camera : cameras.Items()) camera->SyncScreen(*this);
}

void Input::SetFocusedField(InputField* field) {
    InputField* previous = focused.Get();
    // Stored before the old field is deactivated, so a ClearFocusedField(previous) call made
    // meanwhile leaves the new focus alone.
    focused = field;
    if (previous && previous != field) previous->DeactivateInputField();
}

void Input::ClearFocusedField(const InputField* field) {
    // A field that has already lost the focus cannot clear its successor's.
    if (focused.Get() == field) focused = nullptr;
}

}  // namespace varnhold::platform
