#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/PointerTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace varnhold::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PointerTestScene;
using testing::PressLogger;

constexpr Vector2 kCentre{540, 960};

class WidgetInputTest : public ::testing::Test {
protected:
    template <class T>
    T& Put(const char* name, Vector2 at, Vector2 size = {200, 200}) {
        return scene.Widget(name, scene.canvas.transform(), at, size).AddComponent<T>();
    }
    PointerTestScene scene;
};

TEST_F(WidgetInputTest, ButtonClicksOnPressAndReleaseOverItWhileInteractable) {
    auto& button = Put<Button>("Button", kCentre);
    std::vector<std::string> clicks;
    button.onClick.AddListener([&] { clicks.push_back("a"); });
    button.onClick.AddListener([&] { clicks.push_back("b"); });
    scene.Tap(kCentre);
    EXPECT_THAT(clicks, ElementsAre("a", "b"));

    clicks.clear();
    scene.input.PointerDown(kCentre);  // released off the button
    scene.Frame();
    EXPECT_TRUE(button.isPressed());
    scene.input.PointerUp({100, 100});
    scene.Frame();
    EXPECT_FALSE(button.isPressed());
    scene.input.PointerDown({100, 100});  // pressed off, released over it
    scene.input.PointerUp(kCentre);
    scene.Frame();
    EXPECT_THAT(clicks, IsEmpty());

    // Not interactable: no click, and the world behind it still gets nothing.
    scene.box.AddComponent<PressLogger>(&scene.log, "box");
    button.interactable = false;
    scene.Tap(kCentre);
    button.interactable = true;
    button.SetEnabled(false);  // a disabled button component passes the event on, but the image still blocks
    scene.Tap(kCentre);
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_THAT(scene.log, IsEmpty());
}

TEST_F(WidgetInputTest, SliderFollowsThePointerAlongItsLength) {
    auto& slider = Put<Slider>("Slider", kCentre, {400, 40});  // spans x 340..740
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    scene.input.PointerDown({440, 960});
    scene.input.PointerMove({700, 970});
    scene.input.PointerMove({900, 970});  // past the end: clamped
    scene.input.PointerUp({900, 970});
    scene.Frame();
    EXPECT_THAT(seen, ElementsAre(2.0f, 9.0f, 10.0f));
    slider.interactable = false;
    scene.Tap({340, 960});
    EXPECT_FLOAT_EQ(slider.value(), 10);
}

TEST_F(WidgetInputTest, InputFieldTakesTypingWhileFocusedAndReportsTheEndOfEdit) {
    auto& field = Put<InputField>("Name", kCentre);
    field.SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    scene.input.TypeText("lost");  // not focused yet
    scene.Tap(kCentre);
    EXPECT_TRUE(field.isFocused());
    scene.input.TypeText("Jo");
    scene.input.TypeText("ßé!xyz");  // characters, not bytes, count against the limit
    scene.input.Backspace();
    scene.input.SubmitText();
    scene.Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_THAT(changes, ElementsAre("Jo", "Joßé!", "Joßé"));
    EXPECT_THAT(ends, ElementsAre("Joßé"));
    // A press anywhere else ends the edit too.
    scene.Tap(kCentre);
    scene.Tap({100, 100});
    EXPECT_THAT(ends, ElementsAre("Joßé", "Joßé"));
    EXPECT_EQ(scene.input.focusedField(), nullptr);
}

TEST_F(WidgetInputTest, InputFieldLimitCutsWholeCharactersOfSetText) {
    auto& field = Put<InputField>("Name", kCentre);
    field.SetText("añb€c");
    field.SetCharacterLimit(4);
    EXPECT_EQ(field.text(), "añb€");
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.text(), "añ");
    field.SetText("\xE2\x82");  // a broken sequence never enters the text
    EXPECT_EQ(field.text(), "");
}

// Typed or stored text from outside: what is not a well-formed, visible character is left out before the
// limit counts characters.
TEST_F(WidgetInputTest, InputFieldCleansWhatIsTypedIntoIt) {
    auto& field = Put<InputField>("Name", kCentre);
    field.SetCharacterLimit(6);
    scene.Tap(kCentre);
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"plain and accented", "Zoë", "Zoë"},
        {"control characters", "A\tB\nC\x7F\x1B[1m", "ABC[1m"},
        {"C1 control",
         "a\xC2\x85"
         "b",
         "ab"},
        {"broken sequences",
         "a\xE2\x82"
         "b\xFF\xC3",
         "ab"},
        {"overlong slash",
         "a\xC0\xAF"
         "b",
         "ab"},
        {"surrogate half",
         "a\xED\xA0\x80"
         "b",
         "ab"},
        {"beyond the code space",
         "a\xF4\x90\x80\x80"
         "b",
         "ab"},
        {"limit in characters", "日本語の名前です", "日本語の名前"},
        {"four-byte characters", "🏰🏰🏰🏰🏰🏰🏰", "🏰🏰🏰🏰🏰🏰"},
    };
    for (const Case& c : cases) {
        field.SetText("");
        scene.input.TypeText(c.typed);
        scene.Frame();
        EXPECT_EQ(field.text(), c.kept) << c.name;
    }
    // Backspace takes a whole character.
    scene.input.Backspace();
    scene.Frame();
    EXPECT_EQ(field.text(), "🏰🏰🏰🏰🏰");
    // Set from a stored value, the same rules hold.
    field.SetText("Bad\x01Name\xC3");
    EXPECT_EQ(field.text(), "BadNam");
}

}  // namespace
}  // namespace varnhold::platform
