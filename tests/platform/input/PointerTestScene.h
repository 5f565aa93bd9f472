/*
 * Builds the smallest scene in which widgets and a world object can compete for a pointer, and
 * records what each receives. The loggers are components that turn handler calls into text lines
 * in one shared log. The scene owns that log and adds helpers for more canvases, widgets and taps.
 * A test attaches loggers, sends input and compares the log, so the order of lines is the order of
 * delivery.
 */
#pragma once
// Test scene for pointer dispatch: a canvas at 1080x1920, a main camera looking at a box, and recorders.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/input/EngineWithInput.h"
#include "platform/input/IBeginDragHandler.h"
#include "platform/input/IDragHandler.h"
#include "platform/input/IEndDragHandler.h"
#include "platform/input/IPointerClickHandler.h"
#include "platform/input/IPointerDownHandler.h"
#include "platform/input/IPointerUpHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace varnhold::platform::testing {

using Log = std::vector<std::string>;

// Writes "name:event@x,y" lines.
class Logger : public Behaviour {
public:
    Logger(Log* log, std::string name) : log(log), name(std::move(name)) {}
    // Whole coordinates print without decimals, so a press at 540, 960 ends in "@540,960".
    void Note(const char* what, const PointerEventData& e) {
        log->push_back(fmt::format("{}:{}@{},{}", name, what, e.position.x, e.position.y));
    }

private:
    // Not owned: the log has to exist for as long as events can reach this logger.
    Log* log;
    std::string name;
};

// Handles clicks and nothing else, so presses on its object bubble on to a parent.
class ClickLogger : public Logger, public IPointerClickHandler {
public:
    using Logger::Logger;
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
};

class DragLogger : public Logger, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using Logger::Logger;
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
};

class PressLogger : public Logger,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler {
public:
    using Logger::Logger;
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
};

struct PointerTestScene : EngineWithInput {
    Canvas& canvas;
    Camera& camera;
    GameObject& box;  // a collider filling the screen's centre
    Log log;

    // The engine belongs to the base and exists before these members. MakeCanvas and MakeCamera
    // use nothing but the engine, so they may run while the scene is still being built.
    PointerTestScene() : canvas(MakeCanvas(0)), camera(MakeCamera()), box(engine.CreateGameObject("Box")) {
        box.AddComponent<BoxCollider>().size = {2, 2, 1};
    }

    // Also called by tests for further canvases. Among equal sorting orders the one enabled later
    // lies on top.
    Canvas& MakeCanvas(int sortingOrder) {
        auto& made = engine.CreateGameObject("Canvas").AddComponent<Canvas>();
        made.sortingOrder = sortingOrder;
        return made;
    }

    Camera& MakeCamera() {
        GameObject& object = engine.CreateGameObject("Main Camera");
        object.tag = "MainCamera";
        // The box stays at the origin, so 10 units back along z puts it in front of the unrotated
        // camera, which looks along +z.
        object.transform().SetPosition({0, 0, -10});
        return object.AddComponent<Camera>();
    }

    // A raycast-target image centred at `at` (canvas units = screen pixels here) under `parent`.
    GameObject& Widget(const char* name, Transform& parent, Vector2 at, Vector2 size = {200, 200}) {
        GameObject& object = engine.CreateGameObject(name, &parent);
        auto& rt = object.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        // A world position, so a nested widget lands at the given point wherever its parent is.
        object.transform().SetPosition({at.x, at.y, 0});
        object.AddComponent<Image>();
        return object;
    }

    // Both events are queued before the single frame, so down, up and click arrive within that
    // frame.
    void Tap(Vector2 at) {
        input.PointerDown(at);
        input.PointerUp(at);
        Frame();
    }
};

}  // namespace varnhold::platform::testing
