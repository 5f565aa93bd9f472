/*
 * Checks that looking up a clip by name gives the first exact match, or null when there is none.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "util/AnimatorExtension.h"

using namespace varnhold::platform;
using varnhold::AnimatorExtension::GetClipByName;

TEST(AnimatorExtension, FindsTheFirstClipOfThatName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->animationClips = {{"Idle", 1.0f}, {"Attack", 0.5f}, {"Attack", 2.0f}};
    Animator animator(controller);

    const AnimationClip* attack = GetClipByName(animator, "Attack");
    ASSERT_NE(attack, nullptr);
    // Comparing addresses tells the two "Attack" clips apart and shows that the result points into
    // the controller's own list, not to a copy.
    EXPECT_EQ(attack, &controller->animationClips[1]);
    EXPECT_EQ(GetClipByName(animator, "attack"), nullptr);  // names match exactly
    EXPECT_EQ(GetClipByName(animator, "Run"), nullptr);

    // Without a controller there are no clips to search, and the answer is null too.
    Animator bare(nullptr);
    EXPECT_EQ(GetClipByName(bare, "Idle"), nullptr);
}
