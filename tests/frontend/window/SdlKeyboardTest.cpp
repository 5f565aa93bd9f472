/*
 * Builds SDL events by hand and passes them to the keyboard handler, which turns them into input
 * for a test scene with a single text field. Text and editing keys act on the field that has
 * focus, while Escape shows up as a key press for one frame. The scene has to run a frame after
 * the events before their effect is checked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/window/SdlKeyboard.h"
#include "platform/input/PointerTestScene.h"
#include "platform/ui/InputField.h"

namespace varnhold {
namespace {

// Only the type, key code and repeat flag are set; the rest of the event stays zero.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds; the zeroed last byte then ends the text.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}

TEST(SdlKeyboard, TypingBackspaceAndEnterReachTheFocusedFieldAndEscapeIsTheBackKey) {
    platform::testing::PointerTestScene scene;
    auto& field =
        scene.Widget("Name", scene.canvas.transform(), {540, 960}).AddComponent<platform::InputField>();
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });
    // The tap gives the field focus, without which the typed text would have no target.
    scene.Tap({540, 960});
    ASSERT_TRUE(field.isFocused());
    // The text goes Zoë, Zoëy, Zoë, Zo, Zoé. The repeated Backspace counts as another press and
    // removes the whole ë, which is two bytes in UTF-8.
    for (const SDL_Event& event : {Typed("Zoë"), Typed("y"), Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, true),
                                   Typed("é"), Key(SDLK_RETURN), Key(SDLK_RETURN)})
        EXPECT_TRUE(SdlKeyboard::Handle(event, scene.input));
    scene.Frame();
    EXPECT_EQ(field.text(), "Zoé");
    // Two Enters give a single entry: the first ends the edit, and the second finds no focused
    // field but is still reported as handled.
    EXPECT_EQ(ends, std::vector<std::string>{"Zoé"});
    EXPECT_FALSE(field.isFocused());

    SdlKeyboard::Handle(Key(SDLK_ESCAPE), scene.input);
    scene.Frame();
    EXPECT_TRUE(scene.input.GetKeyDown(platform::KeyCode::Escape));
    SdlKeyboard::Handle(Key(SDLK_ESCAPE, true), scene.input);  // a held key is one press
    scene.Frame();
    EXPECT_FALSE(scene.input.GetKeyDown(platform::KeyCode::Escape));

    // False tells the caller that the event was not one for the keyboard.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(SdlKeyboard::Handle(motion, scene.input));
}

}  // namespace
}  // namespace varnhold
