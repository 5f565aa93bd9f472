/*
 * Checks the tower window from the tap on a place to the cooldown after building, and also the
 * fade of the merge arrows and two small screen animations. The window tests share a fixture that
 * wires the scene's place buttons to the popup, controller and marker; most then call the popup's
 * Initialize with slots of their own. Input goes in either as pointer events through the camera or
 * as a direct click on an icon's button. Results are read back from the widgets, the mana pool and
 * the recorded sounds, often after running frames so that movement and cooldown can proceed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../SoundEventsForTests.h"
#include "TowerPlacementScene.h"
#include "battle/ManaController.h"
#include "battle/entities/HandPulse.h"
#include "battle/entities/MergeArrows.h"
#include "battle/entities/TextRotate.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Collider.h"

namespace varnhold::testing {
namespace {

// Holds a scene whose place buttons are ready to be pressed. Each button learns its own index, and
// presses counts the presses of place 2 alone, so tests that use the counter must tap that place.
class TowerPopupTest : public ::testing::Test {
protected:
    TowerPopupTest() {
        AddSoundEvents(scene.engine, {TypeSoundEvent::SpawnTower, TypeSoundEvent::NotYet});
        for (size_t i = 0; i < kTowerPlaceCount; ++i)
            scene.placeButtons[i]->Initialize(nullptr, scene.popup, static_cast<int>(i), scene.controller,
                                              scene.marker);
        scene.placeButtons[2]->OnButtonPress.Subscribe(&presses, &presses, [this]() { ++presses; });
    }
    float WindowY() const { return scene.popup->transform().localPosition().y; }
    // Calls the button's click handler directly, without the camera or the pointer, so an icon can
    // be clicked wherever the window currently stands.
    static void Click(platform::Button& button) { button.OnPointerClick(platform::PointerEventData{}); }

    TowerPlacementScene scene;
    int presses = 0;
};

TEST_F(TowerPopupTest, APlaceOpensTheWindowOnlyDuringTheFightAndWhileEnabled) {
    struct Case {
        const char* name;
        GameStage stage;
        bool enabled;
        bool opens;
    };
    // Each of the first three cases breaks one condition: the stage is wrong twice, then the place
    // is disabled. The opening case must stay last, because the earlier ones expect a hidden
    // window and marker, and the checks after the loop read the marker it placed.
    for (const Case& c :
         {Case{"start", GameStage::Start, true, false}, Case{"end", GameStage::End, true, false},
          Case{"disabled", GameStage::Game, false, false}, Case{"open", GameStage::Game, true, true}}) {
        SCOPED_TRACE(c.name);
        scene.controller->gameStage = c.stage;
        scene.placeButtons[2]->EnablePlace(c.enabled);
        const int before = presses;
        scene.TapWorld(scene.selfPlaces[2]->position());
        // Gives the window time to finish sliding before its height is compared.
        scene.Frames(0.6);
        EXPECT_EQ(presses - before, c.opens ? 1 : 0);
        EXPECT_EQ(scene.marker->activeSelf(), c.opens);
        EXPECT_FLOAT_EQ(WindowY(), c.opens ? PopupWindow::kShownY : PopupWindow::kHiddenY);
    }
    const platform::Vector3 at = scene.marker->transform().position();
    // The marker sits up and to the left of the place: place 2 is at (-0.5, 2), so the marker is
    // expected at (-1.225, 2.725).
    EXPECT_NEAR(at.x, scene.selfPlaces[2]->position().x - 0.725f, 1e-5f);
    EXPECT_NEAR(at.y, TowerPlacementScene::kPlaceY + 0.725f, 1e-5f);
    EXPECT_EQ(scene.InfoLines().back(), "2");
}

TEST_F(TowerPopupTest, APressReleasedOffThePlaceOrOnAnOccupiedPlaceOpensNothing) {
    scene.engine.input().PointerDown(scene.ScreenOf(scene.selfPlaces[2]->position()));
    // The origin is clear of the own places, whose boxes reach from y = 1.6 to 2.4, so press and
    // release do not land on the same object.
    scene.engine.input().PointerUp(scene.ScreenOf({0.0f, 0.0f, 0.0f}));
    scene.Frames(0.1);
    EXPECT_EQ(presses, 0);
    // A standing tower switches the place's collider off.
    scene.selfPlaces[2]->gameObject().GetComponent<platform::Collider>()->SetEnabled(false);
    scene.TapWorld(scene.selfPlaces[2]->position());
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(scene.marker->activeSelf());
}

TEST_F(TowerPopupTest, FourFilledSlotsShowFourIconsAndTwoDeadEmptySlots) {
    scene.SetMana(50);
    // Slots numbers levels by position, gaps included, so the Mortar in slot 2 shows "3" and not
    // "2".
    scene.popup->Initialize(scene.Slots({0, -1, 1, 0, -1, 1}), scene.mana, nullptr, scene.marker);
    for (size_t i = 0; i < scene.icons.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& w = scene.icons[i];
        const bool empty = i == 1 || i == 4;
        EXPECT_EQ(w.icon->isEmpty, empty);
        EXPECT_EQ(w.manaObject->activeSelf(), !empty);
        EXPECT_EQ(w.level->gameObject().activeSelf(), !empty);
        if (empty) {
            EXPECT_FALSE(w.button->interactable);
            EXPECT_EQ(w.icon->icon->sprite, "Tower/Icon/Empty");
            EXPECT_EQ(w.icon->background->sprite, "Tower/Back/Default");
            EXPECT_FALSE(w.icon->CheckMana());
        } else {
            EXPECT_TRUE(w.button->interactable);
            EXPECT_EQ(w.level->text, std::to_string(i + 1));
        }
    }
    // The Mortar costs more than the pool holds: pressable, with the overlay shown.
    EXPECT_FALSE(scene.icons[0].manaCostImage->gameObject().activeSelf());
    EXPECT_TRUE(scene.icons[2].manaCostImage->gameObject().activeSelf());
    EXPECT_EQ(scene.icons[2].icon->manaCostText->text, "500");
    const int before = scene.mana->MP;
    scene.icons[1].button->interactable = true;  // even forced, an empty slot builds nothing
    Click(*scene.icons[1].button);
    EXPECT_EQ(scene.mana->MP, before);
}

TEST_F(TowerPopupTest, TooLittleManaSpendsNothingAndSaysNotYet) {
    scene.popup->Initialize(scene.Slots({0, 1}), scene.mana, nullptr, scene.marker);
    scene.SetMana(50);
    // The Mortar costs 500 against a pool of 50. The refusal must leave three things as they were:
    // the pool, the cooldown and the list of sounds, apart from the single refusal sound.
    Click(*scene.icons[1].button);
    EXPECT_EQ(scene.mana->MP, 50);
    EXPECT_FALSE(scene.icons[1].icon->isCoolDown);
    EXPECT_EQ(EffectsPlayed(scene.engine), std::vector<std::string>{"NotYet"});
}

TEST_F(TowerPopupTest, BuildingSpendsClosesTheWindowAndTheCooldownRunsOnWhileHidden) {
    scene.popup->Initialize(scene.Slots({0}), scene.mana, nullptr, scene.marker);
    scene.SetMana(50);
    scene.TapWorld(scene.selfPlaces[0]->position());
    scene.Frames(0.6);
    ASSERT_TRUE(scene.marker->activeSelf());
    int closed = 0;
    scene.popup->onClose.Subscribe(&closed, &closed, [&closed]() { ++closed; });
    const auto& w = scene.icons[0];
    Click(*w.button);
    // 50 minus the Ballista's 5. The count holds only if the pool gains nothing during the roughly
    // 0.6 seconds of frames run since SetMana.
    EXPECT_EQ(scene.mana->MP, 45);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(scene.marker->activeSelf());
    EXPECT_EQ(EffectsPlayed(scene.engine), std::vector<std::string>{"SpawnTower"});
    EXPECT_TRUE(w.icon->isCoolDown);
    EXPECT_FALSE(w.button->interactable);
    scene.Frames(1.1);
    EXPECT_FLOAT_EQ(WindowY(), PopupWindow::kHiddenY);
    EXPECT_EQ(w.cooldownText->text, "2");
    // After 1.1 of 3 seconds, 1.9 remain: the text rounds up to "2" and the fill is about 0.633.
    // The tolerance of 0.02 equals 0.06 seconds, a few frames.
    EXPECT_NEAR(w.coolDownImage->fillAmount(), 1.9f / 3.0f, 0.02f);
    // A second press while cooling spends nothing (the pool has regenerated meanwhile).
    const int32_t before = scene.mana->MP;
    Click(*w.button);
    EXPECT_EQ(scene.mana->MP, before);
    // Brings the total to 3.1 seconds, just past the cooldown of 3.
    scene.Frames(2.0);
    EXPECT_FALSE(w.icon->isCoolDown);
    EXPECT_TRUE(w.button->interactable);
    EXPECT_FALSE(w.coolDownImage->gameObject().activeSelf());
    EXPECT_EQ(w.cooldownText->text, "");
}

TEST_F(TowerPopupTest, ManaChangesReachTheIconsThroughTheCastle) {
    scene.popup->Initialize(scene.Slots({0}), scene.mana, nullptr, scene.marker);
    scene.SetMana(3);
    EXPECT_TRUE(scene.icons[0].manaCostImage->gameObject().activeSelf());
    // Exactly the Ballista's cost, so this pins the boundary: a pool equal to the cost is enough.
    scene.SetMana(5);
    EXPECT_FALSE(scene.icons[0].manaCostImage->gameObject().activeSelf());
    // A disabled window stops listening.
    scene.popup->gameObject().SetActive(false);
    scene.SetMana(3);
    EXPECT_FALSE(scene.icons[0].manaCostImage->gameObject().activeSelf());
}

// For a single arrow the samples are 0 at 0.25 s, 0.5 at 0.75 s and 1 at 1.25 s, a straight rise
// over one second. The loop then checks that arrow 1 shows what arrow 0 will show a quarter of a
// second later.
TEST(MergeArrowsTest, ArrowsFadeAsATriangleWaveAQuarterSecondApart) {
    EXPECT_NEAR(MergeArrows::Alpha(0.25f, 0, 1), 0.0f, 1e-4f);  // s = 64
    EXPECT_NEAR(MergeArrows::Alpha(1.25f, 0, 1), 1.0f, 1e-4f);
    EXPECT_NEAR(MergeArrows::Alpha(0.75f, 0, 1), 0.5f, 1e-4f);
    for (float t : {0.0f, 0.3f, 1.1f, 1.9f})
        EXPECT_NEAR(MergeArrows::Alpha(t, 1, 3), MergeArrows::Alpha(t + 0.25f, 0, 3), 1e-3f) << t;
}

TEST(ScreenWidgetsTest, HandPulsesForeverAndTextTurnsEachFixedStep) {
    platform::Engine engine;
    platform::Engine::Scope scope{engine};
    HandPulse& hand = engine.CreateGameObject("Hand").AddComponent<HandPulse>();
    TextRotate& text = engine.CreateGameObject("Text").AddComponent<TextRotate>();
    text.rotateSpeed = 2.0f;
    engine.Advance(1.0);
    EXPECT_NEAR(hand.transform().localScale().x, 1.2f, 0.01f);
    engine.Advance(1.0);
    EXPECT_NEAR(hand.transform().localScale().x, 1.0f, 0.01f);
    const platform::Vector3 forward = text.transform().localRotation() * platform::Vector3{0.0f, 0.0f, 1.0f};
    const float turned = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
    // atan2 answers between -180 and 180 degrees, so a turn of 200 reads as -160. The tolerance of
    // 2.5 lets the engine run one fixed step more or fewer.
    EXPECT_NEAR(turned, 200.0f - 360.0f, 2.5f);  // 100 fixed steps of 2 degrees
}

}  // namespace
}  // namespace varnhold::testing
