/*
 * Checks how a transform's local and world poses depend on each other through a parent chain. The
 * tests build small hierarchies in a real engine, change one link through a setter and read the
 * result back from another. Later tests cover world poses that are kept between reads, and a
 * parent's count that changes when a child may have moved. Each test makes its own engine, so no
 * state passes between them.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/core/Engine.h"

using namespace varnhold::platform;

namespace {
// Rotations leave small rounding errors, so components are compared within 1e-4, one by one, and a
// failure names the axis.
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
    // Placing in the world runs the chain backwards: minus the parent's position leaves (0, 0, 4),
    // undoing the 90 degree turn gives (-4, 0, 0), and halving for the scale gives (-2, 0, 0).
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
    // Without a second argument the world pose is kept and the local one recomputed: c at (1, 2,
    // 3) under a at (5, 5, 5) gets the local position (-4, -3, -2).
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
    // With false the local position is kept instead, so the (-4, -3, -2) left from the earlier
    // reparenting becomes the world position.
    c.SetParent(nullptr, false);
    ExpectNear(c.position(), {1 - 5, 2 - 5, 3 - 5});
    EXPECT_EQ(a.childCount(), 1);
}

TEST(Transform, LookAtWithTheFieldsUpAxis) {
    Engine engine;
    Transform& t = engine.CreateGameObject("turret").transform();
    // The target lies straight along +y, where a +y up hint could not settle the roll. This hint
    // is perpendicular to the view, so it comes back unchanged as up.
    t.LookAt(Vector3{0, 5, 0}, Vector3{0, 0, -1});
    ExpectNear(t.forward(), {0, 1, 0});
    ExpectNear(t.up(), {0, 0, -1});
}

// World poses are kept between reads: every change anywhere above must still reach a read below. Each case
// reads the grandchild, changes one link of the chain and compares with the same chain built afresh.
TEST(Transform, AKeptWorldPoseFollowsEveryChangeAbove) {
    struct Case {
        const char* change;
        // A plain function pointer takes lambdas without captures, so whatever a change touches
        // has to come in as a parameter. That lets the same change run on two chains.
        void (*apply)(Transform& top, Transform& middle, Transform& leaf, Transform& other);
    };
    const Case cases[] = {
        {"top moved", [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalPosition({1, 2, 3}); }},
        {"top turned",
         [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalRotation(Quaternion::Euler(0, 0, 90)); }},
        {"top scaled", [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalScale({3, 1, 2}); }},
        {"middle placed in the world",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetPosition({-4, 0, 1}); }},
        {"middle rotated", [](Transform&, Transform& m, Transform&, Transform&) { m.Rotate({30, 0, 0}); }},
        {"leaf moved", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalPosition({0, 7, 0}); }},
        {"middle moved to another parent",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
    };
    for (const Case& c : cases) {
        Engine engine;
        const auto chain = [&engine](Transform* base) {
            Transform& top = engine.CreateGameObject("top", base).transform();
            Transform& middle = engine.CreateGameObject("middle", &top).transform();
            Transform& leaf = engine.CreateGameObject("leaf", &middle).transform();
            top.SetLocalPosition({5, 0, 0});
            top.SetLocalRotation(Quaternion::Euler(0, 45, 0));
            middle.SetLocalPosition({0, 0, 2});
            middle.SetLocalScale({2, 2, 2});
            leaf.SetLocalPosition({1, 0, 0});
            // A tuple of references makes the bindings below name the engine's own transforms, not
            // copies.
            return std::tuple<Transform&, Transform&, Transform&>(top, middle, leaf);
        };
        Transform& other = engine.CreateGameObject("other").transform();
        other.SetLocalPosition({0, -3, 0});
        auto [top, middle, leaf] = chain(nullptr);
        (void)leaf.position();
        (void)leaf.rotation();
        // The two reads above must come before this change: they give the leaf a pose to keep,
        // which the change then has to make stale.
        c.apply(top, middle, leaf, other);
        // This chain is not read until after its change, so its poses serve as the expected
        // values.
        auto [freshTop, freshMiddle, freshLeaf] = chain(nullptr);
        c.apply(freshTop, freshMiddle, freshLeaf, other);
        SCOPED_TRACE(c.change);
        ExpectNear(leaf.position(), freshLeaf.position());
        ExpectNear(leaf.forward(), freshLeaf.forward());
        ExpectNear(leaf.up(), freshLeaf.up());
    }
}

TEST(Transform, ChildMovesCountWhatCanMoveAChildInTheWorld) {
    Engine engine;
    Transform& parent = engine.CreateGameObject("parent").transform();
    Transform& child = engine.CreateGameObject("child", &parent).transform();
    (void)child.position();
    uint64_t seen = parent.childMoveCount();
    // Reports whether the count differs from the last one seen, then stores the new count and
    // reads the child, so that the next change again starts from a freshly read pose.
    const auto moved = [&] {
        const bool changed = parent.childMoveCount() != seen;
        seen = parent.childMoveCount();
        (void)child.position();
        return changed;
    };
    child.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(moved()) << "a child's own move";
    child.SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(moved()) << "the same value again";
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(moved()) << "the parent turned";
    engine.CreateGameObject("second", &parent);
    EXPECT_TRUE(moved()) << "a child added";
    engine.Destroy(&child.gameObject());
    engine.Step(0.02);
    // Compared directly, because moved() would read the position of the child that was just
    // destroyed.
    EXPECT_TRUE(parent.childMoveCount() != seen) << "a child destroyed";
}
