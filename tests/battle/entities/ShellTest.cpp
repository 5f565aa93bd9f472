#include <gtest/gtest.h>

#include <optional>

#include "../BattleTestScene.h"
#include "DamageTargetStub.h"
#include "battle/DisconnectPlayerTrigger.h"
#include "battle/entities/Parabola.h"
#include "battle/entities/Shell.h"
#include "battle/entities/ShellTemplates.h"

namespace varnhold::testing {
namespace {

using platform::Vector3;

TEST(ParabolaTest, LiftsTowardsMinusZAndClampsTheLineOnly) {
    const Vector3 start{0, 0, 0};
    const Vector3 end{20, 10, 4};
    struct Case {
        float t;
        Vector3 expected;
    };
    // Height 2: no lift at either end, 2 at the middle, 1.5 at a quarter; past the end the line stays at
    // `end` while the lift turns negative (4*2*1.2 - 4*2*1.44 = -1.92).
    const Case cases[] = {{0.0f, {0, 0, 0}},   {0.25f, {5, 2.5f, 1 - 1.5f}}, {0.5f, {10, 5, 2 - 2}},
                          {1.0f, {20, 10, 4}}, {1.2f, {20, 10, 4 + 1.92f}},  {-0.1f, {0, 0, 0.88f}}};
    for (const Case& c : cases) {
        // The lift is 4*h*t - 4*h*t*t and is subtracted from z. At a quarter it is 2 - 0.5 = 1.5,
        // so z is 1 - 1.5. Before the start, at -0.1, the line holds at `start` while the lift is
        // -0.88, which puts z at 0.88.
        const Vector3 p = Parabola::CreateParabola(start, end, 2.0f, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << "t=" << c.t;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << "t=" << c.t;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << "t=" << c.t;
    }
}

class ShellTest : public ::testing::Test {
protected:
    BattleTestScene scene;
    // A reference into the scene, so `scene` has to be declared before it.
    platform::Engine& engine = scene.engine;
    platform::Transform* side = nullptr;
    platform::Transform* otherSide = nullptr;

    void SetUp() override {
        // An online battle can lose an arriving shell, so the tests run offline unless they choose
        // otherwise.
        scene.app->_battleType = BattleType::PvE;
        // Splash takes its victims from the side the target belongs to, so the two parents stand
        // for the two armies.
        side = &engine.CreateGameObject("EnemyUnits").transform();
        otherSide = &engine.CreateGameObject("SelfUnits").transform();
    }

    DamageTargetStub& AddTarget(Vector3 position, int defence = 0, platform::Transform* parent = nullptr) {
        platform::GameObject& object = engine.CreateGameObject("Unit", parent ? parent : side);
        object.transform().SetPosition(position);
        auto& target = object.AddComponent<DamageTargetStub>();
        target.defence = defence;
        return target;
    }

    static ShellModel Model(float speed, bool massDmg = false, float radius = 0.0f) {
        ShellModel model;
        // The name follows the kind of shell, so a splash shell's visual can be found as "Stone
        // Hit".
        model.name = massDmg ? "Stone" : "Bolt";
        model.speed = speed;
        model.massDmg = massDmg;
        model.radius = radius;
        model.damageParticle.name = model.name + " Hit";
        model.damageParticle.timePlay = 0.5f;
        return model;
    }

    platform::Ref<Shell> Fire(const ShellModel& model, Vector3 from, platform::GameObject& target, int dmg,
                              bool mine = true) {
        ShellTemplates::RegisterShell(engine, model);
        auto made =
            engine.Instantiate(ShellTemplates::ShellPath(model.name), from, platform::Quaternion::identity());
        // Held as a Ref because many tests let the shell be destroyed and then ask whether it
        // still exists.
        platform::Ref<Shell> shell = made->GetComponent<Shell>();
        shell->Initialize(&target, dmg, mine);
        return shell;
    }

    // Records in hitTime the game time of the fixed step in which the shell hit.
    void WatchHit(const platform::Ref<Shell>& shell) {
        // Shared because the frame hook can outlive this call and must own the slot it writes to.
        auto when = std::make_shared<std::optional<double>>();
        engine.AddFrameHook(platform::FramePhase::AfterFixedStep, [this, shell, when] {
            // The hook keeps running after the shell is gone, so the Ref is tested before it is
            // used. Only the first hit is stored.
            if (shell && shell->hit && !*when) *when = engine.time().GameSeconds();
        });
        hitTime = when;
    }
    // Null until WatchHit is called; after that it points to an empty value until the hit.
    std::shared_ptr<std::optional<double>> hitTime;
};

TEST_F(ShellTest, ArcTwentyAwayIsTwoHighAndLandsAfterOneOverSpeed) {
    auto& target = AddTarget({20, 0, 0});
    auto shell = Fire(Model(1.0f), {0, 0, 0}, target.gameObject(), 10);
    // Speed is the inverse of the flight time, not units per second: at speed 1 the 20 units take
    // one second, and at speed 2 they would take half.
    EXPECT_FLOAT_EQ(shell->height, 2.0f);
    float highest = 0.0f;
    engine.AddFrameHook(platform::FramePhase::AfterFixedStep, [&] {
        // Height points towards minus z, so the sign is turned to look for a maximum.
        if (shell && !shell->hit) highest = std::max(highest, -shell->transform().position().z);
    });
    WatchHit(shell);
    // Just short of the one second flight: nothing may have been hit yet.
    engine.Advance(0.98);
    EXPECT_FALSE(shell->hit);
    EXPECT_TRUE(target.taken.empty());
    engine.Advance(0.1);
    ASSERT_TRUE(*hitTime);
    EXPECT_NEAR(**hitTime, 1.0, 0.05);
    EXPECT_NEAR(highest, 2.0f, 1e-3f);
    EXPECT_EQ(target.taken, std::vector<int>{10});
    // The shell ends exactly on the target, with no lift left over.
    EXPECT_EQ(shell->transform().position(), (Vector3{20, 0, 0}));
}

TEST_F(ShellTest, HomesOnAWalkingTargetAndHitsItWhereItIsAtArrival) {
    auto& target = AddTarget({10, 0, 0});
    auto shell = Fire(Model(2.0f), {0, 0, 0}, target.gameObject(), 7);
    engine.AddFrameHook(platform::FramePhase::AfterFixedStep, [&] {
        if (!shell->hit) target.transform().Translate({0, 0.1f, 0});  // 5 units a second sideways
    });
    // The flight takes 0.5 s, in which the target moves about 2.5 sideways. The end point is
    // therefore followed during the flight and not fixed at launch.
    engine.Advance(0.7);
    ASSERT_TRUE(shell->hit);
    EXPECT_EQ(target.taken, std::vector<int>{7});
    EXPECT_GT(target.transform().position().y, 2.0f);
    EXPECT_EQ(shell->transform().position(), target.transform().position());
}

TEST_F(ShellTest, SingleHitDamagesOnlyTheTarget) {
    auto& target = AddTarget({5, 0, 0});
    // Only 0.3 from the impact, so any splash at all would reach it.
    auto& neighbour = AddTarget({5.3f, 0, 0});
    auto shell = Fire(Model(2.0f), {0, 0, 0}, target.gameObject(), 12);
    engine.Advance(0.7);
    EXPECT_TRUE(shell->hit);
    EXPECT_EQ(target.taken, std::vector<int>{12});
    EXPECT_TRUE(neighbour.taken.empty());
}

TEST_F(ShellTest, SplashDamagesTheTargetsSideWithinTheRadiusEachThroughItsDefence) {
    auto& target = AddTarget({5, 0, 0});
    auto& near = AddTarget({6, 0, 0}, 50);
    // Exactly 1.5 away, so the edge of the radius counts as inside. Defence 25 turns 10 into 7.5,
    // truncated to 7.
    auto& onEdge = AddTarget({5, 1.5f, 0}, 25);
    auto& outside = AddTarget({5, -1.6f, 0});
    // Only 0.2 from the impact and still spared, because it hangs under the other side.
    auto& otherSideUnit = AddTarget({5.2f, 0, 0}, 0, otherSide);
    // A child of the target's side that cannot take damage: the splash has to skip it without
    // failing.
    platform::GameObject& scenery = engine.CreateGameObject("Rock", side);
    scenery.transform().SetPosition({5, 0.5f, 0});
    auto shell = Fire(Model(2.0f, true, 1.5f), {0, 0, 0}, target.gameObject(), 10);
    engine.Advance(0.7);
    ASSERT_TRUE(shell->hit);
    EXPECT_EQ(target.taken, std::vector<int>{10});
    EXPECT_EQ(near.taken, std::vector<int>{5});
    EXPECT_EQ(onEdge.taken, std::vector<int>{7});
    EXPECT_TRUE(outside.taken.empty());
    EXPECT_TRUE(otherSideUnit.taken.empty());
}

TEST_F(ShellTest, TargetDyingInFlightMakesTheShellVanishWithoutDamageOrSplash) {
    auto& target = AddTarget({10, 0, 0});
    auto& neighbour = AddTarget({10.5f, 0, 0});
    auto shell = Fire(Model(1.0f, true, 2.0f), {0, 0, 0}, target.gameObject(), 30);
    engine.Advance(0.3);
    target.GetDamage(500);  // killed by someone else
    // The shell drops its subscription as soon as the target dies, before time moves on.
    EXPECT_EQ(target.onObjectDestroy.Count(), 0u);
    engine.Advance(2.0);
    EXPECT_FALSE(shell);
    EXPECT_EQ(target.taken, std::vector<int>{500});
    // The neighbour is 0.5 from the target and the radius is 2, so a splash at the old position
    // would have hit it.
    EXPECT_TRUE(neighbour.taken.empty());
}

TEST_F(ShellTest, TargetRemovedInFlightMakesTheShellVanish) {
    auto& target = AddTarget({10, 0, 0});
    auto shell = Fire(Model(1.0f), {0, 0, 0}, target.gameObject(), 30);
    engine.Advance(0.3);
    // The object goes without a death event, so the shell has to notice the missing target by
    // itself.
    engine.Destroy(&target.gameObject());
    engine.Advance(0.1);
    EXPECT_FALSE(shell);
}

TEST_F(ShellTest, HitShowsTheVisualAndTheShellGoesFiveSecondsLater) {
    auto& target = AddTarget({5, 0, 0});
    auto shell = Fire(Model(2.0f), {0, 0, 0}, target.gameObject(), 10);
    platform::Ref<platform::GameObject> bullet = shell->bullet;
    platform::Ref<platform::GameObject> particle = shell->particle;
    EXPECT_TRUE(bullet->activeSelf());
    EXPECT_FALSE(particle->activeSelf());
    WatchHit(shell);
    engine.Advance(0.7);
    ASSERT_TRUE(*hitTime);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    // What remains of the delay counted from the hit, not from now: with the hit near 0.5 s and
    // the clock near 0.7 s, about 4.8 s. The two advances below stop 0.05 s on either side of it.
    const double untilDestroy = **hitTime + Shell::kDestroyDelay - engine.time().GameSeconds();
    engine.Advance(untilDestroy - 0.05);
    EXPECT_TRUE(shell);
    engine.Advance(0.1);
    EXPECT_FALSE(shell);
    EXPECT_EQ(target.taken, std::vector<int>{10});  // the resting shell hits only once
}

TEST_F(ShellTest, KillingShotKeepsItsHitVisualForTheWholeTimer) {
    auto& target = AddTarget({5, 0, 0});
    // The hit of 10 exceeds the 5 HP, so the target dies from this very shell. That death must not
    // remove the shell as a death in flight would.
    target.hp = 5;
    auto shell = Fire(Model(2.0f), {0, 0, 0}, target.gameObject(), 10);
    engine.Advance(0.7);
    EXPECT_TRUE(target.dead);
    // This brings the clock to about 4.7 s, still inside the five seconds that follow the hit at
    // 0.5 s.
    engine.Advance(4.0);
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->particle->activeSelf());
}

TEST_F(ShellTest, MirrorShotLandsWithoutDamageOrNetworkedVisual) {
    auto& target = AddTarget({5, 0, 0});
    // The last argument marks the shot as not ours. Splash with a radius of 3 is switched on to
    // show that it deals no damage either.
    auto shell = Fire(Model(2.0f, true, 3.0f), {0, 0, 0}, target.gameObject(), 10, false);
    engine.Advance(0.7);
    EXPECT_TRUE(shell->hit);
    EXPECT_TRUE(shell->particle->activeSelf());
    EXPECT_TRUE(target.taken.empty());
    // The mirror shows only the shell's own particle; creating the networked visual as well would
    // duplicate the owner's.
    EXPECT_EQ(engine.Find("Stone Hit"), nullptr);
}

TEST_F(ShellTest, HitSpawnsTheNetworkedVisualWhichRemovesItselfAfterItsTime) {
    auto& target = AddTarget({5, 0, 0});
    auto model = Model(2.0f, true, 1.0f);
    Fire(model, {0, 0, 0}, target.gameObject(), 10);
    engine.Advance(0.7);
    platform::Ref<platform::GameObject> visual = engine.Find("Stone Hit");
    ASSERT_TRUE(visual);
    EXPECT_EQ(visual->transform().position(), (Vector3{5, 0, 0}));
    const Vector3 up = visual->transform().rotation() * Vector3::up();
    EXPECT_NEAR(up.z, -1.0f, 1e-5f);  // turned -90 degrees about x: its up faces the field's up
    // The visual lives for the time set in its model, here 0.5 s, much shorter than the shell
    // itself.
    engine.Advance(model.damageParticle.timePlay + 0.05);
    EXPECT_FALSE(visual);
}

TEST_F(ShellTest, OnlineArrivalWhileTheOpponentIsAwayIsLost) {
    scene.app->_battleType = BattleType::PvP;
    for (const bool connected : {false, true}) {
        // Set before firing and left unchanged through the flight, so the arrival sees this value.
        DisconnectPlayerTrigger::SetConnecting(engine, connected);
        auto& target = AddTarget({5, 0, 0});
        auto shell = Fire(Model(2.0f), {0, 0, 0}, target.gameObject(), 10);
        engine.Advance(0.7);
        // With the opponent away, the shell is destroyed on arrival and deals nothing. Otherwise
        // it has hit and is still resting at 0.7 s.
        EXPECT_EQ(static_cast<bool>(shell), connected) << "connected=" << connected;
        EXPECT_EQ(target.taken.size(), connected ? 1u : 0u) << "connected=" << connected;
    }
}

TEST_F(ShellTest, ApplicationPauseOrResumeRemovesEveryShell) {
    // Both directions count: going to the background and coming back each clear the shells.
    for (const bool paused : {true, false}) {
        auto& target = AddTarget({5, 0, 0});
        // At speed 1 the flight takes a full second, so the shell is still in the air when the
        // event comes after 0.1 s.
        auto flying = Fire(Model(1.0f), {0, 0, 0}, target.gameObject(), 10);
        engine.Advance(0.1);
        engine.SendApplicationPause(paused);
        engine.Advance(0.1);
        EXPECT_FALSE(flying) << "paused=" << paused;
        // The removed shell also gives up its subscription, so the target's later death does not
        // call into a destroyed object.
        EXPECT_EQ(target.onObjectDestroy.Count(), 0u);
    }
}

TEST_F(ShellTest, BattlePauseDoesNotStopAShellInFlight) {
    auto& target = AddTarget({5, 0, 0});
    auto shell = Fire(Model(2.0f), {0, 0, 0}, target.gameObject(), 10);
    // The battle is paused before the shell has moved at all, and the shell still lands on time
    // with its full damage.
    scene.controller->PauseAll();
    engine.Advance(0.7);
    EXPECT_TRUE(shell->hit);
    EXPECT_EQ(target.taken, std::vector<int>{10});
}

}  // namespace
}  // namespace varnhold::testing
