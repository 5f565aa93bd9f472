/*
 * Checks an animator that holds named bool and float parameters and fires named events a set time
 * after a bool turns true. Archer builds a controller with one such rule, Make hands it to an
 * animator whose listener counts the shots, and the tests set parameters and push time forward
 * with Update. Each rise of the bool starts a swing with its own clock, which runs on even if the
 * bool falls again. Bad names and rules are reported in the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"

namespace varnhold::platform {
namespace {

// A ranged fighter's state machine: its attack clip releases the projectile 0.4 s after "Hit" turns true.
std::shared_ptr<AnimatorController> Archer(bool repeat = false) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Archer";
    // Two clips share the name "Attack". A lookup gives the first, so a repeating rule comes round
    // every 1.0 s and not every 2.0 s.
    controller->animationClips = {{"Walk", 0.8f}, {"Attack", 1.0f}, {"Attack", 2.0f}};
    // The last two values are the defaults for bool and float, so AttackSpeed starts at 1.0.
    controller->parameters = {{"Move", AnimatorParameterType::Bool, false, 0.0f},
                              {"Hit", AnimatorParameterType::Bool, false, 0.0f},
                              {"AttackSpeed", AnimatorParameterType::Float, false, 1.0f},
                              {"TypeAttack", AnimatorParameterType::Float, false, 0.0f}};
    AnimationEventRule shot;
    shot.parameter = "Hit";
    shot.delay = 0.4f;
    shot.eventName = "SpawnShell";
    shot.clip = "Attack";
    shot.repeat = repeat;
    controller->events = {shot};
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Each test calls this first, as there is no animator before. The listener captures the
    // fixture and counts in shots.
    void Make(std::shared_ptr<AnimatorController> controller) {
        animator = std::make_unique<Animator>(std::move(controller), &log);
        animator->SetEventListener("SpawnShell", [this] { ++shots; });
    }
    // Updates in steps of 0.1 s.
    void Advance(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step count. Without it a product just
        // under a whole number, such as 2.9999 for 0.3 s, would lose a step.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) animator->Update(0.1f);
    }

    // Declared before the animator, so it is destroyed after it; the animator holds a pointer to
    // it.
    LogSink log;
    std::unique_ptr<Animator> animator;
    int shots = 0;
};

TEST_F(AnimatorTest, EventFiresOnceAfterItsDelayOnly) {
    Make(Archer());
    animator->SetBool("Hit", true);
    // Stops just short of the 0.4 s delay. The next update brings the swing to 0.41 s and releases
    // it.
    animator->Update(0.39f);
    EXPECT_EQ(shots, 0);
    animator->Update(0.02f);
    EXPECT_EQ(shots, 1);
    Advance(3.0f);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(animator->PendingEventCount(), 0u);
    // Setting a bool that is already true starts nothing.
    animator->SetBool("Hit", true);
    Advance(1.0f);
    EXPECT_EQ(shots, 1);
}

TEST_F(AnimatorTest, AStartedSwingReleasesEvenIfTheBoolTurnsFalse) {
    Make(Archer());
    // A short attack period: "Hit" is on for 0.3 s only, shorter than the release point.
    for (int blow = 0; blow < 3; ++blow) {
        animator->SetBool("Hit", true);
        // The bool falls at 0.3 s and the shot follows at 0.4 s, within the second wait. Three
        // blows must therefore give three shots.
        Advance(0.3f);
        animator->SetBool("Hit", false);
        Advance(0.3f);
    }
    EXPECT_EQ(shots, 3);
}

TEST_F(AnimatorTest, RepeatingEventRecursOncePerClipWhileTheBoolStaysTrue) {
    Make(Archer(true));
    animator->SetBool("Hit", true);
    Advance(3.5f);  // releases at 0.4, 1.4, 2.4 and 3.4
    EXPECT_EQ(shots, 4);
    animator->SetBool("Hit", false);
    Advance(0.4f);  // the swing begun at 3.0 has released; the next one does not start
    Advance(3.0f);
    EXPECT_EQ(shots, 4);
    // Turning it off and on again starts one fresh chain, not two.
    animator->SetBool("Hit", true);
    // The first swing is 0.2 s old when the second begins. Their shots fall 0.4 and 0.6 s after
    // the first rise, both within the next second.
    Advance(0.2f);
    animator->SetBool("Hit", false);
    animator->SetBool("Hit", true);
    Advance(1.0f);
    EXPECT_EQ(shots, 6);  // one from each rise
    // The second chain comes round 1.6 s after the first rise. The first would have come round at
    // 1.4 s but ended when the bool fell, so one shot is added.
    Advance(1.0f);
    EXPECT_EQ(shots, 7);  // and only the second chain goes on
}

TEST_F(AnimatorTest, FloatConditionSelectsWhichSwingReleases) {
    auto controller = Archer();
    // The rule now releases only while TypeAttack is 1.0.
    controller->events[0].whenFloat = "TypeAttack";
    controller->events[0].whenFloatValue = 1.0f;
    Make(controller);
    // The attack routine sets the bool first and then picks the swing in the same step.
    animator->SetBool("Hit", true);
    // The float is set after the bool, so the condition cannot be judged at the moment the bool
    // rises; doing so would see the value of the swing before.
    animator->SetFloat("TypeAttack", 0.0f);
    Advance(0.5f);
    animator->SetBool("Hit", false);
    EXPECT_EQ(shots, 0);
    animator->SetBool("Hit", true);
    animator->SetFloat("TypeAttack", 1.0f);
    Advance(0.5f);
    EXPECT_EQ(shots, 1);
}

TEST_F(AnimatorTest, SpeedScalesAndDisablingFreezesTheClips) {
    Make(Archer());
    animator->speed = 2.0f;
    animator->SetBool("Hit", true);
    // At double speed 0.21 s count as 0.42 s, which is past the delay.
    animator->Update(0.21f);
    EXPECT_EQ(shots, 1);
    // A new swing needs a rise, so the bool has to go off before it is set again.
    animator->SetBool("Hit", false);
    animator->SetBool("Hit", true);
    animator->speed = 1.0f;
    animator->enabled = false;
    Advance(2.0f);
    EXPECT_EQ(shots, 1);
    animator->enabled = true;
    // A negative speed must not turn the clock back. Had it done so, the 0.5 s at the end would
    // not be enough to reach the release at 0.4 s.
    animator->speed = -1.0f;
    Advance(1.0f);
    EXPECT_EQ(shots, 1);
    animator->speed = 1.0f;
    Advance(0.5f);
    EXPECT_EQ(shots, 2);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    Make(Archer());
    EXPECT_FALSE(animator->GetBool("Move"));
    EXPECT_EQ(animator->GetFloat("AttackSpeed"), 1.0f);
    animator->SetBool("Move", true);
    animator->SetFloat("AttackSpeed", 0.5f);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_EQ(animator->GetFloat("AttackSpeed"), 0.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedOncePerName) {
    Make(Archer());
    // Ten writes and the read below use the same unknown name, yet they leave a single line in the
    // log.
    for (int frame = 0; frame < 10; ++frame) animator->SetFloat("VelocityX", 0.5f);
    EXPECT_EQ(animator->GetFloat("VelocityX"), 0.0f);
    EXPECT_FALSE(animator->GetBool("Death"));
    animator->SetBool("AttackSpeed", true);
    // Setting a float as a bool is refused and leaves its value at the default.
    EXPECT_EQ(animator->GetFloat("AttackSpeed"), 1.0f);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Animator Archer: parameter \"VelocityX\" does not exist");
    EXPECT_EQ(log.Lines()[1].text, "Animator Archer: parameter \"Death\" does not exist");
    EXPECT_EQ(log.Lines()[2].text, "Animator Archer: parameter \"AttackSpeed\" is not a bool");
}

TEST_F(AnimatorTest, BadRulesAreReportedAndNeverFire) {
    auto controller = Archer();
    // Three rules, each spoiled in one way: a float where a bool is needed, a negative delay, and
    // a clip that does not exist.
    AnimationEventRule onFloat = controller->events[0];
    onFloat.parameter = "AttackSpeed";
    AnimationEventRule negative = controller->events[0];
    negative.delay = -1.0f;
    AnimationEventRule noClip = controller->events[0];
    noClip.clip = "Missing";
    // A repeating rule takes its period from the clip's length, so it cannot work without the
    // clip.
    noClip.repeat = true;
    controller->events = {onFloat, negative, noClip};
    controller->parameters.push_back({"Hit", AnimatorParameterType::Bool, false, 0.0f});
    Make(controller);
    // One line for each of the three rules and one for the parameter declared twice.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("\"Hit\" is declared twice"));
    EXPECT_TRUE(log.Contains("needs a bool parameter \"AttackSpeed\""));
    EXPECT_TRUE(log.Contains("negative"));
    EXPECT_TRUE(log.Contains("clip \"Missing\" has no length"));
    animator->SetBool("Hit", true);
    Advance(2.0f);
    // A rejected rule does not fire at all; the one with the missing clip does not even make its
    // first release.
    EXPECT_EQ(shots, 0);
}

TEST_F(AnimatorTest, NoControllerIsHarmless) {
    Make(nullptr);
    // Without a controller there are no parameters, so the write has no effect and the read gives
    // false.
    animator->SetBool("Hit", true);
    animator->Update(1.0f);
    EXPECT_FALSE(animator->GetBool("Hit"));
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(log.Contains("no controller"));
}

TEST_F(AnimatorTest, ListenersMayRestartTheSwingAndReplaceThemselves) {
    Make(Archer());
    int second = 0;
    // This listener starts a new swing and replaces itself while it is still running, so the
    // animator has to cope with both in the middle of a call.
    animator->SetEventListener("SpawnShell", [this, &second] {
        ++shots;
        animator->SetBool("Hit", false);
        animator->SetBool("Hit", true);  // starts a swing that counts from the next update
        animator->SetEventListener("SpawnShell", [&second] { ++second; });
    });
    animator->SetBool("Hit", true);
    // The release comes 0.4 s into this update. The remaining 0.6 s must not count for the new
    // swing, or the second listener would already be called here.
    animator->Update(1.0f);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(second, 0);
    animator->Update(0.5f);
    EXPECT_EQ(second, 1);
    // An empty function takes the listener away. The next swing then reaches its release without
    // calling anything.
    animator->SetEventListener("SpawnShell", {});
    animator->SetBool("Hit", false);
    animator->SetBool("Hit", true);
    animator->Update(1.0f);
    EXPECT_EQ(second, 1);
}

TEST_F(AnimatorTest, ControllerClipsAreReachableByName) {
    Make(Archer());
    const AnimationClip* clip = animator->runtimeAnimatorController()->FindClip("Attack");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length, 1.0f);  // the first of that name
    EXPECT_EQ(animator->runtimeAnimatorController()->FindClip("Fly"), nullptr);
}

}  // namespace
}  // namespace varnhold::platform
