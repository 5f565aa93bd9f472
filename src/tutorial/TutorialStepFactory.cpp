/*
 * Builds the panel of one tutorial step from its data. One table ties each step name to its scene,
 * to the function that adds its component and to whether it ends on a button; Knows answers the
 * loaders from it and Create builds from it. Create makes a panel over the whole parent, then the
 * shade for menu steps, the prompt, the hand and perhaps a button, adds the step component and
 * links these parts to it. The panel is returned inactive, so the caller has to show it.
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
#include "tutorial/steps/ClickToLearnStep.h"
#include "tutorial/steps/ItsYourArmyStep.h"
#include "tutorial/steps/LearnNewUnitStep.h"
#include "tutorial/steps/MergeTwoIdenticalTowersStep.h"
#include "tutorial/steps/NewBattleStep.h"
#include "tutorial/steps/ThisIsYourCastleStep.h"

namespace varnhold {

namespace {
using platform::GameObject;
using platform::Vector2;

// `button` is the panel's own button for the steps that end on one, else null.
using AddStep = BaseTutorialStep& (*)(GameObject&, const TutorialStepData&, platform::Button* button);

// For steps that need nothing from the data or the button. The unused parameters stay so that the
// function fits AddStep and can stand in the table.
template <class Step>
BaseTutorialStep& Add(GameObject& panel, const TutorialStepData&, platform::Button*) {
    return panel.AddComponent<Step>();
}

// The castle and army steps end on their panel's button.
template <class Step>
BaseTutorialStep& AddEndedByButton(GameObject& panel, const TutorialStepData&, platform::Button* button) {
    auto& step = panel.AddComponent<Step>();
    step.continueButton = button;
    return step;
}

BaseTutorialStep& AddFieldStep(GameObject& panel, const TutorialStepData& data, platform::Button*) {
    auto& step = panel.AddComponent<ClickOnTheFieldStep>();
    step.indexTowerPlace = data.indexTowerPlace;
    return step;
}

// `endedByButton` decides whether Create makes a button, and `add` whether the step receives it,
// so the two must agree: a row with AddEndedByButton but without the flag would give its step a
// null button.
struct StepKind {
    std::string_view name;
    TutorialScene scene;
    AddStep add;
    bool endedByButton = false;
};

// A new step needs a row here, and the array's size must grow with it. A size larger than the rows
// would compile and leave entries with an empty name and a null `add`.
constexpr std::array<StepKind, 10> kSteps{{
    {"ThisIsYourCastleStep", TutorialScene::Battle, &AddEndedByButton<ThisIsYourCastleStep>, true},
    {"ClickOnTheFieldStep", TutorialScene::Battle, &AddFieldStep},
    {"ChooseWhichTowerToBuildStep", TutorialScene::Battle, &Add<ChooseWhichTowerToBuildStep>},
    {"BuildOneMoreTowerStep", TutorialScene::Battle, &Add<BuildOneMoreTowerStep>},
    {"MergeTwoIdenticalTowersStep", TutorialScene::Battle, &Add<MergeTwoIdenticalTowersStep>},
    {"ClickOnTheWarriorStep", TutorialScene::Battle, &Add<ClickOnTheWarriorStep>},
    {"ItsYourArmyStep", TutorialScene::Menu, &AddEndedByButton<ItsYourArmyStep>, true},
    {"LearnNewUnitStep", TutorialScene::Menu, &Add<LearnNewUnitStep>},
    {"ClickToLearnStep", TutorialScene::Menu, &Add<ClickToLearnStep>},
    {"NewBattleStep", TutorialScene::Menu, &Add<NewBattleStep>},
}};

const StepKind& KindOf(std::string_view name) {
    for (const StepKind& kind : kSteps)
        if (kind.name == name) return kind;
    return kSteps.front();  // the loader lets no other name through
}

// A size of zero both ways means "fill the parent": the anchors go to its corners and the size
// adds nothing. Otherwise both anchors sit at the parent's centre, so `size` is the real size and
// `at` is measured from that centre. A size with just one zero is not stretched.
GameObject& Widget(platform::Engine& engine, const char* name, platform::Transform* parent, Vector2 at,
                   Vector2 size) {
    GameObject& object = engine.CreateGameObject(name, parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    const bool stretched = size.x == 0.0f && size.y == 0.0f;
    rect.SetAnchorMin(stretched ? Vector2{0.0f, 0.0f} : Vector2{0.5f, 0.5f});
    rect.SetAnchorMax(stretched ? Vector2{1.0f, 1.0f} : Vector2{0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

// The text gets a child object of its own that fills `parent`, so the parent can carry an image or
// a button beside it.
platform::Text& Label(platform::Engine& engine, GameObject& parent, const std::string& text, int fontSize) {
    GameObject& object = Widget(engine, "Text", &parent.transform(), {}, {});
    auto& label = object.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = platform::TextAnchor::MiddleCenter;
    label.horizontalOverflow = platform::Text::HorizontalWrapMode::Wrap;
    label.raycastTarget = false;
    return label;
}

// The box stays clear of presses: only its own button takes them.
GameObject& MakePrompt(platform::Engine& engine, GameObject& panel, const TutorialStepData& data,
                       bool withButton) {
    const Vector2 size = data.promptSize;
    const float buttonRow = withButton ? TutorialStepFactory::kButtonRow : 0.0f;
    GameObject& box =
        Widget(engine, "prompt", &panel.transform(), data.promptPosition, {size.x, size.y + buttonRow});
    auto& back = box.AddComponent<platform::Image>();
    back.color = platform::Color(0.08f, 0.1f, 0.16f, 0.92f);
    back.raycastTarget = false;
    // The text moves up by half the button row, which leaves that row free at the bottom. For a
    // 900 by 300 prompt the text is 840 by 270: 30 pixels stay clear on each side, 15 above, and
    // 15 plus the row below.
    GameObject& text = Widget(engine, "Prompt Text", &box.transform(), {0.0f, buttonRow * 0.5f},
                              {size.x - 60.0f, size.y - 30.0f});
    Label(engine, text, data.prompt, 44);
    return box;
}

GameObject& MakeHand(platform::Engine& engine, GameObject& panel, const TutorialStepData& data) {
    const float side = TutorialStepFactory::kHandSide;
    GameObject& hand = Widget(engine, "hand", &panel.transform(), data.handPosition, {side, side});
    auto& picture = hand.AddComponent<platform::Image>();
    picture.sprite = "Icon/Hand";
    // The hand may lie over the control it points at, so it must not take the press meant for that
    // control.
    picture.raycastTarget = false;
    hand.AddComponent<HandPulse>();
    return hand;
}

platform::Button& MakeContinueButton(platform::Engine& engine, GameObject& prompt) {
    // Half the box's height down is its bottom edge, and the button's centre sits 100 above it;
    // being 80 tall, the button covers 60 to 140 above the edge. The height read here already
    // includes the button row from MakePrompt.
    const float y = -prompt.GetComponent<platform::RectTransform>()->sizeDelta().y * 0.5f + 100.0f;
    GameObject& object = Widget(engine, "Continue", &prompt.transform(), {0.0f, y}, {320.0f, 80.0f});
    object.AddComponent<platform::Image>().color = platform::Color(0.2f, 0.55f, 0.3f, 1.0f);
    auto& button = object.AddComponent<platform::Button>();
    Label(engine, object, "OK", 40);
    return button;
}

// Dims the menu and catches the presses meant for it; the controls a step lifts are drawn above.
void MakeShade(platform::Engine& engine, GameObject& panel) {
    GameObject& shade = Widget(engine, "shade", &panel.transform(), {}, {});
    shade.AddComponent<platform::Image>().color = platform::Color(0.02f, 0.03f, 0.06f, 0.7f);
}
}  // namespace

// Name and scene must both match, so "NewBattleStep" is known for the menu and refused in a battle
// list.
bool TutorialStepFactory::Knows(std::string_view step, TutorialScene scene) {
    for (const StepKind& kind : kSteps)
        if (kind.name == step && kind.scene == scene) return true;
    return false;
}

GameObject& TutorialStepFactory::Create(platform::Engine& engine, const TutorialStepData& data,
                                        platform::Transform* parent) {
    const StepKind& kind = KindOf(data.step);
    GameObject& panel = Widget(engine, "Tutorial Step", parent, {}, {});
    // The panel is switched off before anything is added, as the step component receives its
    // delay, prompt and hand only at the end of this function.
    panel.SetActive(false);
    // The shade is made first, so it is drawn behind the prompt and the hand. Battle panels get
    // none, which leaves the field visible and open to presses.
    if (kind.scene == TutorialScene::Menu) MakeShade(engine, panel);
    GameObject& prompt = MakePrompt(engine, panel, data, kind.endedByButton);
    GameObject& hand = MakeHand(engine, panel, data);
    // Stays null for steps that end in another way; their `add` functions do not read it.
    platform::Button* button = kind.endedByButton ? &MakeContinueButton(engine, prompt) : nullptr;
    BaseTutorialStep& step = kind.add(panel, data, button);
    step.stepsStartTimer = data.stepsStartTimer;
    step.prompt = &prompt;
    step.hand = &hand;
    return panel;
}

}  // namespace varnhold
