#include <gtest/gtest.h>

#include <thread>

#include "platform/room/LoopbackProtocol.h"
#include "platform/room/NatsLink.h"
#include "platform/room/NatsRoomTestRig.h"
#include "platform/room/RemoteCallCodec.h"

namespace varnhold::platform {
namespace {

TEST_F(NatsRoomTest, TwoClientsMeetThroughTheLevelLadderAndAFullOrHiddenRoomIsNotOffered) {
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    NatsDevice& c = AddDevice();
    Connect(a);
    Connect(b);
    Connect(c);
    ASSERT_TRUE(b.Room().JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));  // nothing open yet
    ASSERT_TRUE(Until([&] { return b.listener.Heard("random failed: No match found"); }));

    ASSERT_TRUE(a.Room().CreateRoom("", NatsBattleRoom(3)));
    ASSERT_TRUE(Until([&] { return a.Room().InRoom(); }));
    // One rung too high, then the room's own level.
    ASSERT_TRUE(b.Room().JoinRandomRoom({{"Lvl", int32_t{4}}}, 2));
    // The same failure text is already in B's history from the first search, so the wait goes by
    // the number of entries: master, the first failure, this one.
    ASSERT_TRUE(Until([&] { return b.listener.heard.size() == 3; }));
    EXPECT_EQ(b.listener.heard.back(), "random failed: No match found");
    ASSERT_TRUE(b.Room().JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));
    ASSERT_TRUE(Until([&] { return b.Room().InRoom() && a.Room().RoomPlayerCount() == 2; }));

    EXPECT_EQ(a.Room().LocalActorNumber(), 1);
    EXPECT_EQ(b.Room().LocalActorNumber(), 2);
    EXPECT_TRUE(a.Room().IsMasterClient());
    EXPECT_FALSE(b.Room().IsMasterClient());
    EXPECT_EQ(b.Room().RoomPlayerCount(), 2);
    EXPECT_EQ(a.client->RoomName(), b.client->RoomName());
    EXPECT_EQ(a.listener.heard, (std::vector<std::string>{"master", "created", "joined", "entered 2"}));
    EXPECT_EQ(b.listener.heard.back(), "joined");

    // Full: a third player finds nothing, and neither after the room hid itself and a seat came free.
    ASSERT_TRUE(c.Room().JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));
    ASSERT_TRUE(Until([&] { return c.listener.heard.size() == 2; }));
    EXPECT_EQ(c.listener.heard.back(), "random failed: No match found");
    EXPECT_TRUE(a.Room().SetRoomVisible(false));
    EXPECT_FALSE(a.Room().RoomVisible());
    ASSERT_TRUE(b.Room().LeaveRoom());
    // B's seat must be free and A's client done with its work before C searches. Otherwise C could
    // fail because the room is still full, and the hidden flag would not have been tested.
    ASSERT_TRUE(Until(
        [&] { return a.listener.Heard("left 2") && b.listener.Heard("left room") && a.client->Idle(); }));
    ASSERT_TRUE(c.Room().JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));
    ASSERT_TRUE(Until([&] { return c.listener.heard.size() == 3; }));
    EXPECT_EQ(c.listener.heard.back(), "random failed: No match found");
    EXPECT_EQ(a.Errors() + b.Errors() + c.Errors(), 0u);
}

TEST_F(NatsRoomTest, SeatClaimsRacingForFewRoomsNeverDoubleBookASeat) {
    constexpr int kRooms = 4;
    constexpr int kJoiners = 20;
    std::vector<NatsDevice*> hosts, joiners;
    for (int i = 0; i < kRooms; ++i) hosts.push_back(&AddDevice());
    for (int i = 0; i < kJoiners; ++i) joiners.push_back(&AddDevice());
    for (auto& device : devices) device->Room().ConnectUsingSettings({});
    ASSERT_TRUE(
        Until([&] { return std::ranges::all_of(devices, [](auto& d) { return d->Room().IsConnected(); }); }));
    for (NatsDevice* host : hosts) host->Room().CreateRoom("", NatsBattleRoom(7));
    ASSERT_TRUE(
        Until([&] { return std::ranges::all_of(hosts, [](auto* d) { return d->Room().InRoom(); }); }));

    // All at once: each joiner's worker thread races the others for the same entries.
    for (NatsDevice* joiner : joiners) joiner->Room().JoinRandomRoom({{"Lvl", int32_t{7}}}, 2);
    ASSERT_TRUE(Until(
        [&] {
            // A joiner's last entry is master until its search is answered. The wait ends when
            // each of the twenty has its answer, seated or refused, as the counts below need a
            // final state.
            return std::ranges::all_of(
                joiners, [](auto* d) { return !d->listener.heard.back().starts_with("master"); });
        },
        20.0));
    std::map<std::string, int> seated;
    int refused = 0;
    for (NatsDevice* joiner : joiners) {
        if (joiner->Room().InRoom()) {
            ++seated[joiner->client->RoomName()];
            // The host holds number 1, so the one free seat in each room gives number 2. Four
            // rooms seat four joiners and refuse sixteen.
            EXPECT_EQ(joiner->Room().LocalActorNumber(), 2);
        } else {
            EXPECT_EQ(joiner->listener.heard.back(), "random failed: No match found");
            ++refused;
        }
    }
    EXPECT_EQ(seated.size(), static_cast<size_t>(kRooms));
    for (const auto& [name, count] : seated) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(refused, kJoiners - kRooms);

    // The store agrees: every room holds exactly its two seats.
    NatsLink reader(config, nullptr);
    std::string error;
    ASSERT_TRUE(reader.Open(error)) << error;
    for (NatsDevice* host : hosts) {
        bool failed = false;
        // Reads the stored room through a connection of its own, since clients could each believe
        // they are seated while the record says otherwise. Two seats with different tokens mean
        // that they are held by two separate claims.
        auto entry = reader.Get(NatsLink::Bucket::Rooms, NatsRoomToken(host->client->RoomName()), failed);
        ASSERT_TRUE(entry);
        auto record = NatsRoomRecord::FromJson(entry->value, error);
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(record->seats.size(), 2u);
        EXPECT_NE(record->seats[0].token, record->seats[1].token);
    }
}

TEST_F(NatsRoomTest, RemoteCallsAndTheViewStreamArriveInOrderOnTheMainThreadBetweenFrames) {
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    MeetInRoom(a, b);
    RoomView* knight = a.Room().Instantiate(kNatsKnight, Vector3{2, -5, 0}, Quaternion::identity());
    ASSERT_NE(knight, nullptr);
    const int32_t id = knight->ViewId();
    ASSERT_TRUE(Until([&] { return b.Room().FindView(id) != nullptr; }));
    RoomView* mirror = b.Room().FindView(id);
    EXPECT_FALSE(mirror->IsMine());
    EXPECT_EQ(mirror->OwnerActorNumber(), 1);
    EXPECT_FLOAT_EQ(b.engine.ObjectFromHandle(mirror->ObjectHandle())->transform().position().y, -5.0f);

    std::vector<int32_t> got;
    bool offThread = false;
    const auto mainThread = std::this_thread::get_id();
    mirror->Methods().Register("RPCGetDamage", [&](int32_t d) {
        offThread |= std::this_thread::get_id() != mainThread;
        got.push_back(d);
    });
    for (int32_t n = 0; n < 500; ++n) ASSERT_TRUE(a.Room().SendRemoteCall(id, "RPCGetDamage", {n}));
    // Without this pause the empty list would prove little, as the calls might simply not have
    // arrived yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(got.empty());  // only the receiver's tick delivers
    ASSERT_TRUE(Until([&] { return got.size() == 500; }));
    for (int32_t n = 0; n < 500; ++n) ASSERT_EQ(got[n], n);
    EXPECT_FALSE(offThread);
    EXPECT_EQ(b.client->LastReceivedRemoteCall()->senderActor, 1);

    // The stream: ten sends a second of game time, the owner's values only.
    knight->SetStreamHandlers([&](ViewStream& s) { s.Write(static_cast<float>(a.engine.time().time())); },
                              {});
    float seen = -1.0f;
    mirror->SetStreamHandlers({}, [&](ViewStream& s) { s.Read(seen); });
    const size_t before = b.client->ReceivedStreamCount();
    // Only A is stepped here: 60 frames are one second of its game time, so ten sends. The wait
    // that follows may let A send more, hence at least ten and not exactly ten.
    for (int frame = 0; frame < 60; ++frame) a.engine.Step(kNatsFrame);
    ASSERT_TRUE(Until([&] { return b.client->ReceivedStreamCount() - before >= 10; }));
    EXPECT_GT(seen, 0.9f);
    EXPECT_EQ(a.Errors() + b.Errors(), 0u);
}

// A client of its own on the server, putting bytes on the room's subjects as any program could.
class Intruder {
public:
    // Messages travel on one subject per sender, made of the prefix, the room's token and the
    // actor number. Send puts in whatever number it is given, so nothing here ties it to a seat.
    // Opening is checked with EXPECT because ASSERT returns from the function in a way that a
    // constructor does not allow.
    Intruder(const NatsRoomConfig& config, const std::string& room) : link(config, nullptr) {
        std::string error;
        EXPECT_TRUE(link.Open(error)) << error;
        prefix = config.subjectPrefix + "." + NatsRoomToken(room) + ".";
    }
    void Send(int32_t asActor, std::span<const uint8_t> bytes) {
        link.Publish(prefix + std::to_string(asActor), bytes);
    }
    void Send(int32_t asActor, const RemoteCall& call) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(RemoteCallCodec::Encode(call, bytes));
        Send(asActor, bytes);
    }

private:
    NatsLink link;
    std::string prefix;
};

TEST_F(NatsRoomTest, MalformedOversizedAndForeignMessagesAreDroppedWithOneLogLineEach) {
    using P = LoopbackProtocol;
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    MeetInRoom(a, b);
    RoomView* knight = a.Room().Instantiate(kNatsKnight, {}, Quaternion::identity());
    const int32_t id = knight->ViewId();
    ASSERT_TRUE(Until([&] { return b.Room().FindView(id) != nullptr; }));
    std::vector<int32_t> hits;
    knight->Methods().Register("RPCGetDamage", [&](int32_t d) { hits.push_back(d); });
    Intruder intruder(config, a.client->RoomName());

    auto encoded = [](const RemoteCall& call) {
        std::vector<uint8_t> bytes;
        RemoteCallCodec::Encode(call, bytes);
        return bytes;
    };
    struct Case {
        const char* name;
        int32_t asActor;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    // A receives as actor 1 and B is actor 2, so a row sent as 2 has a seated sender and must fail
    // on its content, while 7 has no seat and 1 is A itself. The knight's id and 1500 lie in actor
    // 1's block, where actor 2 may neither stream, destroy nor create. The rows share one room, so
    // a message that took effect would also disturb the rows after it.
    const std::vector<Case> cases = {
        {"garbled", 2, {0x09, 0x00, 0x00, 0x00, 0xE9, 0x03, 0xFF}, "dropped: truncated"},
        {"oversized", 2, std::vector<uint8_t>(70000, 0x01), "refused: at most 65536"},
        {"unknown service message", 2, encoded({0, "@bogus", {}, 2}), "unknown service message"},
        {"unknown method", 2, encoded({id, "RPCNoSuchThing", {}, 2}), "RPCNoSuchThing"},
        {"wrong argument types", 2, encoded({id, "RPCGetDamage", {std::string("x")}, 2}), "RPCGetDamage"},
        {"another's stream", 2, encoded({id, P::kStream, {1.0f}, 2}), "sender does not own the view"},
        {"another's object destroyed", 2, encoded(P::Message(P::kDestroy, {id})), "neither owns the view"},
        {"objects under another's ids", 2, encoded(P::InstantiateMessage({kNatsKnight, {}, {}, 2}, {1500})),
         "outside the sender's range"},
        {"level load by a non-master", 2, encoded(P::Message(P::kLoadLevel, {std::string("Game 1")})),
         "only the master client"},
        {"a stranger", 7, encoded({id, "RPCGetDamage", {int32_t{1}}, 7}), "not in the room"},
        {"posing as the receiver", 1, encoded({id, "RPCGetDamage", {int32_t{1}}, 1}),
         "names no other player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = a.Errors();
        intruder.Send(c.asActor, c.bytes);
        ASSERT_TRUE(Until([&] { return a.Errors() > before; }));
        // The wait above ends at the first new error. This pause lets a second line appear, so the
        // check means exactly one line per message and not at least one.
        Pump(0.05);
        EXPECT_EQ(a.Errors(), before + 1);
        EXPECT_TRUE(a.engine.Log().Lines().back().text.find(c.logged) != std::string::npos)
            << a.engine.Log().Lines().back().text;
    }
    EXPECT_NE(a.Room().FindView(id), nullptr);
    EXPECT_EQ(a.Room().FindView(1500), nullptr);
    EXPECT_EQ(a.battleLoads, 0);
    EXPECT_TRUE(hits.empty());
    // The room goes on: the real peer is still heard.
    ASSERT_TRUE(b.Room().SendRemoteCall(id, "RPCGetDamage", {int32_t{9}}));
    ASSERT_TRUE(Until([&] { return hits.size() == 1; }));
    EXPECT_EQ(a.Errors(), cases.size());
}

TEST_F(NatsRoomTest, OversizedOrReservedCallsAreNotSent) {
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    MeetInRoom(a, b);
    // No view 1001 was created here, and none is needed: both calls are refused on the sending
    // side, the first by its size and the second by its name, as the log lines show.
    EXPECT_FALSE(a.Room().SendRemoteCall(1001, "RPCBig", {std::string(70000, 'x')}));
    EXPECT_TRUE(a.engine.Log().Contains("at most 65536"));
    EXPECT_FALSE(a.Room().SendRemoteCall(1001, "@left", {true}));
    EXPECT_TRUE(a.engine.Log().Contains("belong to the room service"));
    Pump(0.1);
    EXPECT_EQ(b.client->ReceivedRemoteCallCount(), 0u);
    EXPECT_EQ(b.Room().RoomPlayerCount(), 2);
}

TEST_F(NatsRoomTest, DisconnectAndRejoinTakeTheSameSeatAndCatchUpOnObjects) {
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    MeetInRoom(a, b);
    auto spawn = [&] {
        RoomView* view = a.Room().Instantiate(kNatsKnight, {}, Quaternion::identity());
        const int32_t id = view->ViewId();
        // Waiting for each mirror makes sure that B knows all three objects before it goes, so
        // that the two removed later really are leftovers for the rejoin to clear.
        EXPECT_TRUE(Until([&] { return b.Room().FindView(id) != nullptr; }));
        return id;
    };
    const int32_t kept = spawn(), doomed = spawn(), slain = spawn();
    b.Room().Disconnect();
    EXPECT_FALSE(b.Room().InRoom());
    ASSERT_TRUE(Until(
        [&] { return b.listener.Heard("disconnected ClientDisconnect") && a.listener.Heard("left 2"); }));
    EXPECT_EQ(a.Room().RoomPlayerCount(), 1);

    // While B is away A creates one object and removes two; B misses all three messages.
    RoomView* newcomer = a.Room().Instantiate(kNatsKnight, {}, Quaternion::identity());
    const int32_t newId = newcomer->ViewId();
    ASSERT_TRUE(a.Room().Destroy(doomed));
    a.engine.Destroy(a.engine.ObjectFromHandle(a.Room().FindView(slain)->ObjectHandle()));
    a.Room().SendRemoteCall(kept, "RPCGetDamage", {int32_t{1}});
    Pump(0.1);

    ASSERT_TRUE(b.Room().ReconnectAndRejoin());
    // Being in the room does not by itself say that the objects have caught up, so the wait also
    // covers the new object's arrival and the absence of both removed ones.
    ASSERT_TRUE(Until([&] {
        return b.Room().InRoom() && b.Room().FindView(newId) && !b.Room().FindView(doomed) &&
               !b.Room().FindView(slain);
    }));
    EXPECT_EQ(b.Room().LocalActorNumber(), 2);
    EXPECT_EQ(b.listener.heard.back(), "joined");
    EXPECT_EQ(a.listener.heard.back(), "entered 2");
    EXPECT_EQ(a.Room().RoomPlayerCount(), 2);
    EXPECT_NE(b.Room().FindView(kept), nullptr);
    EXPECT_EQ(b.client->ReceivedRemoteCallCount(), 0u);  // calls sent in its absence are not replayed
    EXPECT_FALSE(b.engine.Log().Contains("already registered"));
    EXPECT_EQ(b.battleLoads, 0);
}

TEST_F(NatsRoomTest, RejoinFailsOnceThePlayersTimeToLiveIsOver) {
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    // The 300 is the seat's time to live in milliseconds and the pause below lasts half a second,
    // so the seat has lapsed with 200 ms to spare.
    MeetInRoom(a, b, NatsBattleRoom(3, 300));
    b.Room().Disconnect();
    Pump(0.5);
    // The attempt starts well and fails later, once the connection is up and the seat is looked
    // for. B ends up connected without a room, and its next attempt is refused on the spot.
    ASSERT_TRUE(b.Room().ReconnectAndRejoin());
    ASSERT_TRUE(Until([&] { return b.listener.heard.back().starts_with("join failed"); }));
    EXPECT_EQ(b.listener.heard.back(),
              "join failed: No seat of actor 2 to return to in room \"" + a.client->RoomName() + "\"");
    EXPECT_FALSE(b.Room().InRoom());
    EXPECT_TRUE(b.Room().IsConnected());
    EXPECT_FALSE(b.Room().ReconnectAndRejoin());  // no seat left to ask for
}

TEST_F(NatsRoomTest, ASilentMemberCountsAsDroppedOutAndIsBackWhenHeardAgain) {
    // Set before the devices are added, since a device is built from a config. The sizes depend on
    // each other: pings 100 ms apart keep a running peer well within the 400 ms, and the stall of
    // 700 ms goes past that by 300.
    config.presenceTimeoutMs = 400;
    config.pingIntervalMs = 100;
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    MeetInRoom(a, b);
    // B's program stalls: it neither ticks nor pings.
    const auto stallEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < stallEnd) a.engine.Step(kNatsFrame);
    EXPECT_TRUE(a.listener.Heard("left 2"));
    EXPECT_EQ(a.Room().RoomPlayerCount(), 1);
    // Unlike the loop above, which stepped only A, this wait ticks B too. B is heard again, and
    // that alone restores the count; no rejoin is asked for.
    ASSERT_TRUE(Until([&] { return a.Room().RoomPlayerCount() == 2; }));
    // Never gone from the room, so nothing to rebuild: "entered" only from its first arrival.
    EXPECT_EQ(std::ranges::count(a.listener.heard, std::string("entered 2")), 1);
    EXPECT_EQ(a.Errors(), 0u);
}

TEST_F(NatsRoomTest, AServerRestartDropsBothPeersAndBothRejoinTheirRoom) {
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    MeetInRoom(a, b);
    const std::string name = a.client->RoomName();
    // Objects from before the restart outlive it on both sides: each side's catch-up still lists its own.
    const int32_t ofA = a.Room().Instantiate(kNatsKnight, {}, Quaternion::identity())->ViewId();
    const int32_t ofB = b.Room().Instantiate(kNatsKnight, {}, Quaternion::identity())->ViewId();
    ASSERT_TRUE(Until([&] { return b.Room().FindView(ofA) && a.Room().FindView(ofB); }));
    server->Stop();
    ASSERT_TRUE(Until([&] {
        return a.listener.Heard("disconnected ServerDisconnect") &&
               b.listener.Heard("disconnected ServerDisconnect");
    }));
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    // What the game does on every disconnection: ask to come back, again after a failed attempt.
    for (NatsDevice* d : {&a, &b}) d->Room().ReconnectAndRejoin();
    ASSERT_TRUE(Until(
        [&] {
            for (NatsDevice* d : {&a, &b})
                if (!d->Room().InRoom()) d->Room().ReconnectAndRejoin();
            return a.Room().InRoom() && b.Room().InRoom() && a.Room().RoomPlayerCount() == 2 &&
                   b.Room().RoomPlayerCount() == 2;
        },
        10.0));
    EXPECT_EQ(b.client->RoomName(), name);
    EXPECT_EQ(b.Room().LocalActorNumber(), 2);
    RoomView* knight = a.Room().Instantiate(kNatsKnight, {}, Quaternion::identity());
    ASSERT_TRUE(Until([&] { return b.Room().FindView(knight->ViewId()) != nullptr; }));
    Pump(0.3);  // every catch-up has arrived
    EXPECT_NE(b.Room().FindView(ofA), nullptr);
    EXPECT_NE(a.Room().FindView(ofB), nullptr);
}

TEST_F(NatsRoomTest, TheMastersLevelLoadIsFollowedByTheRoomAndByALateJoiner) {
    NatsDevice& a = AddDevice();
    NatsDevice& b = AddDevice();
    MeetInRoom(a, b);
    EXPECT_FALSE(b.Room().LoadLevel("Game 1"));  // not the master
    ASSERT_TRUE(a.Room().LoadLevel("Game 1"));
    ASSERT_TRUE(Until([&] { return b.battleLoads == 1 && a.client->Idle(); }));
    EXPECT_EQ(b.engine.Scenes().GetActiveScene().name, "Game 1");
    b.Room().Disconnect();
    Pump(0.05);
    b.Room().ReconnectAndRejoin();
    ASSERT_TRUE(Until([&] { return b.Room().InRoom(); }));
    // A second load could still come after B is back in, so it is given time to show before the
    // count is read.
    Pump(0.1);
    EXPECT_EQ(b.battleLoads, 1);  // a returning player keeps its scene
}

TEST_F(NatsRoomTest, ALoginComesFromTheEnvironmentAndNeverReachesTheLog) {
    testing::NatsServerProcess guarded;
    std::string error;
    ASSERT_TRUE(guarded.Start(error, {"--user", "warden", "--pass", "s3cret-pass"})) << error;
    // Takes the place of the process environment, so the test needs no real variables set. A name
    // it does not know gives nullopt, as an unset variable would.
    auto env = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "VARNHOLD_NATS_USER") return "warden";
        if (std::string(name) == "VARNHOLD_NATS_PASSWORD") return "s3cret-pass";
        return std::nullopt;
    };
    auto withLogin = NatsRoomConfig::Load(guarded.Url(), env, error);
    ASSERT_TRUE(withLogin) << error;
    auto without = NatsRoomConfig::Load(
        guarded.Url(), [](const char*) { return std::nullopt; }, error);
    ASSERT_TRUE(without);
    // Loading without variables yields a config to which the wrong login is added by hand. It
    // leads to a refused connection, whose error text must not show the credentials either.
    without->credentials.password = "wrong-pass";
    without->credentials.user = "warden";
    for (NatsRoomConfig* c : {&*withLogin, &*without}) {
        c->roomsBucket = config.roomsBucket;
        c->lobbyBucket = config.lobbyBucket;
    }
    // These two are the first entries in devices, which is what the indexes 0 and 1 below rely on.
    // Being in the fixture's list also gets them ticked during the wait.
    devices.push_back(std::make_unique<NatsDevice>(*withLogin));
    devices.push_back(std::make_unique<NatsDevice>(*without));
    NatsDevice& good = *devices[0];
    NatsDevice& bad = *devices[1];
    good.Room().ConnectUsingSettings({});
    bad.Room().ConnectUsingSettings({});
    ASSERT_TRUE(
        Until([&] { return good.Room().IsConnected() && bad.listener.Heard("disconnected ConnectFailed"); }));
    for (NatsDevice* d : {&good, &bad})
        for (const LogLine& line : d->engine.Log().Lines()) {
            // Searches for a fragment of the good password, so a shortened copy is caught too.
            // Both logs are checked for both passwords, after a connection that worked and after
            // one that was refused.
            EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("wrong-pass"), std::string::npos) << line.text;
        }
    EXPECT_EQ(withLogin->Describe(), guarded.Url() + " with a user and password");
}

}  // namespace
}  // namespace varnhold::platform
