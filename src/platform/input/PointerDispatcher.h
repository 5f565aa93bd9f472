#pragma once
// Turns pointer presses, moves and releases into down, up, click and drag events on widgets and world
// objects.
#include "platform/core/GameObject.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerHit.h"
#include "platform/math/Vector2.h"

namespace varnhold::platform {

class Engine;
class Input;

class PointerDispatcher {
public:
    PointerDispatcher(Engine& engine, Input& input) : engine(engine), input(input) {}

    // Returns the object the press landed on (null when it hit nothing).
    GameObject* Down(Vector2 screen);
    void Move(Vector2 screen);
    void Up(Vector2 screen);

    bool pressed() const { return isPressed; }
    Vector2 position() const { return data.position; }
    PointerHit Pick(Vector2 screen) const;

    // Pixels the pointer must travel from the press before a drag begins.
    float dragThreshold = 5.0f;

private:
    void BeginDragIfFar();

    Engine& engine;
    Input& input;
    PointerEventData data;
    Ref<GameObject> clickTarget;  // the object whose click handler took the press
    bool isPressed = false;
};

}  // namespace varnhold::platform
