/*
 * Drives the row of spawn buttons through its click handler and a stepped engine, and checks what
 * the player sees against what the battle does. The fixture builds five buttons, an own castle and
 * a unit factory on one test scene; a test then calls Initialize to bind units, SetMana to set the
 * pool and Tap to press. A press leads from the button to the mana pool, the factory and the
 * controller's unit list, and ends in a cooldown that advances with engine frames. Mana and played
 * sounds carry over within a test, so step order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SoundEventsForTests.h"
#include "UnitSpawnScene.h"
#include "battle/ManaController.h"
#include "battle/entities/MobIconInGame.h"
#include "battle/entities/NewUnit.h"
#include "battle/entities/UnitButtons.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace varnhold::testing {
namespace {

// One button's widgets, as the battle screen lays them out.
struct ButtonWidgets {
    // Non-owning: these point at objects and components made on the scene's engine, so they hold
    // good while the fixture's scene lives.
    MobIconInGame* button = nullptr;
    platform::Button* spawn = nullptr;
    platform::Image* icon = nullptr;
    platform::Image* cooldownImage = nullptr;
    platform::Image* manaObject = nullptr;
    platform::Image* noMana = nullptr;
    platform::Text* cooldownText = nullptr;
    platform::Text* manaCostText = nullptr;
    platform::Text* level = nullptr;
    platform::GameObject* levelObj = nullptr;
};

class UnitButtonsTest : public ::testing::Test {
protected:
    static constexpr int kButtonCount = 5;

    UnitButtonsTest() {
        AddSoundEvents(scene.engine,
                       {TypeSoundEvent::SpawnUnit, TypeSoundEvent::KillThem, TypeSoundEvent::NotYet});
        // Order matters: MakeButton parents to this object and MakeCastle hands it on, so it is
        // created first. Initialize later reads both mana, set by MakeCastle, and scene.factory.
        buttons = &scene.engine.CreateGameObject("UnitButtons").AddComponent<UnitButtons>();
        for (int i = 0; i < kButtonCount; ++i) widgets.push_back(MakeButton(i));
        MakeCastle();
        scene.MakeUnitFactory();
    }

    platform::Image& AddImage(platform::GameObject& parent, const char* name) {
        return scene.engine.CreateGameObject(name, &parent.transform()).AddComponent<platform::Image>();
    }
    platform::Text& AddText(platform::GameObject& parent, const char* name) {
        return scene.engine.CreateGameObject(name, &parent.transform()).AddComponent<platform::Text>();
    }

    ButtonWidgets MakeButton(int index) {
        platform::GameObject& object =
            scene.engine.CreateGameObject("Button " + std::to_string(index), &buttons->transform());
        ButtonWidgets w;
        w.button = &object.AddComponent<MobIconInGame>();
        w.spawn = &object.AddComponent<platform::Button>();
        w.icon = &AddImage(object, "Icon");
        w.cooldownImage = &AddImage(object, "Cooldown");
        w.cooldownImage->gameObject().SetActive(false);
        w.manaObject = &AddImage(object, "Mana");
        w.noMana = &AddImage(object, "NoMana");
        w.noMana->gameObject().SetActive(false);
        w.cooldownText = &AddText(object, "CooldownText");
        w.manaCostText = &AddText(w.manaObject->gameObject(), "ManaCost");
        w.levelObj = &scene.engine.CreateGameObject("Level", &object.transform());
        w.level = &AddText(*w.levelObj, "LevelText");
        MobIconInGame& b = *w.button;
        b.icon = w.icon;
        b.background = &AddImage(object, "Background");
        b.cooldownImage = w.cooldownImage;
        b.manaObject = w.manaObject;
        b.noMana = w.noMana;
        b.cooldownText = w.cooldownText;
        b.manaCostText = w.manaCostText;
        b.spawnButton = w.spawn;
        b.levelObj = w.levelObj;
        b.level = w.level;
        b.empty = "Mob/Icon/Empty";
        // Pushed in index order, so widgets[i] and mobsIcons[i] are the same button; the tests
        // rely on this when they match units to positions.
        buttons->mobsIcons.push_back(w.button);
        return w;
    }

    // The own castle, whose pool the buttons follow (100 MP, 10 a second).
    void MakeCastle() {
        CastleFactory::Collaborators c;
        c.selfCastelParent = scene.selfParent;
        c.enemyCastelParent = scene.enemyParent;
        c.unitButtons = buttons;
        c.selfHpMpBars = scene.selfBars.bars;
        c.enemyHpMpBars = scene.enemyBars.bars;
        c.battleController = scene.controller;
        castleFactory = std::make_unique<CastleFactory>(scene.engine, c);
        auto castle = castleFactory->CreateSelf(scene.CastleAt(*scene.humans, 0));
        // The pool is a component of the new castle, so this pointer can be set only after
        // CreateSelf, and it belongs to the castle's object.
        mana = castle->GetComponent<ManaController>();
    }

    void Initialize(const std::vector<std::string>& units) {
        std::vector<std::shared_ptr<PlayerMobData>> chosen;
        // The level follows the position in the list: Militia, Archer, Knight get 1, 2, 3.
        // Distinct levels let a test notice swapped buttons.
        int level = 1;
        for (const auto& name : units) chosen.push_back(scene.Unit(name, level++));
        buttons->Initialize(chosen, scene.humans->mobAssets, scene.factory.get(), mana);
    }
    // Works as a setter in both directions by subtracting the difference: from 100 to 2 subtracts
    // 98, from 2 to 50 subtracts -48 and so adds.
    void SetMana(int mp) { mana->SubtractMana(mana->MP - mp); }
    // Goes through the button's click handler instead of raising onClick directly, so the
    // interactable flag has its say.
    static void Tap(platform::Button& button) { button.OnPointerClick(platform::PointerEventData{}); }
    // Frames of 1/60 s until the button is ready again; false when it never is within `limit` seconds.
    bool WaitForCooldown(const ButtonWidgets& w, double limit = 10.0) {
        // Checks before stepping, so a ready button costs no frame. The check after the loop
        // covers a cooldown that ends in the very last step.
        for (double t = 0; t < limit; t += 1.0 / 60.0) {
            if (!w.button->isCoolDown) return true;
            scene.engine.Step(1.0 / 60.0);
        }
        return !w.button->isCoolDown;
    }

    // Declared first and therefore destroyed last: castleFactory is built on this scene's engine,
    // and the pointers below refer to objects in it.
    UnitSpawnScene scene;
    UnitButtons* buttons = nullptr;
    std::vector<ButtonWidgets> widgets;
    std::unique_ptr<CastleFactory> castleFactory;
    ManaController* mana = nullptr;
};

TEST_F(UnitButtonsTest, ChosenUnitsFillTheFirstButtonsAndTheRestStayEmpty) {
    Initialize({"Militia", "Archer", "Knight"});
    const struct {
        const char* icon;
        const char* level;
        const char* cost;
    } expected[] = {
        {"Mob/Icon/Militia", "1", "2"}, {"Mob/Icon/Archer", "2", "3"}, {"Mob/Icon/Knight", "3", "500"}};
    for (int i = 0; i < 3; ++i) {
        const ButtonWidgets& w = widgets[static_cast<size_t>(i)];
        EXPECT_FALSE(w.button->isEmpty) << i;
        EXPECT_EQ(w.icon->sprite, expected[i].icon) << i;
        EXPECT_EQ(w.level->text, expected[i].level) << i;
        EXPECT_EQ(w.manaCostText->text, expected[i].cost) << i;
        EXPECT_TRUE(w.levelObj->activeSelf() && w.manaObject->gameObject().activeSelf()) << i;
        EXPECT_EQ(w.spawn->onClick.GetListenerCount(), 1u) << i;
        // Knight costs 500 and the pool is 100, yet its button stays interactable: a lack of mana
        // is shown by the look, not by this flag.
        EXPECT_TRUE(w.spawn->interactable) << i;
    }
    EXPECT_EQ(widgets[1].button->cooldown, 4.0f);
    for (int i = 3; i < kButtonCount; ++i) {
        const ButtonWidgets& w = widgets[static_cast<size_t>(i)];
        EXPECT_TRUE(w.button->isEmpty) << i;
        EXPECT_EQ(w.icon->sprite, "Mob/Icon/Empty") << i;
        EXPECT_FALSE(w.levelObj->activeSelf() || w.manaObject->gameObject().activeSelf()) << i;
    }
    // An empty button does nothing when pressed.
    const int before = mana->MP;
    Tap(*widgets[4].spawn);
    EXPECT_EQ(mana->MP, before);
    EXPECT_TRUE(scene.controller->Units(BattleSide::Self).empty());
    EXPECT_TRUE(EffectsPlayed(scene.engine).empty());
    EXPECT_FALSE(widgets[4].button->CheckMana());
}

TEST_F(UnitButtonsTest, ManaLookFollowsThePoolAndAShortPoolSpendsNothing) {
    Initialize({"Militia", "Archer", "Knight"});
    SetMana(2);  // the pool's change reaches every button through the castle
    const ButtonWidgets& militia = widgets[0];
    const ButtonWidgets& archer = widgets[1];
    // Militia costs exactly the 2 left, and an equal amount is enough; Archer at 3 is one short.
    EXPECT_FALSE(militia.noMana->gameObject().activeSelf());
    EXPECT_EQ(militia.manaCostText->color, (platform::Color{1, 1, 1, 1}));
    EXPECT_TRUE(archer.noMana->gameObject().activeSelf());
    EXPECT_EQ(archer.manaObject->color, (platform::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(archer.manaCostText->color, (platform::Color{0.5f, 0.5f, 0.5f, 1}));
    // Greyed but still pressable: the press is answered with a sound, not with a unit.
    EXPECT_TRUE(archer.spawn->interactable);
    Tap(*archer.spawn);
    EXPECT_EQ(mana->MP, 2);
    EXPECT_TRUE(scene.controller->Units(BattleSide::Self).empty());
    EXPECT_FALSE(archer.button->isCoolDown);
    EXPECT_EQ(EffectsPlayed(scene.engine), std::vector<std::string>{"NotYet"});

    SetMana(50);
    EXPECT_FALSE(archer.noMana->gameObject().activeSelf());
    EXPECT_EQ(archer.manaObject->color, (platform::Color{1, 1, 1, 1}));
}

TEST_F(UnitButtonsTest, APressSpendsManaSpawnsAndCoolsDownWhatever) {
    Initialize({"Militia", "Archer"});
    const ButtonWidgets& archer = widgets[1];
    const int before = mana->MP;
    Tap(*archer.spawn);
    EXPECT_EQ(mana->MP, before - 3);
    ASSERT_EQ(scene.controller->Units(BattleSide::Self).size(), 1u);
    // Archer is second in the list, so Initialize gave it level 2.
    EXPECT_EQ(scene.controller->Units(BattleSide::Self)[0]->GetComponent<NewUnit>()->HP(),
              scene.Unit("Archer", 2)->HP);
    EXPECT_EQ(EffectsPlayed(scene.engine), std::vector<std::string>{"SpawnUnit"});
    EXPECT_TRUE(archer.button->isCoolDown);
    EXPECT_FALSE(archer.spawn->interactable);
    EXPECT_TRUE(archer.cooldownImage->gameObject().activeSelf());
    EXPECT_FALSE(archer.manaObject->gameObject().activeSelf());
    // Mana changes while cooling leave the button alone; the other button keeps following the pool.
    SetMana(1);
    // 1 is below Archer's cost of 3, yet the sign stays hidden during the cooldown, while Militia
    // at 2 shows it.
    EXPECT_FALSE(archer.noMana->gameObject().activeSelf());
    EXPECT_FALSE(archer.spawn->interactable);
    EXPECT_TRUE(widgets[0].noMana->gameObject().activeSelf());
    // A press while cooling is swallowed by the button.
    Tap(*archer.spawn);
    EXPECT_EQ(scene.controller->Units(BattleSide::Self).size(), 1u);
}

TEST_F(UnitButtonsTest, CooldownCountsDownInWholeSecondsThenReadiesTheButtonDespiteThePause) {
    Initialize({"Militia"});
    const ButtonWidgets& militia = widgets[0];
    Tap(*militia.spawn);
    scene.controller->PauseAll();  // the battle's pause does not hold the button
    // Starts with the text right after the tap and grows on change, so it holds one entry per
    // shown value.
    std::vector<std::string> texts{militia.cooldownText->text};
    float lastFill = militia.cooldownImage->fillAmount();
    EXPECT_FLOAT_EQ(lastFill, 1.0f);
    bool fillShrinks = true;
    int frames = 0;
    // 600 frames are ten seconds, a cap that ends the loop if the cooldown does not.
    while (militia.button->isCoolDown && frames < 600) {
        scene.engine.Step(1.0 / 60.0);
        ++frames;
        // Sampled while still cooling, so lastFill keeps the value one frame before the end: about
        // 1/180, or 0.0056, which fits between 0 and 0.01 below.
        if (militia.button->isCoolDown) {
            fillShrinks = fillShrinks && militia.cooldownImage->fillAmount() <= lastFill;
            lastFill = militia.cooldownImage->fillAmount();
        }
        // Outside the check above, so that the final empty text is caught too.
        if (texts.back() != militia.cooldownText->text) texts.push_back(militia.cooldownText->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", ""}));
    EXPECT_TRUE(fillShrinks);
    EXPECT_GT(lastFill, 0.0f);
    EXPECT_LT(lastFill, 0.01f);
    EXPECT_NEAR(frames, 180, 2);  // three seconds of frames
    EXPECT_TRUE(militia.spawn->interactable);
    EXPECT_TRUE(militia.manaObject->gameObject().activeSelf());
    EXPECT_FALSE(militia.cooldownImage->gameObject().activeSelf());
}

TEST_F(UnitButtonsTest, EveryFifthSpawnFromOneButtonIsABattleCry) {
    Initialize({"Militia", "Archer"});
    std::vector<std::string> expected;
    for (int spawn = 1; spawn <= 10; ++spawn) {
        // Refilled before the tap so that a short pool cannot skip a spawn and shift the count.
        SetMana(100);
        Tap(*widgets[0].spawn);
        expected.push_back(spawn % 5 == 0 ? "KillThem" : "SpawnUnit");
        ASSERT_TRUE(WaitForCooldown(widgets[0])) << spawn;
        // With a count shared between buttons, this Archer tap would be the fifth spawn and cry
        // out. The expected order is four SpawnUnit, one more from Archer, then KillThem.
        if (spawn == 4) {
            // Another button counts its own spawns.
            Tap(*widgets[1].spawn);
            expected.push_back("SpawnUnit");
        }
    }
    EXPECT_EQ(widgets[0].button->countSpawnUnit, 10);
    EXPECT_EQ(widgets[1].button->countSpawnUnit, 1);
    EXPECT_EQ(EffectsPlayed(scene.engine), expected);
}

}  // namespace
}  // namespace varnhold::testing
