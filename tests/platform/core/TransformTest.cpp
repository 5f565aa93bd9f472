#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace varnhold::platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
    Engine engine;
    Transform& parent = engine.CreateGameObject("parent").transform();
    Transform& child = engine.CreateGameObject("child", &parent).transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {12, 0, 0});  // +z turned to +x, doubled
    child.SetPosition({10, 0, 4});
    ExpectNear(child.localPosition(), {-2, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndOrdersChildren) {
    Engine engine;
    Transform& a = engine.CreateGameObject("a").transform();
    Transform& b = engine.CreateGameObject("b").transform();
    Transform& c = engine.CreateGameObject("c").transform();
    a.SetLocalPosition({5, 5, 5});
    c.SetLocalPosition({1, 2, 3});
    b.SetParent(&a);
    c.SetParent(&a);
    ExpectNear(c.position(), {1, 2, 3});
    EXPECT_EQ(a.GetChild(0), &b);
    EXPECT_EQ(a.GetChild(1), &c);
    c.SetAsFirstSibling();
    EXPECT_EQ(a.GetChild(0), &c);
    EXPECT_EQ(a.Find("b"), &b);
    a.SetParent(&c);  // would make a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
    c.SetParent(nullptr, false);
    ExpectNear(c.position(), {1 - 5, 2 - 5, 3 - 5});
    EXPECT_EQ(a.childCount(), 1);
}

TEST(Transform, LookAtWithTheFieldsUpAxis) {
    Engine engine;
    Transform& t = engine.CreateGameObject("turret").transform();
    t.LookAt(Vector3{0, 5, 0}, Vector3{0, 0, -1});
    ExpectNear(t.forward(), {0, 1, 0});
    ExpectNear(t.up(), {0, 0, -1});
}
