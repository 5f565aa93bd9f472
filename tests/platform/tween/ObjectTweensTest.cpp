/*
 * Runs the transform and widget tween helpers against a real engine, so time reaches the tweens
 * through Engine::Advance and not through direct manager updates. The fixture supplies one object,
 * its transform and the engine's tween manager. A test starts tweens, advances time and reads the
 * object back, including after its tweens were killed or the object was destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Image.h"

namespace varnhold::platform {
namespace {

class ObjectTweensTest : public ::testing::Test {
protected:
    Engine engine;
    // This reference and the two below are bound from engine, which has to stay declared first:
    // members are initialised in declaration order.
    TweenManager& tweens = engine.Tweens();
    GameObject& object = engine.CreateGameObject("widget");
    Transform& transform = object.transform();
};

TEST_F(ObjectTweensTest, MoveScaleJumpAndFillLandExactlyWithTheEngineStepping) {
    Image& image = object.AddComponent<Image>();
    image.SetFillAmount(0.0f);
    transform.SetLocalPosition(Vector3(5.0f, -1500.0f, 2.0f));
    TransformTweens::DOLocalMoveY(tweens, transform, 700.0f, 0.5f).SetEase(Ease::OutBack);
    TransformTweens::DOScale(tweens, transform, 1.5f, 0.3f);
    WidgetTweens::DOFillAmount(tweens, image, 1.0f, 1.0f).SetEase(Ease::Linear);
    WidgetTweens::DOFade(tweens, image, 0.25f, 0.4f);
    engine.Advance(0.5);
    EXPECT_GT(image.fillAmount(), 0.4f);
    EXPECT_LT(image.fillAmount(), 0.6f);
    // 1.1 s in all, past the longest tween (the 1 s fill), so the values can be compared exactly.
    engine.Advance(0.6);
    EXPECT_EQ(transform.localPosition(), Vector3(5.0f, 700.0f, 2.0f));
    EXPECT_EQ(transform.localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(image.color, Color(1.0f, 1.0f, 1.0f, 0.25f));

    TransformTweens::DOLocalJump(tweens, transform, Vector3(0.0f, -400.0f, 0.0f), 100.0f, 1, 0.5f);
    engine.Advance(0.6);
    EXPECT_EQ(transform.localPosition(), Vector3(0.0f, -400.0f, 0.0f));
}

TEST_F(ObjectTweensTest, LocalRotationTurnsBeyondAFullCircle) {
    transform.SetLocalEulerAngles(Vector3(0.0f, 0.0f, 30.0f));
    float turned = 0.0f, last = 30.0f;
    TransformTweens::DOLocalRotate(tweens, transform, Vector3(0.0f, 0.0f, 5.0f * 360.0f + 30.0f), 3.0f)
        .SetEase(Ease::OutFlash)
        .OnUpdate([&] {
            // Unwrap the displayed angle to add up how far the wheel has gone.
            float z = transform.localEulerAngles().z;
            // remainder gives the nearest equivalent turn, between -180 and 180: from 350 to 10
            // the difference of -340 becomes 20. It holds as long as a frame turns the wheel by
            // less than half a circle.
            float step = std::remainder(z - last, 360.0f);
            turned += step;
            last = z;
        });
    engine.Advance(3.1);
    EXPECT_NEAR(turned, 1800.0f, 1.0f);
    EXPECT_NEAR(std::remainder(transform.localEulerAngles().z - 30.0f, 360.0f), 0.0f, 1e-3f);
}

TEST_F(ObjectTweensTest, KillByObjectStopsAllItsTweensAndOthersGoOn) {
    Image& image = object.AddComponent<Image>();
    GameObject& other = engine.CreateGameObject("other");
    TransformTweens::DOScale(tweens, transform, 2.0f, 1.0f);
    WidgetTweens::DOColor(tweens, image, Color(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    TransformTweens::DOLocalMoveX(tweens, other.transform(), 10.0f, 1.0f);
    engine.Advance(0.25);
    // The scale runs on the transform and the colour on the image, yet both are found by their
    // game object.
    EXPECT_EQ(tweens.Kill(&object), 2);
    Vector3 scale = transform.localScale();
    engine.Advance(1.0);
    EXPECT_EQ(transform.localScale(), scale);
    EXPECT_EQ(other.transform().localPosition().x, 10.0f);
}

TEST_F(ObjectTweensTest, AnEndlessPulseDiesWithItsObject) {
    TransformTweens::DOScale(tweens, transform, 1.2f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // Midway through the third one-second loop, so the pulse is still alive before the destroy.
    engine.Advance(2.5);
    EXPECT_EQ(tweens.TotalPlaying(), 1);
    engine.Destroy(&object);
    engine.Advance(0.1);
    EXPECT_EQ(tweens.TotalPlaying(), 0);
}

}  // namespace
}  // namespace varnhold::platform
