#pragma once
// The keyboard in the window: Escape is the back key, typed text goes to the focused input field,
// Backspace deletes and Enter ends the edit; the system's text input runs only while a field is focused.
union SDL_Event;

namespace varnhold {

namespace platform {
class Input;
}

class SdlKeyboard {
public:
    // Passes a key or text event to the engine's input; false for other events.
    static bool Handle(const SDL_Event& event, platform::Input& input);
    // Starts or stops the system's text input (and its on-screen keyboard or input method) as `wanted`
    // says, given whether it runs now; returns whether it runs afterwards.
    static bool SyncTextInput(bool wanted, bool running);
};

}  // namespace varnhold
