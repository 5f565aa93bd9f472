/*
 * Loads one small window from JSON text, builds it into game objects and checks the resulting
 * widgets, their geometry and the lookups by name. Each test makes its own Built, which parses
 * kWindow, builds its first window below a fresh root and keeps a pointer to it. The tests then
 * reach the nodes through WidgetLookup, so builder and lookup are checked against the same tree.
 * The pointer stays null when the text does not load, so each test asserts it before going on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/input/EngineWithInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneLoader.h"
#include "scenes/MenuSceneText.h"
#include "scenes/WidgetLookup.h"
#include "scenes/WidgetTreeBuilder.h"

namespace varnhold::testing {
namespace {

using platform::GameObject;

// The names are chosen for the lookups: tipText occurs once under each tip, so it is ambiguous
// from the window but unique below one tip, and tips is inactive, so a search has to go below a
// hidden parent. Sizes, anchors and names here are tied to the numbers and log lines expected
// further down.
const std::string kWindow = MenuSceneText(R"(
    {"name": "NameWindow", "rect": {"fill": true}, "canvas": {"sortingOrder": 3}, "children": [
      {"name": "confirmButton", "rect": {"anchor": [0.5, 0], "position": [0, 200], "size": [400, 120]},
       "image": {"sprite": "UI/Button"}, "button": {"interactable": false}},
      {"name": "nameInputField", "rect": {"size": [600, 100]}, "image": {},
       "inputField": {"textComponent": "Text", "placeholder": "Hint", "characterLimit": 4},
       "children": [{"name": "Text", "rect": {"fill": true}, "text": {"text": "", "fontSize": 40}},
                    {"name": "Hint", "rect": {"fill": true}, "text": {"text": "Your name", "fontSize": 40}}]},
      {"name": "lvlSlider", "rect": {"size": [600, 40]}, "slider": {"minValue": 2, "maxValue": 5, "value": 3}},
      {"name": "tips", "rect": {"size": [900, 300]}, "active": false, "children": [
        {"name": "tip0", "item": true, "rect": {"size": [900, 300]},
         "children": [{"name": "tipText", "rect": {"fill": true}, "text": {"text": "a", "fontSize": 30}}]},
        {"name": "tip1", "item": true, "rect": {"size": [900, 300]},
         "children": [{"name": "tipText", "rect": {"fill": true}, "text": {"text": "b", "fontSize": 30, "wrap": true}}]}
      ]}
    ]}
)");

struct Built : platform::testing::EngineWithInput {
    GameObject& root = engine.CreateGameObject("Menu");
    GameObject* window = nullptr;

    Built() {
        // A failed load is recorded with EXPECT, because the ASSERT macros return from the
        // function and cannot be used in a constructor.
        auto loaded = MenuSceneLoader::LoadText(kWindow, "menu_scene.json");
        EXPECT_TRUE(loaded) << loaded.error;
        if (loaded) window = &WidgetTreeBuilder::Build(engine, loaded.layout->windows[0], root.transform());
    }
};

TEST(WidgetTreeBuilder, BuildsTheNodesWidgetsWhereTheDataPutsThem) {
    Built built;
    ASSERT_NE(built.window, nullptr);
    GameObject& window = *built.window;
    EXPECT_EQ(window.name, "NameWindow");
    ASSERT_NE(window.GetComponent<platform::Canvas>(), nullptr);
    EXPECT_EQ(window.GetComponent<platform::Canvas>()->sortingOrder, 3);

    auto* button = WidgetLookup::Get<platform::Button>(window, "confirmButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(WidgetLookup::Get<platform::Image>(window, "confirmButton")->sprite, "UI/Button");
    // Anchored to the bottom centre of the 1080x1920 canvas, 200 above it.
    const auto corners =
        WidgetLookup::Get<platform::RectTransform>(window, "confirmButton")->GetWorldCorners();
    // The anchor lies at x = 1080 / 2 = 540, y = 0, and the position moves the button's centre to
    // (540, 200). Half of 400x120 then gives the left edge 540 - 200 = 340, the bottom 200 - 60 =
    // 140 and the top 200 + 60 = 260. Corner 0 is the bottom left, corner 2 the top right.
    EXPECT_FLOAT_EQ(corners[0].x, 340);
    EXPECT_FLOAT_EQ(corners[0].y, 140);
    EXPECT_FLOAT_EQ(corners[2].y, 260);

    auto* slider = WidgetLookup::Get<platform::Slider>(window, "lvlSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minValue(), 2);
    EXPECT_EQ(slider->maxValue(), 5);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_FALSE(WidgetLookup::Find(window, "tips")->activeSelf());
    // The search starts at tip1, since from the window the name would match two nodes and give
    // null.
    EXPECT_EQ(
        WidgetLookup::Get<platform::Text>(*WidgetLookup::Find(window, "tip1"), "tipText")->horizontalOverflow,
        platform::Text::HorizontalWrapMode::Wrap);
}

TEST(WidgetTreeBuilder, InputFieldShowsItsTextInTheNamedChildAndHidesThePlaceholder) {
    Built built;
    ASSERT_NE(built.window, nullptr);
    auto* field = WidgetLookup::Get<platform::InputField>(*built.window, "nameInputField");
    ASSERT_NE(field, nullptr);
    auto* shown = WidgetLookup::Get<platform::Text>(*built.window, "Text");
    auto* hint = WidgetLookup::Get<platform::Text>(*built.window, "Hint");
    // The data names the child by text; the field must hold the Text component of that very child.
    EXPECT_EQ(field->textComponent.Get(), shown);
    EXPECT_EQ(field->characterLimit(), 4);
    EXPECT_TRUE(hint->enabled());
    // The limit of 4 cuts the seven letters to "Mira". A field with text switches the placeholder
    // off, and emptying it switches the placeholder on again.
    field->SetText("Mirabel");
    EXPECT_EQ(shown->text, "Mira");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
}

TEST(WidgetLookup, FindsUniqueDescendantsOnlyActiveOrNot) {
    Built built;
    ASSERT_NE(built.window, nullptr);
    GameObject& window = *built.window;
    EXPECT_EQ(WidgetLookup::Find(window, "NameWindow"), nullptr);  // the root is not its own descendant
    EXPECT_EQ(WidgetLookup::Find(window, "missing"), nullptr);
    EXPECT_EQ(WidgetLookup::Find(window, "tipText"), nullptr);  // one in each tip: ambiguous
    GameObject* tip0 = WidgetLookup::Find(window, "tip0");      // below an inactive parent
    ASSERT_NE(tip0, nullptr);
    EXPECT_EQ(WidgetLookup::Get<platform::Text>(*tip0, "tipText")->text, "a");
    EXPECT_EQ(WidgetLookup::Get<platform::Button>(window, "lvlSlider"), nullptr);  // no such component
}

TEST(WidgetLookup, ARequiredWidgetThatIsMissingOrOfAnotherKindIsAnErrorNamingTheTree) {
    Built built;
    ASSERT_NE(built.window, nullptr);
    GameObject& window = *built.window;
    const platform::LogSink& log = built.engine.Log();
    // Counted after the build, so that lines logged while building do not disturb the comparisons.
    const size_t before = log.Lines().size();
    EXPECT_NE(WidgetLookup::RequireGet<platform::Slider>(window, "lvlSlider"), nullptr);
    EXPECT_EQ(log.Lines().size(), before) << "a widget that is there says nothing";
    EXPECT_EQ(WidgetLookup::Require(window, "tipText"), nullptr);
    EXPECT_EQ(WidgetLookup::RequireGet<platform::Button>(window, "lvlSlider"), nullptr);
    EXPECT_EQ(WidgetLookup::RequireGet<platform::Text>(window, "missing"), nullptr);
    // One line for each failed lookup, in call order. It is asserted because the indexing below
    // needs all three lines.
    ASSERT_EQ(log.Lines().size(), before + 3);
    // An ambiguous name and a missing one share this message; a node without the wanted component
    // has its own.
    EXPECT_EQ(log.Lines()[before].text, "NameWindow: no single widget named \"tipText\"");
    EXPECT_EQ(log.Lines()[before + 1].text, "NameWindow: widget \"lvlSlider\" is not of the kind it needs");
    EXPECT_EQ(log.Lines()[before + 2].text, "NameWindow: no single widget named \"missing\"");
}

}  // namespace
}  // namespace varnhold::testing
