#pragma once
// Test fixture: an engine with its input attached (the engine's own once it has one).
#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace varnhold::platform::testing {

struct EngineWithInput {
    Engine engine;
    std::unique_ptr<Input> ownInput;  // destroyed before the engine, which then finds no input
    Input& input;

    EngineWithInput() : input(Make()) {}

    // One frame, so that injected events get dispatched.
    void Frame() { engine.Step(1.0 / 60.0); }

private:
    Input& Make() {
        if (Input* existing = Input::Of(engine)) return *existing;
        ownInput = std::make_unique<Input>(engine);
        ownInput->Attach();
        return *ownInput;
    }
};

}  // namespace varnhold::platform::testing
