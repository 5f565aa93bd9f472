/*
 * Tests how views are reached by id: the registry passes calls and streams to registered views,
 * hands out ids for the local actor and settles which views count as ours. The creator can be read
 * from the thousands of an id, so 2004 belongs to actor 2, while 5 is a scene view. Ownership and
 * allocation depend on SetLocalActor, which the fixture calls before each test. The last two tests
 * stand apart and cover typed reads from a stream and the timing of sends.
 */
#include <gtest/gtest.h>

#include "platform/log/LogSink.h"
#include "platform/room/ViewRegistry.h"
#include "platform/room/ViewStreamPump.h"

namespace varnhold::platform {
namespace {

class ViewRegistryTest : public ::testing::Test {
protected:
    // Starts as actor 1 and master client; the second argument decides whether scene views are
    // ours.
    void SetUp() override { registry.SetLocalActor(1, true); }
    LogSink log;
    // Declared after log, so the registry is destroyed before the log it points to.
    ViewRegistry registry{&log};
};

TEST_F(ViewRegistryTest, DeliversToTheRegisteredViewAndDropsCallsToUnknownIds) {
    RoomView view(1001);
    int32_t damage = 0;
    view.Methods().Register("RPCGetDamage", [&](int32_t dmg) { damage = dmg; });
    ASSERT_TRUE(registry.Register(&view));

    EXPECT_TRUE(registry.Deliver({1001, "RPCGetDamage", {int32_t{40}}, 2}));
    EXPECT_EQ(damage, 40);

    EXPECT_FALSE(registry.Deliver({1002, "RPCGetDamage", {int32_t{50}}, 2}));
    EXPECT_EQ(damage, 40);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("unknown view 1002"));
    EXPECT_TRUE(log.Contains("RPCGetDamage"));

    // The view object still exists, but its id is now as unknown as 1002 was.
    registry.Unregister(1001);
    EXPECT_FALSE(registry.Deliver({1001, "RPCGetDamage", {int32_t{60}}, 2}));
    EXPECT_EQ(damage, 40);
}

TEST_F(ViewRegistryTest, RefusesIdZeroAndAnIdHeldByAnotherView) {
    RoomView unset, first(1005), second(1005);
    EXPECT_FALSE(registry.Register(&unset));
    EXPECT_TRUE(registry.Register(&first));
    EXPECT_TRUE(registry.Register(&first));  // the same view again is harmless
    EXPECT_FALSE(registry.Register(&second));
    EXPECT_EQ(registry.Find(1005), &first);
    // One line for each refusal, the zero id and the taken one; registering first twice adds none.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ViewRegistryTest, OwnerDefaultsToTheCreatorAndDecidesIsMine) {
    RoomView own(1003), mirror(2004), scene(5);
    registry.Register(&own);
    registry.Register(&mirror);
    registry.Register(&scene);
    EXPECT_EQ(mirror.OwnerActorNumber(), 2);
    EXPECT_EQ(mirror.CreatorActorNumber(), 2);
    EXPECT_TRUE(own.IsMine());
    EXPECT_FALSE(mirror.IsMine());
    EXPECT_TRUE(scene.IsMine());  // scene views belong to the master client

    // The change must reach views that are already registered, without registering them again.
    registry.SetLocalActor(2, false);  // joined a room as the second player
    EXPECT_FALSE(own.IsMine());
    EXPECT_TRUE(mirror.IsMine());
    EXPECT_FALSE(scene.IsMine());
}

TEST_F(ViewRegistryTest, AllocationStaysInTheActorRangeAndReusesIdsOnlyAfterWrapping) {
    std::vector<int32_t> ids;
    // Allocating alone takes an id, with no view registered for it. Actor 1 has 1001 to 1999,
    // which makes 999 ids, as 1000 itself is not handed out.
    for (int i = 0; i < 999; ++i) ids.push_back(registry.Allocate());
    EXPECT_EQ(ids.front(), 1001);
    EXPECT_EQ(ids.back(), 1999);
    EXPECT_EQ(registry.Allocate(), 0);  // never spills into actor 2's ids
    EXPECT_TRUE(log.Contains("No view id to allocate"));

    // Leaves a single gap in a full range, which the search has to find after wrapping.
    registry.Unregister(1500);
    EXPECT_EQ(registry.Allocate(), 1500);
}

TEST_F(ViewRegistryTest, FreedIdIsNotHandedOutAgainBeforeTheRangeWraps) {
    const int32_t first = registry.Allocate();
    registry.Unregister(first);
    EXPECT_EQ(registry.Allocate(), first + 1);  // a late call for the old object cannot reach a new one
}

TEST_F(ViewRegistryTest, StreamsGoFromOwnWritersToMirrorReaders) {
    RoomView own(1001), silent(1002), mirror(2001);
    // The writer comes first and the reader second; nullptr stands for a view that does not read.
    own.SetStreamHandlers([](ViewStream& s) { s.Write(12.5f); }, nullptr);
    silent.SetStreamHandlers([](ViewStream&) {}, nullptr);  // writes nothing: nothing sent
    float received = 0;
    mirror.SetStreamHandlers([](ViewStream& s) { s.Write(99.0f); }, [&](ViewStream& s) { s.Read(received); });
    for (RoomView* v : {&own, &silent, &mirror}) registry.Register(v);

    std::vector<std::pair<int32_t, size_t>> sent;
    registry.WriteStreams([&](int32_t id, ViewStream& s) { sent.emplace_back(id, s.Size()); });
    ASSERT_EQ(sent.size(), 1u);  // the mirror's writer is not ours to run
    EXPECT_EQ(sent[0].first, 1001);

    EXPECT_TRUE(registry.ReadStream(2001, ViewStream({13.0f})));
    EXPECT_FLOAT_EQ(received, 13.0f);
    EXPECT_FALSE(registry.ReadStream(1001, ViewStream({1.0f})));  // no one overwrites our own state
    EXPECT_FALSE(registry.ReadStream(2002, ViewStream({1.0f})));
    EXPECT_TRUE(log.Contains("unknown view 2002"));
}

TEST(ViewStream, ReadChecksTypeAndEndWithoutMovingOn) {
    ViewStream stream({12.5f, int32_t{3}});
    int32_t asInt = 0;
    float asFloat = 0;
    // The first item is a float, so this read fails and stays in front of it. The float read that
    // follows can then still succeed, and the last one fails because the stream has ended.
    EXPECT_FALSE(stream.Read(asInt));
    EXPECT_TRUE(stream.Read(asFloat));
    EXPECT_TRUE(stream.Read(asInt));
    EXPECT_FALSE(stream.Read(asInt));
    EXPECT_FLOAT_EQ(asFloat, 12.5f);
    EXPECT_EQ(asInt, 3);
}

TEST(ViewStreamPump, SendsAtTheRateWithoutBurstsAfterAHitch) {
    ViewStreamPump pump;
    ASSERT_EQ(pump.Rate(), ViewStreamPump::kDefaultRate);
    int sends = 0;
    // The bool result adds 0 or 1. Sixty frames of 1/60 s make one second, so ten sends mean a
    // default rate of 10 a second.
    for (int frame = 0; frame < 60; ++frame) sends += pump.Advance(1.0f / 60.0f);
    EXPECT_EQ(sends, 10);

    EXPECT_TRUE(pump.Advance(2.0f));  // a two-second hitch: one send, not twenty
    // The time left over from the hitch is dropped, so 0.01 s is too little for another send.
    // Negative and infinite steps send nothing either, and the count of 20 below shows that they
    // do not upset later timing.
    EXPECT_FALSE(pump.Advance(0.01f));
    EXPECT_FALSE(pump.Advance(-1.0f));
    EXPECT_FALSE(pump.Advance(std::numeric_limits<float>::infinity()));

    EXPECT_FALSE(pump.SetRate(0));
    EXPECT_TRUE(pump.SetRate(20));
    sends = 0;
    for (int frame = 0; frame < 60; ++frame) sends += pump.Advance(1.0f / 60.0f);
    EXPECT_EQ(sends, 20);
}

}  // namespace
}  // namespace varnhold::platform
