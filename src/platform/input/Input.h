#pragma once
// One engine's pointer and keys: injected events, dispatched to widgets and world objects in the input phase.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/ComponentList.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace varnhold::platform {

class Camera;
class Canvas;
class Collider;
class Engine;
class InputField;

// Events injected by the front end or a test are queued and dispatched in the next frame's input phase, so
// game code sees them at the same point of the frame whoever sent them. The lists of live cameras, colliders
// and canvases live here too: they are what the pointer is dispatched through.
class Input {
public:
    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Hooks the dispatch into the engine's input phase; a second call does nothing.
    void Attach();
    // The input of an engine; null while it has none.
    static Input* Of(const Engine& engine);

    // --- injection (screen pixels, origin bottom-left, y up)
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void BackKey();
    // Text typed into the focused input field; Backspace deletes, SubmitText ends the edit.
    void TypeText(std::string_view text);
    void Backspace();
    void SubmitText();

    // --- polling; the "down" and "up" states hold for the frame in which the event was dispatched
    Vector3 mousePosition() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKeyDown(KeyCode key) const;
    // Whether a widget lies under the pointer's current position.
    bool IsPointerOverGameObject() const;

    float dragThreshold() const { return pointer.dragThreshold; }
    void SetDragThreshold(float pixels);

    // --- the screen; canvases and cameras follow it
    int screenWidth() const { return screenW; }
    int screenHeight() const { return screenH; }
    void SetScreenSize(int width, int height);
    uint64_t ScreenVersion() const { return screenVersion; }

    // --- live components, in the order they were first enabled
    ComponentList<Camera>& Cameras() { return cameras; }
    const ComponentList<Camera>& Cameras() const { return cameras; }
    ComponentList<Collider>& Colliders() { return colliders; }
    const ComponentList<Collider>& Colliders() const { return colliders; }
    ComponentList<Canvas>& Canvases() { return canvases; }
    const ComponentList<Canvas>& Canvases() const { return canvases; }
    uint64_t NextOrder() { return ++lastOrder; }

    // --- the input field receiving typed text
    InputField* focusedField() const { return focused.Get(); }
    // Ends the edit of the field focused before, if another.
    void SetFocusedField(InputField* field);
    void ClearFocusedField(const InputField* field);

private:
    enum class EventKind { Down, Move, Up, Back, Type, Backspace, Submit };
    struct QueuedEvent {
        EventKind kind;
        Vector2 position;
        std::string text;
    };

    void DispatchQueued();
    void Dispatch(const QueuedEvent& event);
    void Press(Vector2 screen);
    void Release(Vector2 screen);

    Engine& engine;
    PointerDispatcher pointer;
    std::shared_ptr<char> alive =
        std::make_shared<char>();  // lets the engine's hook outlive this object safely
    bool attached = false;
    std::vector<QueuedEvent> queue;

    ComponentList<Camera> cameras;
    ComponentList<Collider> colliders;
    ComponentList<Canvas> canvases;
    uint64_t lastOrder = 0;
    int screenW = 1080;
    int screenH = 1920;
    uint64_t screenVersion = 1;

    bool buttonDown = false;
    bool buttonUp = false;
    bool backDown = false;
    Ref<InputField> focused;
};

}  // namespace varnhold::platform
