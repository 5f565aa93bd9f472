/*
 * Runs two or more whole engines against one in-process room server and checks what each side sees
 * of the other. A call on a device hands its message to the server at once, and what the server
 * has for a client waits until that client's engine steps, so the tests decide by their steps who
 * learns what and when. Time comes from the engines' clocks and not from the wall, which lets
 * delays, stalls and seat lifetimes be counted in frames. The fixture's server, its log and the
 * two hit lists are shared by the helpers that connect, seat and spawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/room/LoopbackProtocol.h"
#include "platform/room/LoopbackRoomClient.h"
#include "platform/room/LoopbackRoomServer.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RemoteCallCodec.h"
#include "platform/room/RoomTestDevice.h"

namespace varnhold::platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kKnight = RoomTestDevice::kKnight;

// One device: an engine with a loopback client, a unit template and a battle scene.
struct Device : RoomTestDevice {
    explicit Device(LoopbackRoomServer& server, std::string version = "1") {
        auto owned = std::make_unique<LoopbackRoomClient>(server, &engine.Log());
        client = owned.get();
        Install(std::move(owned), std::move(version));
    }
    LoopbackRoomClient* client = nullptr;
};

// Two seats mean that one join fills the room. Lvl is both set and listed for the lobby, so a
// random join can filter on it. Objects stay when their owner leaves, and a dropped player's seat
// is held for 30 seconds; the rejoin tests rest on these last two.
RoomOptions BattleRoom(int32_t lvl) {
    RoomOptions options;
    options.maxPlayers = 2;
    options.customRoomProperties = {{"Lvl", lvl}};
    options.customRoomPropertiesForLobby = {"Lvl"};
    options.cleanupCacheOnLeave = false;
    options.playerTtlMs = 30000;
    return options;
}

class LoopbackRoomTest : public ::testing::Test {
protected:
    // A ticks before B, so what A sends in its own tick can still reach B within the same step,
    // while what B sends in its tick waits for A's next one.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            a.engine.Step(kFrame);
            b.engine.Step(kFrame);
        }
    }
    void Connect(Device& device) {
        ASSERT_TRUE(device.Room().ConnectUsingSettings({}));
        device.engine.Step(kFrame);
        ASSERT_TRUE(device.Room().IsConnected());
    }
    // A creates a level-3 room, B finds it by its "Lvl".
    void MeetInRoom(RoomOptions options = BattleRoom(3)) {
        // Both must be connected first, since room requests are refused without a connection. The
        // join asks for level 3 and two seats, so a test that passes its own options has to keep
        // these values. An ASSERT that fails here returns from the helper only, and the test body
        // still runs on.
        Connect(a);
        Connect(b);
        ASSERT_TRUE(a.Room().CreateRoom("", options));
        Step();
        ASSERT_TRUE(b.Room().JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));
        Step();
        ASSERT_TRUE(a.Room().InRoom() && b.Room().InRoom());
    }
    // A networked knight of A's, with a damage receiver on both peers.
    int32_t SpawnKnight() {
        // Returns 0 when either side has no view; EXPECT is used because ASSERT cannot leave a
        // function that returns a value. Each knight's handlers write to the same two lists, so
        // with several knights a hit does not tell which of them took it.
        RoomView* view = a.Room().Instantiate(kKnight, Vector3{2, -5, 0}, Quaternion::identity());
        EXPECT_NE(view, nullptr);
        Step();
        const int32_t id = view ? view->ViewId() : 0;
        RoomView* mirror = b.Room().FindView(id);
        EXPECT_NE(mirror, nullptr);
        if (!view || !mirror) return 0;
        view->Methods().Register("RPCGetDamage", [this](int32_t d) { onA.push_back(d); });
        mirror->Methods().Register("RPCGetDamage", [this](int32_t d) { onB.push_back(d); });
        return id;
    }

    LogSink serverLog;
    LoopbackRoomServer server{&serverLog};
    Device a{server};
    Device b{server};
    std::vector<int32_t> onA, onB;
};

TEST_F(LoopbackRoomTest, CreateAndRandomJoinSeatActorsOneAndTwoAndTellTheCreator) {
    MeetInRoom();
    EXPECT_EQ(a.Room().LocalActorNumber(), 1);
    EXPECT_EQ(b.Room().LocalActorNumber(), 2);
    EXPECT_EQ(a.Room().RoomPlayerCount(), 2);
    EXPECT_EQ(b.Room().RoomPlayerCount(), 2);
    EXPECT_TRUE(a.Room().IsMasterClient());
    EXPECT_FALSE(b.Room().IsMasterClient());
    EXPECT_EQ(a.client->RoomName(), b.client->RoomName());
    EXPECT_EQ(a.listener.heard, (std::vector<std::string>{"master", "created", "joined", "entered 2"}));
    EXPECT_EQ(b.listener.heard, (std::vector<std::string>{"master", "joined"}));

    // The creator hides the full room from matchmaking.
    EXPECT_TRUE(a.Room().SetRoomVisible(false));
    EXPECT_FALSE(a.Room().RoomVisible());
    // Looked up on the server without a step in between: the change reaches the server's room
    // inside the call, not only the client's copy of it.
    EXPECT_FALSE(server.FindRoom(a.client->RoomName())->visible);
}

TEST(LoopbackMatchmaking, RandomJoinFindsOnlyOpenVisibleRoomsWithTheLevelTheSizeAndTheVersion) {
    // Each row below changes one thing against the first, a version 1 room with level 3 and two
    // seats, so a wrong result points at one filter. A wanted size of 0 takes any size. A level
    // that the room has but does not list for the lobby counts as no match. The rival takes the
    // second seat only in the full case.
    struct Case {
        const char* name;
        int32_t wantedLvl;
        int32_t wantedSize;
        const char* joinerVersion;
        bool hide, close, fill, unlisted;
        bool joins;
    };
    const Case cases[] = {
        {"fits", 3, 2, "1", false, false, false, false, true},
        {"any size", 3, 0, "1", false, false, false, false, true},
        {"other level", 4, 2, "1", false, false, false, false, false},
        {"other size", 3, 4, "1", false, false, false, false, false},
        {"other version", 3, 2, "2", false, false, false, false, false},
        {"invisible", 3, 2, "1", true, false, false, false, false},
        {"closed", 3, 2, "1", false, true, false, false, false},
        {"full", 3, 2, "1", false, false, true, false, false},
        {"level not listed for the lobby", 3, 2, "1", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackRoomServer server;
        Device host(server), rival(server), joiner(server, c.joinerVersion);
        RoomOptions options = BattleRoom(3);
        if (c.unlisted) options.customRoomPropertiesForLobby.clear();
        for (Device* d : {&host, &rival, &joiner}) d->Room().ConnectUsingSettings({});
        for (Device* d : {&host, &rival, &joiner}) d->engine.Step(kFrame);
        host.Room().CreateRoom("", options);
        host.engine.Step(kFrame);
        host.Room().SetRoomVisible(!c.hide);
        host.Room().SetRoomOpen(!c.close);
        if (c.fill) rival.Room().JoinRandomRoom({{"Lvl", int32_t{3}}}, 2);
        rival.engine.Step(kFrame);
        ASSERT_TRUE(joiner.Room().JoinRandomRoom({{"Lvl", c.wantedLvl}}, c.wantedSize));
        joiner.engine.Step(kFrame);
        EXPECT_EQ(joiner.Room().InRoom(), c.joins);
        EXPECT_EQ(joiner.listener.Heard("random failed: No match found"), !c.joins);
    }
}

TEST_F(LoopbackRoomTest, RoomRequestsNeedAConnectionAndNoRoomYet) {
    EXPECT_FALSE(a.Room().CreateRoom("", BattleRoom(3)));
    EXPECT_FALSE(a.Room().JoinRandomRoom({}, 2));
    MeetInRoom();
    EXPECT_FALSE(b.Room().CreateRoom("", BattleRoom(3)));
    EXPECT_TRUE(b.engine.Log().Contains("not possible inside a room"));
    Device c(server);
    Connect(c);
    // The client lets this request through, since C is connected and in no room. The name clash is
    // found by the server and comes back with C's next step, and the refused request must not
    // leave a second room behind.
    ASSERT_TRUE(c.Room().CreateRoom(a.client->RoomName(), BattleRoom(3)));
    c.engine.Step(kFrame);
    EXPECT_FALSE(c.Room().InRoom());
    EXPECT_EQ(c.listener.lastCode, RoomErrorCode::RoomNameTaken);
    EXPECT_EQ(server.RoomCount(), 1u);
}

TEST_F(LoopbackRoomTest, NetworkedInstantiateBuildsTheSameViewIdOnTheOtherPeerAsAMirror) {
    MeetInRoom();
    RoomView* knight = a.Room().Instantiate(kKnight, Vector3{2, -5, 0}, Quaternion::identity());
    ASSERT_NE(knight, nullptr);
    // Ids run in blocks of a thousand by actor number: actor 1's first object is 1001, actor 2's
    // is 2001. Each peer can therefore number its own objects at once, and two actors do not hand
    // out the same id.
    EXPECT_EQ(knight->ViewId(), 1001);
    EXPECT_TRUE(knight->IsMine());
    EXPECT_EQ(b.Room().FindView(1001), nullptr);  // arrives with B's next tick

    b.engine.Step(kFrame);
    RoomView* mirror = b.Room().FindView(1001);
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->IsMine());
    EXPECT_EQ(mirror->OwnerActorNumber(), 1);
    GameObject* object = b.engine.ObjectFromHandle(mirror->ObjectHandle());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "Knight");
    EXPECT_FLOAT_EQ(object->transform().position().y, -5.0f);

    // B's own objects take ids of B's range, which A mirrors in turn.
    RoomView* own = b.Room().Instantiate(kKnight, {}, Quaternion::identity());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->ViewId(), 2001);
    a.engine.Step(kFrame);
    ASSERT_NE(a.Room().FindView(2001), nullptr);
    EXPECT_FALSE(a.Room().FindView(2001)->IsMine());
}

TEST_F(LoopbackRoomTest, DestroyIsReplicatedAndOnlyTheOwnerOrTheMasterMayDestroy) {
    MeetInRoom();
    const int32_t id = SpawnKnight();
    const size_t objectsOnB = b.engine.ObjectCount();

    EXPECT_FALSE(b.Room().Destroy(id));  // neither owner nor master
    EXPECT_TRUE(b.engine.Log().Contains("may not destroy"));
    Step();
    EXPECT_NE(a.Room().FindView(id), nullptr);

    EXPECT_TRUE(a.Room().Destroy(id));
    Step();
    EXPECT_EQ(a.Room().FindView(id), nullptr);
    EXPECT_EQ(b.Room().FindView(id), nullptr);
    EXPECT_EQ(b.engine.ObjectCount(), objectsOnB - 1);
}

TEST_F(LoopbackRoomTest, RemoteCallReachesTheSameViewOnTheOtherPeerInItsNextTickWithTheSenderStamped) {
    MeetInRoom();
    const int32_t id = SpawnKnight();
    ASSERT_TRUE(a.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{40}}));
    EXPECT_TRUE(onB.empty());  // never inside the send
    b.engine.Step(kFrame);
    EXPECT_EQ(onB, std::vector<int32_t>{40});
    ASSERT_TRUE(b.client->LastReceivedRemoteCall());
    EXPECT_EQ(b.client->LastReceivedRemoteCall()->senderActor, 1);
    EXPECT_EQ(b.client->LastReceivedRemoteCall()->viewId, id);
    Step(3);
    EXPECT_TRUE(onA.empty());  // to the other peers only
    EXPECT_EQ(onB.size(), 1u);

    // And back: a mirror's call reaches the owner's object.
    ASSERT_TRUE(b.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{7}}));
    a.engine.Step(kFrame);
    EXPECT_EQ(onA, std::vector<int32_t>{7});
    EXPECT_EQ(a.client->LastReceivedRemoteCall()->senderActor, 2);
}

TEST_F(LoopbackRoomTest, ServiceNamesCannotBeSentAsRemoteCallsAndCallsOutsideARoomGoNowhere) {
    EXPECT_FALSE(a.Room().SendRemoteCall(1001, "RPCGetDamage", {int32_t{1}}));  // not in a room
    MeetInRoom();
    EXPECT_FALSE(a.Room().SendRemoteCall(1001, LoopbackProtocol::kLeft, {int32_t{2}, int32_t{1}}));
    EXPECT_TRUE(a.engine.Log().Contains("belong to the room service"));
    Step();
    EXPECT_EQ(b.Room().RoomPlayerCount(), 2);
}

TEST_F(LoopbackRoomTest, DelayHoldsAMessageExactlyThatLongOnTheReceiversClockOrTicks) {
    struct Case {
        const char* name;
        LinkFaults faults;
        int framesUntilArrival;
    };
    // The count includes the tick that delivers. Without faults that is 1; 0.5 s is 30 frames of
    // 1/60 s; three held ticks let the fourth deliver. In the last row 0.1 s is over after 6
    // frames, but the ten ticks last longer, so the message comes with tick 11.
    const Case cases[] = {
        {"none", {}, 1},
        {"half a second", {.delaySeconds = 0.5}, 30},
        {"three ticks", {.delayTicks = 3}, 4},
        {"both: the later wins", {.delaySeconds = 0.1, .delayTicks = 10}, 11},
    };
    MeetInRoom();
    const int32_t id = SpawnKnight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onB.clear();
        // Each call replaces the link's former faults: the row with three ticks arrives on tick 4,
        // not after the half second of the row before it.
        server.SetLinkFaults(a.client->PeerId(), b.client->PeerId(), c.faults);
        a.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{5}});
        int frames = 0;
        while (onB.empty() && frames < 100) {
            // Only B is stepped, which shows that the delay runs on the receiver's side alone; the
            // bound of 100 ends the loop if the call never comes.
            b.engine.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilArrival);
    }
}

TEST_F(LoopbackRoomTest, StallHoldsEverythingAClientSendsAndReleasesItInOrder) {
    MeetInRoom();
    const int32_t id = SpawnKnight();
    // 0.5 s on A's clock is 30 frames: three rounds of 5, one single step and the final 14. The
    // hold ends in A's thirtieth tick, and B, which steps after A, receives all three calls in
    // that same round.
    server.Stall(a.client->PeerId(), 0.5, StallDirection::Outgoing);
    EXPECT_TRUE(server.IsStalled(a.client->PeerId()));
    for (int32_t hit = 1; hit <= 3; ++hit) {
        a.Room().SendRemoteCall(id, "RPCGetDamage", {hit});
        Step(5);
    }
    b.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{100}});
    Step();
    EXPECT_TRUE(onB.empty());
    EXPECT_EQ(onA, std::vector<int32_t>{100});  // the other way is not held
    Step(14);                                   // 30 frames of A's clock since the stall began
    EXPECT_FALSE(server.IsStalled(a.client->PeerId()));
    EXPECT_EQ(onB, (std::vector<int32_t>{1, 2, 3}));

    // Until released by hand.
    server.Stall(b.client->PeerId(), 0.0);
    a.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{4}});
    Step(120);
    EXPECT_EQ(onB.size(), 3u);
    server.Release(b.client->PeerId());
    Step();
    EXPECT_EQ(onB.back(), 4);
}

TEST_F(LoopbackRoomTest, LossDropsEveryNthCallButNeverRoomEvents) {
    MeetInRoom();
    const int32_t id = SpawnKnight();
    server.SetLinkFaults(a.client->PeerId(), b.client->PeerId(), {.dropEveryNth = 3});
    for (int32_t hit = 1; hit <= 9; ++hit) a.Room().SendRemoteCall(id, "RPCGetDamage", {hit});
    Step();
    EXPECT_EQ(onB, (std::vector<int32_t>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(server.LostMessages(a.client->PeerId(), b.client->PeerId()), 3u);

    // At a chance of 1 each remote call is lost, so 8 stays the last hit. The new object still
    // appears on B, because instantiation counts as a room event and is exempt from loss.
    server.SetLinkFaults(a.client->PeerId(), b.client->PeerId(), {.dropChance = 1.0f});
    a.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{10}});
    RoomView* second = a.Room().Instantiate(kKnight, {}, Quaternion::identity());
    ASSERT_NE(second, nullptr);
    Step();
    EXPECT_EQ(onB.back(), 8);
    EXPECT_NE(b.Room().FindView(second->ViewId()), nullptr);
}

TEST_F(LoopbackRoomTest, WithAResendTimeALostCallComesLateAndHoldsTheOnesBehindIt) {
    MeetInRoom();
    const int32_t id = SpawnKnight();
    server.SetLinkFaults(a.client->PeerId(), b.client->PeerId(), {.dropEveryNth = 2, .resendSeconds = 0.5});
    for (int32_t hit = 1; hit <= 3; ++hit) a.Room().SendRemoteCall(id, "RPCGetDamage", {hit});
    Step();
    EXPECT_EQ(onB, (std::vector<int32_t>{1})) << "the second is resent; the third waits behind it";
    // B has then stepped 29 frames since the send, 0.483 s, and two more make 31, or 0.517 s: the
    // checks stand one frame to either side of the 30 that make up the resend time. A call that
    // gets through on a resend does not count as lost.
    Step(28);
    EXPECT_EQ(onB, (std::vector<int32_t>{1})) << "half a second on the receiver's clock";
    Step(2);
    EXPECT_EQ(onB, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(server.LostMessages(a.client->PeerId(), b.client->PeerId()), 0u);
}

TEST(LoopbackLoss, SeededRandomLossRepeatsWithItsSeed) {
    // Builds server, devices and room anew on each call, so the seed is the one thing that differs
    // between runs. The faults are set after the view exists on B, since the handler has to be
    // registered on that view before the calls come.
    auto received = [](uint64_t seed) {
        LoopbackRoomServer server;
        Device a(server), b(server);
        for (Device* d : {&a, &b}) d->Room().ConnectUsingSettings({});
        for (Device* d : {&a, &b}) d->engine.Step(kFrame);
        a.Room().CreateRoom("duel", BattleRoom(1));
        a.engine.Step(kFrame);
        b.Room().JoinRandomRoom({}, 0);
        b.engine.Step(kFrame);
        RoomView* view = a.Room().Instantiate(kKnight, {}, Quaternion::identity());
        b.engine.Step(kFrame);
        std::vector<int32_t> got;
        b.Room().FindView(view->ViewId())->Methods().Register("Hit", [&](int32_t n) { got.push_back(n); });
        server.SetLinkFaults(a.client->PeerId(), b.client->PeerId(), {.dropChance = 0.5f, .dropSeed = seed});
        for (int32_t n = 0; n < 200; ++n) a.Room().SendRemoteCall(view->ViewId(), "Hit", {n});
        b.engine.Step(kFrame);
        return got;
    };
    const std::vector<int32_t> first = received(7);
    EXPECT_EQ(first, received(7));
    EXPECT_NE(first, received(8));
    // With 200 calls and an even chance about 100 arrive, with a standard deviation near 7. Limits
    // 40 away from the middle therefore catch a broken chance without depending on the generator's
    // exact sequence.
    EXPECT_GT(first.size(), 60u);
    EXPECT_LT(first.size(), 140u);
}

TEST_F(LoopbackRoomTest, TheServerStampsTheSenderWhateverTheMessageClaims) {
    MeetInRoom();
    const int32_t id = SpawnKnight();
    std::vector<uint8_t> forged;
    // The last field claims actor 7, but the bytes are submitted as A's peer. The server puts in
    // A's number, 1, before passing them on, so B sees the real sender.
    ASSERT_TRUE(RemoteCallCodec::Encode({id, "RPCGetDamage", {int32_t{13}}, 7}, forged));
    server.Submit(a.client->PeerId(), forged);
    b.engine.Step(kFrame);
    EXPECT_EQ(onB, std::vector<int32_t>{13});
    EXPECT_EQ(b.client->LastReceivedRemoteCall()->senderActor, 1);

    // Nor may a peer pass itself off as the service or create objects under another player's ids.
    std::vector<uint8_t> fakeLeave, fakeSpawn;
    RemoteCallCodec::Encode(LoopbackProtocol::Message(LoopbackProtocol::kLeft, {int32_t{1}, int32_t{2}}),
                            fakeLeave);
    RemoteCallCodec::Encode(LoopbackProtocol::InstantiateMessage({kKnight, {}, {}, 2}, {2500}), fakeSpawn);
    // Submit goes through the server's checks, where both messages are dropped and logged.
    // InjectRaw puts its bytes on the link from A to B directly, so there B's client has to refuse
    // a service message that bears a player's number. Looking in both logs tells the two layers
    // apart.
    server.Submit(a.client->PeerId(), fakeLeave);
    server.Submit(a.client->PeerId(), fakeSpawn);
    server.InjectRaw(a.client->PeerId(), b.client->PeerId(), [&] {
        std::vector<uint8_t> bytes;
        RemoteCallCodec::Encode({0, LoopbackProtocol::kLeft, {int32_t{1}, int32_t{2}}, 1}, bytes);
        return bytes;
    }());
    Step();
    EXPECT_EQ(b.Room().RoomPlayerCount(), 2);
    EXPECT_FALSE(b.Room().IsMasterClient());
    EXPECT_EQ(b.Room().FindView(2500), nullptr);
    EXPECT_TRUE(serverLog.Contains("unknown service message"));
    EXPECT_TRUE(serverLog.Contains("view id 2500 is not actor 1's"));
    EXPECT_TRUE(b.engine.Log().Contains("must come from the service"));
}

TEST_F(LoopbackRoomTest, GarbledBytesAreDroppedWithOneLogLineAndTheLinkGoesOn) {
    MeetInRoom();
    const int32_t id = SpawnKnight();
    const size_t errorsBefore = b.Errors();
    server.InjectRaw(a.client->PeerId(), b.client->PeerId(), {0x09, 0x00, 0x00, 0x00, 0xE9, 0x03, 0xFF});
    a.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{3}});
    b.engine.Step(kFrame);
    EXPECT_EQ(b.Errors(), errorsBefore + 1);
    EXPECT_TRUE(b.engine.Log().Contains("dropped: truncated"));
    EXPECT_EQ(onB, std::vector<int32_t>{3});

    const std::vector<uint8_t> junk = {0xDE, 0xAD, 0xBE, 0xEF, 0x00};
    server.Submit(a.client->PeerId(), junk);
    EXPECT_EQ(serverLog.Lines().size(), 1u);
    EXPECT_TRUE(serverLog.Contains("undecodable"));
}

TEST_F(LoopbackRoomTest, LeavingTellsTheOtherAndTheMasterRoleMovesOn) {
    MeetInRoom();
    ASSERT_TRUE(a.Room().LeaveRoom());
    // A's own room state is gone as soon as LeaveRoom returns, before a step. Unlike Disconnect,
    // it gives up the seat for good, although the room would hold a dropped player's for 30
    // seconds.
    EXPECT_FALSE(a.Room().InRoom());
    Step();
    EXPECT_TRUE(a.listener.Heard("left room"));
    EXPECT_TRUE(b.listener.Heard("left 1"));
    EXPECT_EQ(b.Room().RoomPlayerCount(), 1);
    EXPECT_TRUE(b.Room().IsMasterClient());
    EXPECT_FALSE(a.Room().ReconnectAndRejoin());  // left on purpose: no seat kept

    ASSERT_TRUE(b.Room().LeaveRoom());
    Step();
    EXPECT_EQ(server.RoomCount(), 0u);  // the last one out closes it
}

TEST_F(LoopbackRoomTest, CleanupOnLeaveRemovesTheLeaversObjectsFromTheOthers) {
    RoomOptions options = BattleRoom(3);
    options.cleanupCacheOnLeave = true;
    MeetInRoom(options);
    const int32_t id = SpawnKnight();
    a.Room().LeaveRoom();
    Step();
    EXPECT_EQ(b.Room().FindView(id), nullptr);
}

TEST_F(LoopbackRoomTest, ReconnectAndRejoinTakesTheSameSeatAndCatchesUpOnObjects) {
    MeetInRoom();
    // Three knights for three fates: one stays, one is removed through the room, one through A's
    // engine only. B still holds mirrors of all three when it comes back, so the rejoin has to
    // remove two of them, add the new one and leave the first untouched.
    const int32_t kept = SpawnKnight();
    const int32_t doomed = SpawnKnight();
    const int32_t slain = SpawnKnight();
    b.Room().Disconnect();
    EXPECT_FALSE(b.Room().InRoom());
    Step();
    EXPECT_TRUE(b.listener.Heard("disconnected ClientDisconnect"));
    EXPECT_TRUE(a.listener.Heard("left 2"));
    EXPECT_EQ(a.Room().RoomPlayerCount(), 1);

    // While B is away A creates one object and removes another; B misses both messages.
    RoomView* newcomer = a.Room().Instantiate(kKnight, {}, Quaternion::identity());
    ASSERT_NE(newcomer, nullptr);
    const int32_t newId = newcomer->ViewId();
    ASSERT_TRUE(a.Room().Destroy(doomed));
    // The game's own way for a unit: its death message is lost on B, the view and object go here.
    a.engine.Destroy(a.engine.ObjectFromHandle(a.Room().FindView(slain)->ObjectHandle()));
    a.Room().SendRemoteCall(kept, "RPCGetDamage", {int32_t{1}});
    Step(60);

    ASSERT_TRUE(b.Room().ReconnectAndRejoin());
    Step();
    EXPECT_TRUE(b.Room().InRoom());
    EXPECT_EQ(b.Room().LocalActorNumber(), 2);
    EXPECT_EQ(b.listener.heard.back(), "joined");
    EXPECT_EQ(a.listener.heard.back(), "entered 2");
    EXPECT_EQ(a.Room().RoomPlayerCount(), 2);
    EXPECT_NE(b.Room().FindView(newId), nullptr);
    EXPECT_EQ(b.Room().FindView(doomed), nullptr);
    EXPECT_EQ(b.Room().FindView(slain), nullptr);  // no leftover mirror of what its owner removed
    EXPECT_NE(b.Room().FindView(kept), nullptr);
    EXPECT_TRUE(onB.empty());  // calls sent in its absence are not replayed
    EXPECT_FALSE(b.engine.Log().Contains("already registered"));  // nothing it had was rebuilt
    EXPECT_EQ(b.battleLoads, 0);
}

TEST_F(LoopbackRoomTest, RejoinFailsOnceThePlayersTimeToLiveIsOver) {
    MeetInRoom();
    server.Kick(b.client->PeerId());
    Step();
    EXPECT_TRUE(b.listener.Heard("disconnected ServerTimeout"));
    EXPECT_FALSE(b.Room().IsConnected());
    // Half a second more than the room's 30000 ms. Only A's engine is moved on, so the seat's time
    // does not depend on the absent player's clock.
    a.engine.Advance(30.5);
    ASSERT_TRUE(b.Room().ReconnectAndRejoin());
    Step();
    EXPECT_FALSE(b.Room().InRoom());
    EXPECT_EQ(b.listener.heard.back(), "join failed: No seat of actor 2 to return to in room \"Room 1\"");
    EXPECT_TRUE(b.Room().IsConnected());
}

TEST_F(LoopbackRoomTest, TheMastersLevelLoadIsFollowedByTheRoomWithSceneSyncOn) {
    MeetInRoom();
    EXPECT_FALSE(b.Room().LoadLevel("Game 1"));  // not the master
    ASSERT_TRUE(a.Room().LoadLevel("Game 1"));
    Step();
    EXPECT_EQ(a.engine.Scenes().GetActiveScene().name, "Game 1");
    EXPECT_EQ(b.engine.Scenes().GetActiveScene().name, "Game 1");
    EXPECT_EQ(b.battleLoads, 1);

    // A returning player keeps its scene; one without scene sync never follows.
    b.Room().Disconnect();
    Step();
    b.Room().ReconnectAndRejoin();
    Step();
    EXPECT_EQ(b.battleLoads, 1);
    b.Room().SetAutomaticallySyncScene(false);
    a.Room().LoadLevel("Game 1");
    Step();
    EXPECT_EQ(a.battleLoads, 2);
    EXPECT_EQ(b.battleLoads, 1);
}

TEST_F(LoopbackRoomTest, ViewStreamFlowsAtTheSerializationRateAndFreezesWhileTheOwnerIsStalled) {
    MeetInRoom();
    RoomView* heartbeat = a.Room().Instantiate(kKnight, {}, Quaternion::identity());
    ASSERT_NE(heartbeat, nullptr);
    heartbeat->SetStreamHandlers(
        [this](ViewStream& s) { s.Write(static_cast<float>(a.engine.time().time())); }, {});
    Step();
    float seen = -1.0f;
    b.Room().FindView(heartbeat->ViewId())->SetStreamHandlers({}, [&](ViewStream& s) { s.Read(seen); });
    // Taken as a difference because stream values may have come before. Sixty frames are one
    // second of game time, hence ten sends, and the last of them carries A's time from near the
    // end of that second, so above 0.9.
    const size_t before = b.client->ReceivedStreamCount();
    Step(60);
    EXPECT_EQ(b.client->ReceivedStreamCount() - before, 10u);  // ten a second by default
    EXPECT_GT(seen, 0.9f);

    // Two seconds are 120 frames. Six frames in, the value on B is noted, and it must not move
    // through the next 60. The last 60 bring the total to 126, past the end of the stall, and the
    // newest held value is then nearly two seconds ahead.
    server.Stall(a.client->PeerId(), 2.0, StallDirection::Outgoing);
    Step(6);
    const float frozen = seen;
    Step(60);
    EXPECT_EQ(seen, frozen);
    Step(60);
    EXPECT_GT(seen, frozen + 1.5f);  // the held values arrive, the latest last
}

}  // namespace
}  // namespace varnhold::platform
