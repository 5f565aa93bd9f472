/*
 * Builds a step's panel from plain UI objects and attaches the step component chosen by name.
 * kSteps maps step names to functions that add the component; Knows and Create both search it, so
 * a name accepted by one is found by the other. Create makes the panel, adds the step, then hangs
 * the prompt and the hand under the panel and stores them in the step. The objects are all made
 * through Widget, whose size argument chooses between filling the parent and a fixed box.
 */
#include "tutorial/TutorialStepFactory.h"

#include <array>
#include <utility>

#include "battle/entities/HandPulse.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/BaseTutorialStep.h"
#include "tutorial/steps/BuildOneMoreTowerStep.h"
#include "tutorial/steps/ChooseWhichTowerToBuildStep.h"
#include "tutorial/steps/ClickOnTheFieldStep.h"
#include "tutorial/steps/ClickOnTheWarriorStep.h"
#include "tutorial/steps/MergeTwoIdenticalTowersStep.h"
#include "tutorial/steps/ThisIsYourCastleStep.h"

namespace varnhold {

namespace {
using platform::GameObject;
using platform::Vector2;

using AddStep = BaseTutorialStep& (*)(GameObject&, const TutorialStepData&);

// The template parameter goes unused, but it keeps the signature equal to AddStep, so that these
// functions fit in one table with AddFieldStep.
template <class Step>
BaseTutorialStep& Add(GameObject& panel, const TutorialStepData&) {
    return panel.AddComponent<Step>();
}

// Has its own function because indexTowerPlace belongs to this step type and Create, which sees
// only a BaseTutorialStep, cannot set it.
BaseTutorialStep& AddFieldStep(GameObject& panel, const TutorialStepData& data) {
    auto& step = panel.AddComponent<ClickOnTheFieldStep>();
    step.indexTowerPlace = data.indexTowerPlace;
    return step;
}

// A new step needs a row here, which also makes the loader accept its name. The count must match:
// too small does not compile, too large leaves rows with an empty name and a null function.
constexpr std::array<std::pair<std::string_view, AddStep>, 6> kSteps{{
    {"ThisIsYourCastleStep", &Add<ThisIsYourCastleStep>},
    {"ClickOnTheFieldStep", &AddFieldStep},
    {"ChooseWhichTowerToBuildStep", &Add<ChooseWhichTowerToBuildStep>},
    {"BuildOneMoreTowerStep", &Add<BuildOneMoreTowerStep>},
    {"MergeTwoIdenticalTowersStep", &Add<MergeTwoIdenticalTowersStep>},
    {"ClickOnTheWarriorStep", &Add<ClickOnTheWarriorStep>},
}};

GameObject& Widget(platform::Engine& engine, const char* name, platform::Transform* parent, Vector2 at,
                   Vector2 size) {
    GameObject& object = engine.CreateGameObject(name, parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    // A size of {0, 0} means fill the parent: with the anchors in opposite corners, the size delta
    // is the difference from the parent's size. Otherwise both anchors sit at the parent's centre,
    // so the delta is the size itself and `at` is measured from that centre.
    const bool stretched = size.x == 0.0f && size.y == 0.0f;
    rect.SetAnchorMin(stretched ? Vector2{0.0f, 0.0f} : Vector2{0.5f, 0.5f});
    rect.SetAnchorMax(stretched ? Vector2{1.0f, 1.0f} : Vector2{0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

platform::Text& Label(platform::Engine& engine, GameObject& parent, const std::string& text, int fontSize) {
    // The empty position and size stretch the label over its parent, so the parent's width is
    // where the text wraps.
    GameObject& object = Widget(engine, "Text", &parent.transform(), {}, {});
    auto& label = object.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = platform::TextAnchor::MiddleCenter;
    label.horizontalOverflow = platform::Text::HorizontalWrapMode::Wrap;
    // A label must not catch presses meant for what it is drawn on, such as the Continue button.
    label.raycastTarget = false;
    return label;
}

// The box stays clear of presses: only its own button takes them.
GameObject& MakePrompt(platform::Engine& engine, GameObject& panel, const TutorialStepData& data,
                       bool withButton) {
    // The button adds 110 to the height, 300 becoming 410. The box grows 55 up and 55 down from
    // its centre, so the text moves up by 55 to stay as far from the top edge as before.
    const float height = TutorialStepFactory::kPromptHeight + (withButton ? 110.0f : 0.0f);
    GameObject& box = Widget(engine, "prompt", &panel.transform(), data.promptPosition,
                             {TutorialStepFactory::kPromptWidth, height});
    auto& back = box.AddComponent<platform::Image>();
    back.color = platform::Color(0.08f, 0.1f, 0.16f, 0.92f);
    back.raycastTarget = false;
    // The text area is 840 by 270, which leaves 30 at each side and 15 above it, with or without
    // the button.
    GameObject& text =
        Widget(engine, "Prompt Text", &box.transform(), {0.0f, withButton ? 55.0f : 0.0f},
               {TutorialStepFactory::kPromptWidth - 60.0f, TutorialStepFactory::kPromptHeight - 30.0f});
    Label(engine, text, data.prompt, 44);
    return box;
}

GameObject& MakeHand(platform::Engine& engine, GameObject& panel, const TutorialStepData& data) {
    const float side = TutorialStepFactory::kHandSide;
    GameObject& hand = Widget(engine, "hand", &panel.transform(), data.handPosition, {side, side});
    auto& picture = hand.AddComponent<platform::Image>();
    picture.sprite = "Icon/Hand";
    picture.raycastTarget = false;
    hand.AddComponent<HandPulse>();
    return hand;
}

// The castle step ends on this button.
void MakeContinueButton(platform::Engine& engine, GameObject& prompt, ThisIsYourCastleStep& step) {
    // Measured from the centre of the 410-high prompt: the button spans -145 to -65 and the box
    // ends at -205, so 60 stays free below it.
    GameObject& object = Widget(engine, "Continue", &prompt.transform(), {0.0f, -105.0f}, {320.0f, 80.0f});
    object.AddComponent<platform::Image>().color = platform::Color(0.2f, 0.55f, 0.3f, 1.0f);
    auto& button = object.AddComponent<platform::Button>();
    Label(engine, object, "OK", 40);
    step.continueButton = &button;
}
}  // namespace

bool TutorialStepFactory::Knows(std::string_view step) {
    for (const auto& entry : kSteps)
        if (entry.first == step) return true;
    return false;
}

GameObject& TutorialStepFactory::Create(platform::Engine& engine, const TutorialStepData& data,
                                        platform::Transform* parent) {
    GameObject& panel = Widget(engine, "Tutorial Step", parent, {}, {});
    // Hidden before anything is added, so the panel does not show during the start delay; RunStep
    // activates it afterwards.
    panel.SetActive(false);
    AddStep add = &Add<ThisIsYourCastleStep>;  // the loader lets no other name through
    for (const auto& entry : kSteps)
        if (entry.first == data.step) add = entry.second;
    BaseTutorialStep& step = add(panel, data);
    step.stepsStartTimer = data.stepsStartTimer;
    // Null for a step of another kind, which then gets the 300-high prompt and no button.
    auto* castle = dynamic_cast<ThisIsYourCastleStep*>(&step);
    step.prompt = &MakePrompt(engine, panel, data, castle != nullptr);
    // Made after the prompt, so as the later sibling the hand is drawn over it where they overlap.
    step.hand = &MakeHand(engine, panel, data);
    if (castle != nullptr) MakeContinueButton(engine, *step.prompt, *castle);
    return panel;
}

}  // namespace varnhold
