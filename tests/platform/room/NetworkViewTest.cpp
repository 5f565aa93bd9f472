/*
 * Checks NetworkView components inside a real Engine, using the room client the engine supplies by
 * default. One test goes through a registered template, where the client instantiates the object
 * and its view; the other builds objects directly, so each view must allocate and register its own
 * id.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomClient.h"

using namespace varnhold::platform;

TEST(NetworkView, NetworkedInstantiateRegistersTheTemplatesViewsAndDestroyRemovesThem) {
    Engine engine;
    engine.Resources().Register("DisconnectTrigger",
                                {"DisconnectTrigger", [](GameObject& o) { o.AddComponent<NetworkView>(); }});
    RoomView* view = engine.Room().Instantiate("DisconnectTrigger", Vector3{}, Quaternion::identity());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewId(), 1001);
    EXPECT_TRUE(view->IsMine());
    GameObject* object = engine.ObjectFromHandle(view->ObjectHandle());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "DisconnectTrigger");

    EXPECT_TRUE(engine.Room().Destroy(1001));
    // The lookups come after one engine step, so the test does not require the object to vanish
    // inside Destroy itself.
    engine.Step(0.01);
    EXPECT_EQ(engine.Room().FindView(1001), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(NetworkView, LocalViewsTakeFreshIdsAndRemoteCallsReachTheirReceivers) {
    Engine engine;
    auto& a = engine.CreateGameObject("a").AddComponent<NetworkView>();
    auto& b = engine.CreateGameObject("b").AddComponent<NetworkView>();
    ASSERT_TRUE(a.AllocateAndRegister());
    ASSERT_TRUE(b.AllocateAndRegister());
    EXPECT_NE(a.ViewID(), b.ViewID());
    int32_t received = 0;
    a.Methods().Register("RPCGetDamage", std::function<void(int32_t)>([&](int32_t d) { received = d; }));
    EXPECT_TRUE(a.Methods().Dispatch({a.ViewID(), "RPCGetDamage", {int32_t{7}}, 2}, &engine.Log()));
    EXPECT_EQ(received, 7);
    EXPECT_TRUE(a.Send("RPCGetDamage", {int32_t{3}}));  // offline: goes nowhere
    // Had Send looped back to the local receiver, the value would now be 3.
    EXPECT_EQ(received, 7);
    engine.Destroy(&a.gameObject());
    engine.Step(0.01);
    // The id is written out because a may be gone with its object after the step; 1001 is the
    // first id handed out.
    EXPECT_EQ(engine.Room().FindView(1001), nullptr);
    EXPECT_NE(engine.Room().FindView(b.ViewID()), nullptr);
}
