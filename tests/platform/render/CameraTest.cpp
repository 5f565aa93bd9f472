/*
 * Checks how a camera converts between screen pixels, viewport fractions, world points and rays,
 * and how the main camera is chosen. Cameras are made in a test engine whose screen starts at 1080
 * by 1920, and the aspect follows that size until it is set by hand. In a screen point, x and y
 * are pixels counted from the lower left corner and z is the distance in front of the camera. The
 * last test changes tags, enabled states and active states step by step, so each expectation
 * builds on the steps before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/EngineWithInput.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace varnhold::platform {
namespace {

using testing::EngineWithInput;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The object keeps its starting transform, so a test that needs another position or rotation
    // sets it afterwards. The tag decides whether Camera::main may return this camera.
    Camera& MakeCamera(const char* tag = "MainCamera") {
        GameObject& object = world.engine.CreateGameObject("Camera");
        object.tag = tag;
        return object.AddComponent<Camera>();
    }
    EngineWithInput world;
};

TEST_F(CameraTest, PerspectiveCentreAndEdgesFollowTheFieldOfView) {
    Camera& camera = MakeCamera();  // at the origin, looking along +z, 1080x1920
    const float depth = 4.0f;
    // 30 degrees is half of a 60 degree vertical field of view. At depth 4 the view reaches
    // tan(30) * 4, about 2.31, above the centre, and that times 1080/1920, about 1.30, to each
    // side.
    const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad) * depth;
    ExpectNear(camera.ScreenToWorldPoint({540, 960, depth}), {0, 0, depth}, 1e-5f);
    ExpectNear(camera.ScreenToWorldPoint({540, 1920, depth}), {0, halfHeight, depth}, 1e-4f);
    ExpectNear(camera.ScreenToWorldPoint({0, 0, depth}), {-halfHeight * 1080 / 1920.0f, -halfHeight, depth},
               1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripInBothProjections) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({1, 10.6f, -10});
    camera.transform().SetRotation(Quaternion::Euler(25, 0, 180));
    struct Case {
        bool orthographic;
        Vector3 screen;
    };
    // Perspective points need a depth above 0, since the view shrinks to a single point at the
    // eye. An orthographic view has the same size at any depth, so 0 and even -2, behind the
    // camera, convert both ways.
    const Case cases[] = {{false, {540, 960, 1}}, {false, {10, 1900, 12.5f}}, {false, {1079, 3, 0.5f}},
                          {true, {540, 960, 0}},  {true, {10, 1900, 7}},      {true, {1079, 3, -2}}};
    for (const Case& c : cases) {
        camera.orthographic = c.orthographic;
        Vector3 world = camera.ScreenToWorldPoint(c.screen);
        ExpectNear(camera.WorldToScreenPoint(world), c.screen, 2e-3f);
    }
}

TEST_F(CameraTest, OrthographicViewSpansItsSizeTimesTheAspect) {
    Camera& camera = MakeCamera();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    camera.transform().SetPosition({0, 0, -10});
    // The size is half the height, so the top edge is at 5 and the right edge at 5 * 0.5625 =
    // 2.8125. Depth 3 from z -10 gives z -7.
    ExpectNear(camera.ScreenToWorldPoint({1080, 1920, 3}), {5 * 1080 / 1920.0f, 5, -7}, 1e-4f);
    ExpectNear(camera.ViewportToWorldPoint({0, 0.5f, 3}), {-5 * 1080 / 1920.0f, 0, -7}, 1e-4f);
    Ray ray = camera.ScreenPointToRay({0, 0, 0});
    // Even from the corner pixel the ray runs straight ahead, because orthographic rays are
    // parallel.
    ExpectNear(ray.direction, Vector3::forward(), 1e-6f);
}

TEST_F(CameraTest, PerspectiveRayPassesThroughTheScreenPointAtEveryDepth) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 10, -10});
    camera.transform().SetRotation(Quaternion::Euler(40, 10, 0));
    camera.nearClipPlane = 0;  // the near point is then the eye; the ray must still have a direction
    Ray ray = camera.ScreenPointToRay({200, 1500, 0});
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    for (float depth : {1.0f, 5.0f, 30.0f}) {
        Vector3 onRay = camera.ScreenToWorldPoint({200, 1500, depth});
        Vector3 offset = onRay - ray.origin;
        // With a direction of length 1, the length of the cross product is the point's distance
        // from the ray's line. The tolerance grows with depth because float error does.
        EXPECT_NEAR(Vector3::Cross(offset, ray.direction).magnitude(), 0.0f, 1e-4f * depth);
    }
}

TEST_F(CameraTest, AspectComesFromThePixelSizeUnlessSet) {
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
    world.input.SetScreenSize(720, 1600);
    EXPECT_EQ(camera.pixelWidth(), 720);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.45f);
    camera.SetAspect(2);
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    camera.SetAspect(-1);  // refused
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    // Without the reset, the aspect of 2 set by hand would still win over the new pixel size.
    camera.ResetAspect();
    camera.SetPixelSize(0, 0);  // clamped to one pixel, never a division by zero
    EXPECT_FLOAT_EQ(camera.aspect(), 1);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    EXPECT_EQ(Camera::main(world.engine), nullptr);
    // Made first and left enabled throughout, so only its tag keeps it from being chosen.
    Camera& untagged = MakeCamera("Untagged");
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    EXPECT_EQ(Camera::main(world.engine), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(world.engine), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world.engine), nullptr);
    first.SetEnabled(true);  // back in its place, ahead of later cameras
    second.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(world.engine), &first);
    world.engine.Destroy(&first.gameObject());
    // Runs a frame so that the destruction has taken effect before the main camera is asked for
    // again.
    world.Frame();
    EXPECT_EQ(Camera::main(world.engine), &second);
    EXPECT_NE(Camera::main(world.engine), &untagged);
}

}  // namespace
}  // namespace varnhold::platform
