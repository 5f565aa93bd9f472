/*
 * Plays tower building, merging and moving in a complete battle scene through pointer input alone.
 * TowerHand turns world places and widgets into screen points, feeds presses and moves to the
 * engine, and runs frames so that they take effect. The tests then read the outcome from the
 * places, the mana, the popup window and the controller's tower list. Slides and cooldowns take
 * simulated time, so the waits between steps are part of each scenario.
 */
#include <gtest/gtest.h>

#include "SceneDevice.h"
#include "account/owned/PlayerTowerData.h"
#include "battle/BattleController.h"
#include "battle/ManaController.h"
#include "battle/bot/Bot.h"
#include "battle/entities/NewTower.h"
#include "battle/entities/PoolingTowers.h"
#include "battle/entities/PopupWindow.h"
#include "battle/entities/TowerFactory.h"
#include "battle/entities/TowerIconInGame.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BattleScene.h"

namespace varnhold::testing {
namespace {

using platform::Vector2;
using platform::Vector3;

// The assembled battle with the bot held still, played with the pointer where a player sees things.
class TowerHand {
public:
    // The menu must be started before the battle, and the bootstrap pointers exist only once the
    // battle has begun. The bot is paused before any long advance, so it does not act during the
    // tests.
    TowerHand() {
        device.StartMenu();
        device.StartBattle(BattleType::PvE);
        b = device.bootstrap();
        dynamic_cast<Bot*>(b->bot())->Pause();
        // The cast gives null if the scene holds another type here, which is why tests assert
        // window or pooling before relying on them.
        window = dynamic_cast<PopupWindow*>(b->popupWindow.Get());
        pooling = dynamic_cast<PoolingTowers*>(b->poolingTowers.Get());
        mana = b->manaController();
        // A fixed pool, so that only the builds change it.
        mana->stopMana = true;
        device.engine.Advance(4.5);
        // Leaves exactly 20 mana whatever the pool held: from 50 it takes 30. With refilling
        // stopped, a build that costs 4 must then leave 16.
        mana->SubtractMana(mana->MP - 20);
    }

    // Projects through the main camera and drops the depth, which pointer events do not need.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 at = platform::Camera::main(device.engine)->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    static Vector2 CentreOf(const platform::Component& widget) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre. It is read at
        // the moment of the call, so a window that is still sliding gives a point that soon goes
        // stale.
        const auto corners = widget.gameObject().GetComponent<platform::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Press and release are both queued before the single frame that processes them.
    void Tap(Vector2 at) {
        device.engine.input().PointerDown(at);
        device.engine.input().PointerUp(at);
        device.Frame();
    }
    Vector3 Place(int index) const { return b->firstPlayerTowerPos[static_cast<size_t>(index)]->position(); }
    // Null when no tower stands on the place; the tests use this to check that a place was freed.
    NewTower* On(int index) const {
        return NewTower::StandingOn(b->firstPlayerTowerPos[static_cast<size_t>(index)].Get());
    }
    // Returns the pad's current material by reference, so each call shows the highlight of that
    // moment.
    const platform::Material& Look(int index) const {
        return b->firstPlayerTowerPos[static_cast<size_t>(index)]
            ->Find("Pad")
            ->gameObject()
            .GetComponent<platform::MeshRenderer>()
            ->material;
    }
    float WindowY() const { return window->transform().localPosition().y; }

    // Taps the place, lets the window slide in and presses the icon.
    void Build(int place, int icon) {
        Tap(ScreenOf(Place(place)));
        // The icon's position is worked out only after the slide has ended, with a tenth of a
        // second to spare. Earlier, the press would aim at a moving window.
        device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
        Tap(CentreOf(*window->towerPopupIcons[static_cast<size_t>(icon)]));
    }
    // Presses the tower's body, carries it over a few frames to the place and lets go there.
    void PressTower(NewTower& tower) {
        const auto* body = tower.gameObject().GetComponent<platform::BoxCollider>();
        // Aims at the middle of the collider, taken from the tower's local space into the world,
        // instead of at the foot of the tower. The button stays down, so a CarryTo is expected to
        // follow.
        device.engine.input().PointerDown(ScreenOf(tower.transform().TransformPoint(body->center)));
        device.Frame();
    }
    void CarryTo(int place) {
        const Vector3 at = Place(place);
        // A carried tower is raised above the field, and up is -z. The goal is therefore the pixel
        // where the place's x and y appear at the lifted height, which under a perspective camera
        // is not the pixel of the place itself.
        const Vector2 to = ScreenOf({at.x, at.y, pooling->startPos.z - PoolingTowers::kDragLift});
        const Vector2 from = device.engine.input().mousePosition().xy();
        // Five even steps starting from the current pointer position, so the drag is seen over
        // several frames. From x 100 to x 600 the pointer visits 200, 300, 400, 500 and 600; the
        // last step lands exactly on the goal.
        for (int i = 1; i <= 5; ++i) {
            device.engine.input().PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / 5.0f));
            device.Frame();
        }
        device.engine.input().PointerUp(to);
        device.Frame();
    }

    SceneDevice device;
    GameBootstrap* b = nullptr;
    PopupWindow* window = nullptr;
    PoolingTowers* pooling = nullptr;
    ManaController* mana = nullptr;
};

TEST(BattleSceneTowers, TappingAFreePlaceOpensTheTowerWindowAndAnIconBuildsThereForItsMana) {
    TowerHand hand;
    ASSERT_NE(hand.window, nullptr);
    ASSERT_EQ(hand.b->battleController->gameStage, GameStage::Game);
    EXPECT_FLOAT_EQ(hand.WindowY(), PopupWindow::kHiddenY);
    TowerIconInGame& icon = *hand.window->towerPopupIcons[2];
    ASSERT_FALSE(icon.isEmpty) << "the new player's base fills all six slots";

    hand.Tap(hand.ScreenOf(hand.Place(3)));
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(hand.WindowY(), PopupWindow::kShownY);
    EXPECT_TRUE(hand.b->towerSpawnPositionParticle->activeSelf());
    hand.Tap(TowerHand::CentreOf(icon));

    NewTower* built = hand.On(3);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->assetID(), icon.inventoryItem->assetID);
    EXPECT_EQ(built->towerGameLvl(), 1);
    EXPECT_EQ(built->placeIndex(), 3);
    // Together with the cooldown check below, this shows that the build was paid for once and that
    // the icon is locked for a while.
    EXPECT_EQ(hand.mana->MP, 20 - icon.manaCost);
    EXPECT_TRUE(icon.isCoolDown);
    EXPECT_EQ(hand.b->battleController->Towers(BattleSide::Self).size(), 1u);
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(hand.WindowY(), PopupWindow::kHiddenY);
    EXPECT_FALSE(hand.b->towerSpawnPositionParticle->activeSelf());

    // The place is taken now: a tap on it reaches the tower, not the place, and opens nothing.
    hand.Tap(hand.ScreenOf(hand.Place(3)));
    // Gives a window that opened by mistake the time to slide in; checked at once, it would still
    // be near its hidden position.
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(hand.WindowY(), PopupWindow::kHiddenY);
}

TEST(BattleSceneTowers, DraggingATowerMergesItWithItsEqualAndMovesItOntoAFreePlace) {
    TowerHand hand;
    ASSERT_NE(hand.pooling, nullptr);
    EXPECT_EQ(hand.pooling->GetComponent<platform::NetworkView>()->ViewID(),
              BattleScene::kPoolingTowersViewID);
    TowerIconInGame& icon = *hand.window->towerPopupIcons[0];
    hand.Build(0, 0);
    // The second tower must come from the same icon to be an equal, so the icon's cooldown has to
    // run out first.
    hand.device.engine.Advance(icon.cooldown + 0.1);
    hand.Build(1, 0);
    hand.device.engine.Advance(0.6);
    // Icon 1 supplies the different kind. It has not been used yet, so only icon 0 is cooling down
    // and no further cooldown wait is needed.
    hand.Build(2, 1);
    ASSERT_TRUE(hand.On(0) && hand.On(1) && hand.On(2));
    // Taken before the merge, while both towers still stand. The merged tower must carry the sum:
    // two towers of 30 damage become one of 60.
    const int32_t damage = hand.On(0)->damage() + hand.On(1)->damage();
    // The window slides away over the own row of places; the towers can be pressed once it is gone.
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);

    // The tower is held but not yet moved. The pads show their verdict during this time only, so
    // they are checked before CarryTo lets go.
    hand.PressTower(*hand.On(0));
    ASSERT_TRUE(hand.pooling->isPress);
    EXPECT_EQ(hand.Look(1), hand.pooling->okMaterial) << "an equal tower";
    EXPECT_EQ(hand.Look(2), hand.pooling->notOkMaterial) << "another kind";
    EXPECT_EQ(hand.Look(3), hand.pooling->okMaterial) << "a free place";
    EXPECT_NE(hand.pooling->okMaterial, hand.pooling->notOkMaterial);
    hand.CarryTo(1);

    ASSERT_NE(hand.On(1), nullptr);
    EXPECT_EQ(hand.On(1)->towerGameLvl(), 2);
    EXPECT_EQ(hand.On(1)->damage(), damage);
    EXPECT_EQ(hand.On(0), nullptr);
    EXPECT_EQ(hand.b->battleController->Towers(BattleSide::Self).size(), 2u);
    // Letting go must clear the highlight on all six places, not only on the one that was used.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(hand.Look(i), hand.pooling->standartMaterial) << i;

    // Continues with the merged tower, so that the move also proves that level 2 survives a change
    // of place.
    hand.PressTower(*hand.On(1));
    hand.CarryTo(5);
    NewTower* moved = hand.On(5);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->towerGameLvl(), 2);
    EXPECT_EQ(moved->placeIndex(), 5);
    EXPECT_EQ(hand.On(1), nullptr);
    // The freed places take taps again: the window opens for place 0.
    hand.Tap(hand.ScreenOf(hand.Place(0)));
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(hand.WindowY(), PopupWindow::kShownY);
    // The window looks the same for every place; the factory's index is what tells that place 0
    // was chosen.
    EXPECT_EQ(hand.b->towerFactory()->spawnIndexPos, 0);
}

// The window is opened for place 3 while it is free, then a tower is dragged there before an icon
// is pressed. The choice is out of date by then, so the press must cost nothing and leave the
// dragged tower as it was.
TEST(BattleSceneTowers, AnIconPressedAfterATowerWasDraggedOntoTheChosenPlaceBuildsNothing) {
    TowerHand hand;
    hand.Build(0, 0);
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
    hand.Tap(hand.ScreenOf(hand.Place(3)));
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
    ASSERT_FLOAT_EQ(hand.WindowY(), PopupWindow::kShownY);
    hand.PressTower(*hand.On(0));
    hand.CarryTo(3);
    ASSERT_NE(hand.On(3), nullptr);
    // Read after the drag and right before the icon press, so any difference comes from the press.
    const int32_t mp = hand.mana->MP;

    // Icon 0 built the first tower, so its cooldown could hide the result. Icon 1 is unused, and
    // its flag stays false only if the refused press started no cooldown.
    TowerIconInGame& icon = *hand.window->towerPopupIcons[1];
    hand.Tap(TowerHand::CentreOf(icon));
    EXPECT_EQ(hand.mana->MP, mp);
    EXPECT_FALSE(icon.isCoolDown);
    EXPECT_EQ(hand.b->battleController->Towers(BattleSide::Self).size(), 1u);
    EXPECT_EQ(hand.On(3)->towerGameLvl(), 1);
    hand.device.engine.Advance(PopupWindow::kSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(hand.WindowY(), PopupWindow::kHiddenY);
}

}  // namespace
}  // namespace varnhold::testing
