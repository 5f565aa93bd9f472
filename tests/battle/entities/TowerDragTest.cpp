/*
 * Drives towers through the whole path of a drag, from pointer events in screen space to the
 * tower's new place and the calls sent to the other peer. The field connects a camera, place pads
 * with buttons, the tower factory and the pooling object; a drop then ends in a move, a merge or a
 * return to the start. A move sends one call that shifts the mirror on the other side, while a
 * merge is announced by spawn and destroy messages. Pad materials, place colliders and counters
 * show what the drag left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SoundEventsForTests.h"
#include "TowerTestField.h"
#include "battle/RemoteCallNames.h"
#include "battle/entities/OpenPopupWindowButton.h"
#include "battle/entities/PoolingTowers.h"
#include "battle/entities/TowerAttackState.h"
#include "battle/entities/TowerButton.h"
#include "battle/entities/TowerPauseState.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/room/NetworkView.h"

namespace varnhold::testing {
namespace {

using Names = RemoteCallNames;
using platform::Vector3;

// Records what a merge announces and removes towers as the real sender does.
struct DestroyingSender : ISendMessageSpawnTower {
    explicit DestroyingSender(platform::Engine& engine) : engine(engine) {}
    void SendMessageSpawnEnemyTower(int32_t, int32_t, int32_t, int32_t, float, int32_t) override {}
    void DestroyTower(platform::GameObject* tower) override {
        // The pointers serve as identities for comparison only; after the engine has removed a
        // tower they must not be dereferenced.
        destroyed.push_back(tower);
        engine.Destroy(tower);
    }
    platform::Engine& engine;
    std::vector<const platform::GameObject*> destroyed;
};

// The tower field with the drag on top: a camera looking down the z axis, place pads, place buttons, and
// the pooling object with its own network view; towers are grabbed and dropped through the pointer.
class DragField {
public:
    static constexpr int32_t kPoolingView = 40;
    static constexpr int kRange = TowerTestField::kRangeTower;
    static constexpr int kOther = TowerTestField::kFieldTower;

    // The sender takes the engine out of the field, so f has to be declared, and with that
    // constructed, before it.
    DragField() : f(BattleTestScene::InRoom{}), sender(f.engine) {
        AddSoundEvents(f.engine, {TypeSoundEvent::PulingTower});
        platform::GameObject& cam = f.engine.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0.0f, 0.0f, -20.0f});
        camera = &cam.AddComponent<platform::Camera>();
        platform::GameObject& object = f.engine.CreateGameObject("Pooling");
        // The view id is fixed because move calls travel under it and the receiving side is
        // addressed by the same id.
        object.AddComponent<platform::NetworkView>().RegisterAs(kPoolingView);
        pooling = &object.AddComponent<PoolingTowers>();
        pooling->standartMaterial.name = "standart";
        pooling->okMaterial.name = "ok";
        pooling->notOkMaterial.name = "notOk";
        TowerFactory::Collaborators c;
        c.selfSpawnTowerPositions = f.selfPlaces;
        c.enemySpawnTowerPositions = f.enemyPlaces;
        // Factory and pooling object need each other: the factory gets the component here, and the
        // component gets the finished factory in Initialize below. Neither order of full
        // construction would work without this split.
        c.poolingTowers = pooling;
        c.sendMessageSpawnTower = &f.spawnMessages;
        c.battleController = f.controller;
        f.factory = std::make_unique<TowerFactory>(f.engine, c);
        pooling->Initialize(f.selfPlaces, f.enemyPlaces, f.factory.get(), &sender, f.controller);
        pooling->onTowersMerger.Subscribe(this, this, [this] { ++merges; });
        f.controller->gameStage = GameStage::Game;
        // Comes last, since each button is given the factory and each pad copies the standard
        // material named above.
        for (size_t i = 0; i < kTowerPlaceCount; ++i) MakePlaceButton(i);
    }

    NewTower& Tower(int kind, int place, int lvl = 1, int damage = 10, float attacksPerSecond = 2.0f) {
        // CreateSelf has no parameter for the place; it builds on the index stored in the factory,
        // so this must be set before each call.
        f.factory->spawnIndexPos = place;
        return TowerTestField::TowerOf(f.factory->CreateSelf(kind, lvl, damage, attacksPerSecond));
    }
    // Finds the tower through the place it stands on, which stays valid after a merge has replaced
    // the tower objects. It returns null for an empty place.
    NewTower* On(int place) const {
        return NewTower::StandingOn(f.selfPlaces[static_cast<size_t>(place)].Get());
    }
    Vector3 Place(int place) const { return f.selfPlaces[static_cast<size_t>(place)]->position(); }
    std::string Look(int place) const { return pads[static_cast<size_t>(place)]->material.name; }
    // A place takes clicks through its collider, which is meant to be on just while no tower
    // stands there.
    bool Clickable(int place) const {
        return f.selfPlaces[static_cast<size_t>(place)]
            ->gameObject()
            .GetComponent<platform::Collider>()
            ->enabled();
    }

    // Presses the tower's body; the drag plane lies half a unit above its resting height.
    void Press(NewTower& tower) {
        // The centre is given in the tower's local space and has to be transformed, or the press
        // would miss a tower away from the origin.
        const auto* body = tower.gameObject().GetComponent<platform::BoxCollider>();
        Send(&platform::Input::PointerDown, tower.transform().TransformPoint(body->center));
    }
    // The point is put on the drag plane before it is projected. At another depth the perspective
    // would shift it, and the tower would be dropped beside the intended spot. The plane comes
    // from startPos, so a press has to come first.
    void MoveTo(float x, float y) { Send(&platform::Input::PointerMove, {x, y, pooling->startPos.z - 0.5f}); }
    // Lets go at the last point sent, so a release never moves the tower by itself.
    void Release() { Send(&platform::Input::PointerUp, pointer); }
    void Drag(NewTower& tower, float x, float y) {
        Press(tower);
        MoveTo(x, y);
        Release();
    }
    // A click on the place away from the middle, where a standing tower's body does not reach.
    void Tap(int place) {
        const Vector3 at = Place(place) + Vector3{0.45f, -0.45f, 0.0f};
        Send(&platform::Input::PointerDown, at);
        Send(&platform::Input::PointerUp, at);
    }
    std::vector<platform::RemoteCall> Moves() const { return f.SentCalls(Names::EnemyMovingTower); }

    TowerTestField f;
    DestroyingSender sender;
    platform::Camera* camera = nullptr;
    PoolingTowers* pooling = nullptr;
    std::vector<platform::MeshRenderer*> pads;
    // One counter for each place, sized here because the button callbacks index it directly.
    std::vector<int> opened = std::vector<int>(kTowerPlaceCount, 0);
    int merges = 0;

private:
    void MakePlaceButton(size_t i) {
        platform::GameObject& place = f.selfPlaces[i]->gameObject();
        pads.push_back(&place.AddComponent<platform::MeshRenderer>());
        pads.back()->material = pooling->standartMaterial;
        auto& button = place.AddComponent<OpenPopupWindowButton>();
        button.Initialize(f.factory.get(), nullptr, static_cast<int>(i), f.controller, nullptr);
        button.OnButtonPress.Subscribe(this, this, [this, i] { ++opened[i]; });
    }
    // Takes the input method as a member pointer so that down, move and up share one path:
    // remember the world point, project it to the screen, then run one frame. Each pointer event
    // therefore gets a frame of its own.
    void Send(void (platform::Input::*event)(platform::Vector2), Vector3 world) {
        pointer = world;
        const Vector3 screen = camera->WorldToScreenPoint(world);
        (f.engine.input().*event)({screen.x, screen.y});
        f.engine.Step(1.0 / 60.0);
    }
    Vector3 pointer;
};

// The small tolerance absorbs rounding from projecting to the screen and back.
void ExpectAt(const platform::GameObject& object, Vector3 expected) {
    const Vector3 at = object.transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
}

TEST(TowerDrag, ADropWithinTheToleranceOnBothAxesMovesTheTowerAndFurtherPutsItBack) {
    struct Case {
        float dx, dy;  // in units of the tolerance, from place 1
        bool moves;
    };
    // The tolerance is tested on each axis by itself: 0.9 on both axes is about 1.27 in a straight
    // line and still counts, while 1.1 on a single axis is already too far.
    for (const Case c : {Case{0.9f, 0.9f, true}, Case{-0.9f, -0.9f, true}, Case{1.1f, 0.0f, false},
                         Case{0.0f, -1.1f, false}, Case{1.1f, 1.1f, false}}) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        DragField d;
        NewTower& tower = d.Tower(DragField::kRange, 0);
        const Vector3 start = tower.transform().position();
        d.Drag(tower, d.Place(1).x + c.dx * d.pooling->ofset, d.Place(1).y + c.dy * d.pooling->ofset);
        EXPECT_FALSE(d.pooling->isPress);
        EXPECT_EQ(tower.CurrentState(), tower.GetState<TowerAttackState>()) << "firing again after the drop";
        // In the failing cases the tower must hang under place 0 again, not merely look as if it
        // stood there.
        EXPECT_EQ(tower.transform().parent(), d.f.selfPlaces[c.moves ? 1 : 0].Get());
        EXPECT_EQ(tower.placeIndex(), c.moves ? 1 : 0);
        // A moved tower stands on the place's own origin, not at the builder's offset.
        ExpectAt(tower.gameObject(), c.moves ? d.Place(1) : start);
        // A drop that puts the tower back sends nothing, so the other peer sees no movement.
        EXPECT_EQ(d.Moves().size(), c.moves ? 1u : 0u);
        EXPECT_EQ(d.Clickable(0), c.moves);
        EXPECT_EQ(d.Clickable(1), !c.moves);
        // The drag recolours the pads, and each of them has to be back to standard whether the
        // tower moved or returned.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Look(i), "standart") << i;
    }
}

TEST(TowerDrag, ADropOnTheTowersOwnPlacePutsItBackWhereItStood) {
    DragField d;
    NewTower& tower = d.Tower(DragField::kRange, 2);
    const Vector3 start = tower.transform().position();
    d.Drag(tower, d.Place(2).x + 0.3f, d.Place(2).y - 0.3f);
    EXPECT_EQ(tower.transform().parent(), d.f.selfPlaces[2].Get());
    // The return goes to the remembered start position, not to the origin of the place, which is
    // where a moved tower would end up.
    ExpectAt(tower.gameObject(), start);
    EXPECT_TRUE(d.Moves().empty());
    EXPECT_EQ(d.merges, 0);
    EXPECT_FALSE(d.Clickable(2));
}

TEST(TowerDrag, WhenTheToleranceCoversTwoPlacesTheLowerIndexWins) {
    DragField d;
    d.pooling->ofset = 1.5f;  // places stand 2 apart: the middle between two is within reach of both
    NewTower& tower = d.Tower(DragField::kRange, 5);
    // The drop point is 1 away from both places, inside the tolerance of 1.5 for each, and the
    // pads are level in y, so only the order of the search decides.
    d.Drag(tower, (d.Place(2).x + d.Place(3).x) * 0.5f, d.Place(2).y);
    EXPECT_EQ(tower.transform().parent(), d.f.selfPlaces[2].Get());
    ASSERT_EQ(d.Moves().size(), 1u);
    // The call carries the old place first and the new one second: from 5 to 2.
    EXPECT_EQ(std::get<int32_t>(d.Moves()[0].args.at(0)), 5);
    EXPECT_EQ(std::get<int32_t>(d.Moves()[0].args.at(1)), 2);
}

TEST(TowerDrag, TwoLevelOneTowersMergeIntoLevelTwoAndTwoOfThoseIntoLevelThree) {
    DragField d;
    // The two rates differ on purpose: 1 and 3 attacks per second must give 2 after the merge,
    // while the damages of 10 and 10 give 20.
    NewTower& a = d.Tower(DragField::kRange, 0, 1, 10, 1.0f);
    NewTower& b = d.Tower(DragField::kRange, 1, 1, 10, 3.0f);
    // A third tower of another kind shows how the drag marks a place where no merge is possible,
    // and has to outlast the merge untouched.
    d.Tower(DragField::kOther, 4);
    d.Press(a);
    EXPECT_EQ(a.CurrentState(), a.GetState<TowerPauseState>()) << "a dragged tower holds fire";
    EXPECT_EQ(d.Look(1), "ok") << "a tower it may merge with";
    EXPECT_EQ(d.Look(2), "ok") << "an empty place";
    EXPECT_EQ(d.Look(4), "notOk") << "a tower of another kind";
    EXPECT_EQ(d.Look(0), "standart") << "its own place";
    // A second press while the drag runs is ignored.
    d.pooling->StartDrag(b.gameObject());
    EXPECT_EQ(d.pooling->dragingGameObject.Get(), &a.gameObject());
    EXPECT_EQ(b.CurrentState(), b.GetState<TowerAttackState>());
    // Both addresses are taken before the drop, because a and b refer to destroyed towers
    // afterwards. The order matters as well: the tower on the target place goes first, then the
    // dragged one.
    const platform::GameObject* gone[] = {&b.gameObject(), &a.gameObject()};
    d.MoveTo(d.Place(1).x, d.Place(1).y);
    d.Release();

    NewTower* merged = d.On(1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->towerGameLvl(), 2);
    EXPECT_EQ(merged->damage(), 20);
    EXPECT_FLOAT_EQ(merged->defaultAttackSpeed(), 2.0f);
    EXPECT_EQ(d.On(0), nullptr);
    EXPECT_EQ(d.sender.destroyed, (std::vector<const platform::GameObject*>{gone[0], gone[1]}));
    // Three messages come from building the towers and the fourth from the merged one.
    ASSERT_EQ(d.f.spawnMessages.messages.size(), 4u);
    const auto& spawned = d.f.spawnMessages.messages.back();
    EXPECT_EQ(std::tuple(spawned.towerAssetID, spawned.towerTemplateLvl, spawned.damage, spawned.spawnPos),
              std::tuple(DragField::kRange, 2, 20, 1));
    EXPECT_EQ(d.f.controller->Towers(BattleSide::Self).size(), 2u);  // the merged tower and the other kind's
    // The start place is free again and clickable, while the target place stays blocked by the
    // merged tower.
    EXPECT_TRUE(d.Clickable(0));
    EXPECT_FALSE(d.Clickable(1));
    EXPECT_EQ(d.merges, 1);
    EXPECT_EQ(EffectsPlayed(d.f.engine), std::vector<std::string>{"PulingTower"});
    EXPECT_TRUE(d.Moves().empty()) << "a merge is announced through the spawn and destroy messages";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Look(i), "standart") << i;

    // Builds the second level 2 tower from a tower that has already been moved: c goes from 2 to
    // 3, a new one takes place 2, and the one on 3 is dragged back onto it. A moved tower must
    // therefore still be able to merge.
    NewTower& c = d.Tower(DragField::kRange, 2);
    d.Drag(c, d.Place(3).x, d.Place(3).y);
    d.Tower(DragField::kRange, 2);
    d.Drag(*d.On(3), d.Place(2).x, d.Place(2).y);
    ASSERT_NE(d.On(2), nullptr);
    ASSERT_EQ(d.On(2)->towerGameLvl(), 2);
    // Two level 2 towers with damage 20 each become one of level 3 with 40.
    d.Drag(*d.On(2), d.Place(1).x, d.Place(1).y);
    ASSERT_NE(d.On(1), nullptr);
    EXPECT_EQ(d.On(1)->towerGameLvl(), 3);
    EXPECT_EQ(d.On(1)->damage(), 40);
    EXPECT_FLOAT_EQ(d.On(1)->defaultAttackSpeed(), 2.0f) << "one kind keeps its attack speed";
    EXPECT_EQ(d.On(2), nullptr);
    // Counts the first merge, the second level 2 tower and the level 3 tower. Moving c to an empty
    // place is not a merge.
    EXPECT_EQ(d.merges, 3);
}

TEST(TowerDrag, TowersThatMayNotMergeAreMarkedDuringTheDragAndTheDroppedOneReturns) {
    struct Case {
        const char* name;
        int kindA, lvlA, kindB, lvlB;
    };
    // Each case breaks one condition: level 3 cannot go higher even with equal towers, and
    // otherwise both kind and level have to match.
    for (const Case c : {Case{"level 3", DragField::kRange, 3, DragField::kRange, 3},
                         Case{"other kind", DragField::kRange, 1, DragField::kOther, 1},
                         Case{"other level", DragField::kRange, 1, DragField::kRange, 2}}) {
        SCOPED_TRACE(c.name);
        DragField d;
        NewTower& a = d.Tower(c.kindA, 0, c.lvlA);
        NewTower& b = d.Tower(c.kindB, 1, c.lvlB);
        const Vector3 start = a.transform().position();
        d.Press(a);
        // The occupied place is refused while an empty one stays allowed, so the mark depends on
        // the tower standing there.
        EXPECT_EQ(d.Look(1), "notOk");
        EXPECT_EQ(d.Look(2), "ok");
        d.MoveTo(d.Place(1).x, d.Place(1).y);
        d.Release();
        EXPECT_EQ(d.On(0), &a);
        EXPECT_EQ(d.On(1), &b);
        ExpectAt(a.gameObject(), start);
        EXPECT_EQ(d.merges, 0);
        EXPECT_TRUE(d.sender.destroyed.empty());
        // Just the messages of the two builds: a refused merge must not announce anything.
        EXPECT_EQ(d.f.spawnMessages.messages.size(), 2u);
        EXPECT_EQ(d.f.controller->Towers(BattleSide::Self).size(), 2u);
        EXPECT_FALSE(d.Clickable(0));
        EXPECT_FALSE(d.Clickable(1));
        EXPECT_EQ(d.Look(1), "standart");
    }
}

TEST(TowerDrag, AHeldTowerIgnoresThePointer) {
    DragField d;
    NewTower& tower = d.Tower(DragField::kRange, 0);
    // The switch sits on the tower's own button, so a press on the body never begins a drag and
    // the following move and release find nothing to carry.
    tower.GetComponent<TowerButton>()->EnableTowerDrag(false);
    d.Drag(tower, d.Place(1).x, d.Place(1).y);
    EXPECT_FALSE(d.pooling->isPress);
    EXPECT_EQ(d.On(0), &tower);
    EXPECT_TRUE(d.Moves().empty());
}

TEST(TowerDrag, AfterAMoveTheOldPlaceTakesClicksAndTheNewOneDoesNot) {
    DragField d;
    // Shows first that the tap point hits an empty place. Without this, the zero expected for the
    // occupied place could simply mean that the tap missed.
    d.Tap(2);
    ASSERT_EQ(d.opened[2], 1) << "the tap point lies on the place";
    NewTower& tower = d.Tower(DragField::kRange, 0);
    d.Tap(0);
    EXPECT_EQ(d.opened[0], 0);
    d.Drag(tower, d.Place(2).x, d.Place(2).y);
    ASSERT_EQ(d.On(2), &tower);
    // Set to a value that no tap here produces, so the 0 found at the end is known to come from
    // the tap on the freed place.
    d.f.factory->spawnIndexPos = 5;
    d.Tap(0);
    d.Tap(2);
    EXPECT_EQ(d.opened[0], 1);
    // Still the one opening from the start: the second tap on place 2 hits a place that is now
    // occupied.
    EXPECT_EQ(d.opened[2], 1);
    EXPECT_EQ(d.f.factory->spawnIndexPos, 0) << "the next tower is built on the freed place";
}

TEST(TowerDrag, TheOwnMoveMessageMovesTheMirrorBetweenTheOpponentsPlaces) {
    DragField d;
    NewTower& tower = d.Tower(DragField::kRange, 0);
    d.Drag(tower, d.Place(3).x, d.Place(3).y);
    const auto sent = d.Moves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].viewId, DragField::kPoolingView);
    // The other peer receives the same call on its own pooling object.
    auto mirror = d.f.factory->CreateEnemy(2001, DragField::kRange, 1, 10, 2.0f, 0);
    // The mirror starts on the opponent's place 0, matching the tower's start, so the recorded
    // arguments can be replayed on it unchanged.
    ASSERT_TRUE(mirror);
    auto* view = d.pooling->GetComponent<platform::NetworkView>();
    // The recorded arguments go back in as actor 2, which runs sender and receiver against the
    // same argument order and types.
    EXPECT_TRUE(view->Methods().Dispatch({DragField::kPoolingView, Names::EnemyMovingTower, sent[0].args, 2},
                                         nullptr));
    EXPECT_EQ(mirror->transform().parent(), d.f.enemyPlaces[3].Get());
    ExpectAt(*mirror, d.f.enemyPlaces[3]->position());
    // The index has to move along with the parent, as the next move call names the tower by its
    // place.
    EXPECT_EQ(mirror->GetComponent<NewTower>()->placeIndex(), 3);
    // Indices from the other peer outside the six places, or an empty place, change nothing.
    const size_t errors = d.f.Errors().size();
    // Places run from 0 to 5, so 6 is the first index past the end; -1 tries the lower side, and 5
    // is valid but empty. The three calls add two errors between them.
    d.pooling->EnemyMovingTower(3, 6);
    d.pooling->EnemyMovingTower(-1, 0);
    d.pooling->EnemyMovingTower(5, 0);
    EXPECT_EQ(mirror->transform().parent(), d.f.enemyPlaces[3].Get());
    EXPECT_EQ(d.f.Errors().size(), errors + 2);
}

}  // namespace
}  // namespace varnhold::testing
