/*
 * Turns SDL key and text events into calls on the engine's input and switches SDL's text input. It
 * keeps no state, so the caller passes the running flag back in on each sync.
 */
#include "frontend/window/SdlKeyboard.h"

#include <SDL.h>

#include "platform/input/Input.h"

namespace varnhold {

bool SdlKeyboard::Handle(const SDL_Event& event, platform::Input& input) {
    if (event.type == SDL_TEXTINPUT) {
        input.TypeText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
            // Repeats are dropped, so holding Escape counts as one press.
            if (!event.key.repeat) input.BackKey();
            break;
        case SDLK_BACKSPACE:  // held down, it repeats
            input.Backspace();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!event.key.repeat) input.SubmitText();
            break;
        default:
            break;
    }
    // Key presses without a case above count as handled too.
    return true;
}

bool SdlKeyboard::SyncTextInput(bool wanted, bool running) {
    if (wanted == running) return running;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    return wanted;
}

}  // namespace varnhold
