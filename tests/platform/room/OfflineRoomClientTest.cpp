/*
 * Tests OfflineRoomClient on its own, with a fake engine behind its hooks and a listener that logs
 * callbacks as text. Object requests travel from the client through a hook into FakeEngine, whose
 * returned views the client then numbers and registers. Connection and room requests travel the
 * other way: the call returns at once, and its outcome reaches the listener on a later Tick. Tests
 * therefore check the return value first, then tick, then read what was heard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/log/LogSink.h"
#include "platform/room/OfflineRoomClient.h"

namespace varnhold::platform {
namespace {

// Stands in for the engine: builds objects with the number of views each template declares.
struct FakeEngine {
    struct Object {
        std::string path;
        // Each view is held by pointer, so its address stays fixed while the client's registry
        // refers to it.
        std::vector<std::unique_ptr<RoomView>> views;
        // Destruction only sets this flag; the object and its views stay in memory for tests to
        // inspect afterwards.
        bool destroyed = false;
    };

    // The hooks capture this, so the FakeEngine must stay at the same address and outlive every
    // call the client makes through them.
    RoomHooks Hooks() {
        return {[this](const InstantiateRequest& r) { return Create(r); },
                [this](RoomView& root) {
                    destroyedRoots.push_back(root.ViewId());
                    // The handle is an index into objects, and at() throws on one that was never
                    // given out.
                    objects.at(root.ObjectHandle())->destroyed = true;
                },
                [this](const std::string& scene) { loadedScenes.push_back(scene); }};
    }

    std::vector<RoomView*> Create(const InstantiateRequest& request) {
        // Recorded before the template lookup, so requests for unknown paths are counted too.
        requests.push_back(request);
        auto it = templates.find(request.path);
        // An empty list is how the hook reports failure; Instantiate then returns null.
        if (it == templates.end()) return {};
        auto object = std::make_unique<Object>();
        object->path = request.path;
        std::vector<RoomView*> views;
        for (int i = 0; i < it->second; ++i) {
            object->views.push_back(std::make_unique<RoomView>());
            // The object is not yet in the list, so the current size is the index it is about to
            // get. Both views of a first Rider carry handle 0, and since nothing is erased, the
            // index stays valid.
            object->views.back()->SetObjectHandle(objects.size());
            views.push_back(object->views.back().get());
        }
        objects.push_back(std::move(object));
        return views;
    }

    // Maps a template path to its number of views. Rider has two, which lets tests tell a root
    // view from a child view.
    std::map<std::string, int> templates = {
        {"Mob/MobPref/Knight", 1}, {"DisconnectTrigger", 1}, {"Mob/MobPref/Rider", 2}};
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<InstantiateRequest> requests;
    std::vector<int32_t> destroyedRoots;
    std::vector<std::string> loadedScenes;
};

// Records the callbacks it hears, in order.
struct Listener : IRoomCallbacks {
    void OnConnectedToMaster() override { heard.push_back("master"); }
    void OnJoinedLobby() override { heard.push_back("lobby"); }
    void OnJoinRandomFailed(RoomErrorCode code, const std::string& message) override {
        heard.push_back("random failed: " + message);
        lastCode = code;
    }
    void OnCreateRoomFailed(RoomErrorCode code, const std::string&) override {
        heard.push_back("create failed");
        lastCode = code;
    }
    void OnDisconnected(DisconnectCause cause) override {
        heard.push_back(std::string("disconnected ") + std::string(DisconnectCauseName(cause)));
    }
    std::vector<std::string> heard;
    RoomErrorCode lastCode{};
};

// Members are destroyed in reverse order of declaration, so the client goes first, while the log,
// engine and listener it refers to still exist. Keep client last.
class OfflineRoomClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.SetHooks(engine.Hooks());
        client.AddCallbackTarget(&listener);
        // Without recording, the client keeps just a total; the counts by method name and the last
        // call need this switch.
        client.RecordSentCalls();
    }
    LogSink log;
    FakeEngine engine;
    Listener listener;
    OfflineRoomClient client{&log};
};

TEST_F(OfflineRoomClientTest, IsTheFirstActorAndMasterOutsideAnyRoom) {
    EXPECT_EQ(client.LocalActorNumber(), 1);
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_FALSE(client.InRoom());
    EXPECT_EQ(client.RoomPlayerCount(), 0);
    EXPECT_FALSE(client.LeaveRoom());
    EXPECT_FALSE(client.ReconnectAndRejoin());
    EXPECT_FALSE(client.SetRoomVisible(false));
}

TEST_F(OfflineRoomClientTest, AllocatedViewIdsStartAt1001AndAreUnique) {
    RoomView castle;
    castle.SetViewId(client.AllocateViewId());
    ASSERT_TRUE(client.RegisterView(&castle));
    EXPECT_EQ(castle.ViewId(), 1001);
    EXPECT_TRUE(castle.IsMine());
    EXPECT_EQ(client.FindView(1001), &castle);

    std::vector<int32_t> ids = {castle.ViewId()};
    // Mixes ids assigned by Instantiate with ids taken directly, as both must draw from one
    // sequence. With the castle's that makes 1 + 20 * 2 = 41 ids, and a duplicate would make the
    // set smaller than the vector.
    for (int i = 0; i < 20; ++i) {
        RoomView* unit = client.Instantiate("Mob/MobPref/Knight", {}, {});
        ASSERT_NE(unit, nullptr);
        ids.push_back(unit->ViewId());
        ids.push_back(client.AllocateViewId());
    }
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
    for (int32_t id : ids) EXPECT_TRUE(id > 1000 && id < 2000) << id;
}

TEST_F(OfflineRoomClientTest, InstantiateCallsTheHookAndRegistersEveryViewOfTheObject) {
    RoomView* root = client.Instantiate("Mob/MobPref/Rider", Vector3{1, -4, 0}, Quaternion::identity());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(engine.requests.size(), 1u);
    EXPECT_EQ(engine.requests[0].path, "Mob/MobPref/Rider");
    EXPECT_FLOAT_EQ(engine.requests[0].position.y, -4.0f);
    EXPECT_EQ(engine.requests[0].ownerActor, 1);

    const auto& views = engine.objects[0]->views;
    // The root is the first view in the list the hook returned.
    EXPECT_EQ(root, views[0].get());
    EXPECT_EQ(client.FindView(views[0]->ViewId()), views[0].get());
    EXPECT_EQ(client.FindView(views[1]->ViewId()), views[1].get());
    EXPECT_NE(views[0]->ViewId(), views[1]->ViewId());
    EXPECT_TRUE(views[1]->IsMine());
}

TEST_F(OfflineRoomClientTest, DestroyRemovesTheWholeObjectOnceAndUnregistersItsViews) {
    RoomView* root = client.Instantiate("Mob/MobPref/Rider", {}, {});
    ASSERT_NE(root, nullptr);
    const int32_t rootId = root->ViewId();
    const int32_t childId = engine.objects[0]->views[1]->ViewId();

    EXPECT_TRUE(client.Destroy(childId));  // through any of its views
    // The child's id was passed in, yet the hook received the root: the client resolves a view to
    // its object before removing it.
    EXPECT_EQ(engine.destroyedRoots, std::vector<int32_t>{rootId});
    EXPECT_EQ(client.FindView(rootId), nullptr);
    EXPECT_EQ(client.FindView(childId), nullptr);

    EXPECT_FALSE(client.Destroy(rootId));  // already gone: refused with a line, no second removal
    EXPECT_EQ(engine.destroyedRoots.size(), 1u);
    EXPECT_TRUE(log.Contains("unknown view"));
}

TEST_F(OfflineRoomClientTest, DestroyOfAnUnregisteredTemplateCopyOnlyRemovesIt) {
    // A bot unit: a local copy whose view keeps the template's id, which a registered castle also has.
    RoomView castle(1001);
    client.RegisterView(&castle);
    // Calling the fake directly bypasses the client, so this view is never registered.
    engine.Create({"Mob/MobPref/Knight", {}, {}, 0});
    RoomView& botUnit = *engine.objects[0]->views[0];
    botUnit.SetViewId(1001);

    // Passes the view itself, because the id 1001 would name the castle instead.
    EXPECT_TRUE(client.Destroy(botUnit));
    EXPECT_TRUE(engine.objects[0]->destroyed);
    EXPECT_EQ(client.FindView(1001), &castle);
}

TEST_F(OfflineRoomClientTest, FailedInstantiationLeavesNothingBehind) {
    EXPECT_EQ(client.Instantiate("Mob/MobPref/Nobody", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains("Mob/MobPref/Nobody"));
    EXPECT_EQ(client.Views().Count(), 0u);

    OfflineRoomClient bare(&log);  // no engine hooks installed
    EXPECT_EQ(bare.Instantiate("DisconnectTrigger", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains("no instantiate hook"));
}

TEST(OfflineRoomClient, UnlessAskedToRecordItOnlyCountsTheCalls) {
    LogSink log;
    OfflineRoomClient quiet{&log};
    const std::vector<RemoteArg> args{int32_t{2001}};
    EXPECT_TRUE(quiet.SendBorrowedRemoteCall(1001, "RPCFindTarget", args));
    EXPECT_TRUE(quiet.SendRemoteCall(1001, "RPCAttack", {}));
    EXPECT_EQ(quiet.SentRemoteCallCount(), 2u);
    // The total above is 2, but without recording no method names are kept, so asking by name
    // finds none.
    EXPECT_EQ(quiet.SentRemoteCallCount("RPCAttack"), 0u);
    EXPECT_FALSE(quiet.LastSentRemoteCall());
}

TEST_F(OfflineRoomClientTest, RemoteCallsGoNowhereButAreCounted) {
    RoomView* view = client.Instantiate("Mob/MobPref/Knight", {}, {});
    ASSERT_NE(view, nullptr);
    int received = 0;
    view->Methods().Register("RPCAttack", [&] { ++received; });

    EXPECT_TRUE(client.SendRemoteCall(view->ViewId(), "RPCAttack", {}));
    EXPECT_TRUE(client.SendRemoteCall(view->ViewId(), "RPCFindTarget", {int32_t{2001}}));
    // Flushing and ticking give a queued call its chance to arrive, so the zero below means no
    // delivery rather than a late one.
    client.Flush();
    client.Tick(0.1f);

    EXPECT_EQ(received, 0);
    EXPECT_EQ(client.SentRemoteCallCount(), 2u);
    EXPECT_EQ(client.SentRemoteCallCount("RPCAttack"), 1u);
    ASSERT_TRUE(client.LastSentRemoteCall());
    EXPECT_EQ(client.LastSentRemoteCall()->method, "RPCFindTarget");
    EXPECT_EQ(client.LastSentRemoteCall()->senderActor, 1);
    EXPECT_EQ(client.FlushCount(), 1u);
}

TEST_F(OfflineRoomClientTest, ConnectReportsTheMasterServerOnTheNextTickOnly) {
    client.SetGameVersion("1");
    client.SetResendLimit(10);
    client.SetAutomaticallySyncScene(true);
    EXPECT_TRUE(client.ConnectUsingSettings({}));
    EXPECT_FALSE(client.ConnectUsingSettings({}));  // one connection at a time
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(client.IsConnected());

    client.Tick(0.016f);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"master"});
    EXPECT_TRUE(client.IsConnected());
    // A second tick shows that the callback is delivered once, not on every tick while connected.
    client.Tick(0.016f);
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(client.GameVersion(), "1");
    EXPECT_EQ(client.ResendLimit(), 10);
}

TEST_F(OfflineRoomClientTest, DisconnectBeforeTheTickCancelsTheConnection) {
    client.ConnectUsingSettings({});
    client.Disconnect();
    client.Tick(0.016f);
    // No "master" entry appears: the pending connection was dropped, and the disconnect is the
    // sole event reported.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"disconnected ClientDisconnect"});
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(OfflineRoomClientTest, RoomRequestsFailThroughTheirCallbacks) {
    // A refused request returns false and triggers no callback. Once connected, the same request
    // returns true and its failure arrives through the callback.
    EXPECT_FALSE(client.JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));  // not connected yet
    client.Tick(0.016f);
    EXPECT_TRUE(listener.heard.empty());

    client.ConnectUsingSettings({});
    client.Tick(0.016f);
    EXPECT_TRUE(client.JoinLobby());
    EXPECT_TRUE(client.JoinRandomRoom({{"Lvl", int32_t{3}}}, 2));
    client.Tick(0.016f);
    // Both requests were made before a single tick, which answers them in the order they were
    // made.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"master", "lobby", "random failed: No match found"}));
    EXPECT_EQ(listener.lastCode, RoomErrorCode::NoMatchFound);

    RoomOptions options;
    options.maxPlayers = 2;
    options.customRoomProperties = {{"Lvl", int32_t{3}}};
    options.customRoomPropertiesForLobby = {"Lvl"};
    EXPECT_TRUE(client.CreateRoom("", options));
    client.Tick(0.016f);
    EXPECT_EQ(listener.heard.back(), "create failed");
    EXPECT_EQ(listener.lastCode, RoomErrorCode::NotAvailable);
    EXPECT_FALSE(client.InRoom());
}

// The remover is registered ahead of its victim, so it runs first and takes the victim out while
// the same event is still being delivered. If removal waited until the round was over, second
// would have heard "master".
TEST_F(OfflineRoomClientTest, ListenerRemovedDuringACallbackHearsNothingMore) {
    Listener second;
    struct Remover : IRoomCallbacks {
        void OnConnectedToMaster() override { client->RemoveCallbackTarget(victim); }
        RoomClient* client;
        IRoomCallbacks* victim;
    } remover;
    // The remover's pointers start uninitialised, so they must be set before a tick can invoke its
    // callback.
    remover.client = &client;
    remover.victim = &second;
    client.RemoveCallbackTarget(&listener);
    client.AddCallbackTarget(&remover);
    client.AddCallbackTarget(&second);
    client.ConnectUsingSettings({});
    client.Tick(0.016f);
    EXPECT_TRUE(second.heard.empty());
}

TEST_F(OfflineRoomClientTest, LoadLevelUsesTheEngineHook) {
    EXPECT_TRUE(client.LoadLevel("Game 1"));
    EXPECT_EQ(engine.loadedScenes, std::vector<std::string>{"Game 1"});
}

}  // namespace
}  // namespace varnhold::platform
