/*
 * Lets a test drive a room client through an engine and then check what came of it. Install goes
 * first: it gives the engine its client, and the listener, version and scene setting are then
 * passed on through engine.Room(). After that, callbacks add lines to heard, loading the battle
 * scene raises battleLoads, and Errors counts the error lines in the engine's log.
 */
#pragma once
// What room tests build devices from: a listener that keeps the callbacks it hears as short lines, and an
// engine with a room client, a networked unit template and a battle scene.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/room/IRoomCallbacks.h"
#include "platform/room/NetworkView.h"

namespace varnhold::platform {

struct RoomListener : IRoomCallbacks {
    void OnConnectedToMaster() override { heard.push_back("master"); }
    void OnCreatedRoom() override { heard.push_back("created"); }
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnLeftRoom() override { heard.push_back("left room"); }
    // The error code is dropped here; of the failure callbacks, only OnCreateRoomFailed keeps it,
    // in lastCode.
    void OnJoinRoomFailed(RoomErrorCode, const std::string& message) override {
        heard.push_back("join failed: " + message);
    }
    void OnCreateRoomFailed(RoomErrorCode code, const std::string& message) override {
        heard.push_back("create failed: " + message);
        lastCode = code;
    }
    void OnJoinRandomFailed(RoomErrorCode, const std::string& message) override {
        heard.push_back("random failed: " + message);
    }
    void OnDisconnected(DisconnectCause cause) override {
        heard.push_back("disconnected " + std::string(DisconnectCauseName(cause)));
    }
    void OnPlayerEnteredRoom(const RoomPlayer& player) override {
        heard.push_back("entered " + std::to_string(player.actorNumber));
    }
    void OnPlayerLeftRoom(const RoomPlayer& player) override {
        heard.push_back("left " + std::to_string(player.actorNumber));
    }
    // Matches a whole line, not part of one: after "left 2", asking for "left" finds nothing.
    bool Heard(const std::string& line) const { return std::ranges::find(heard, line) != heard.end(); }
    // Lines stay in the order of arrival and are never cleared here, so a test can also check
    // which event came first.
    std::vector<std::string> heard;
    RoomErrorCode lastCode{};
};

struct RoomTestDevice {
    static constexpr const char* kKnight = "Mob/MobPref/Knight";

    // The engine gets the address of listener, and the scene callback captures this, so the device
    // must stay at the same place in memory once this has run.
    void Install(std::unique_ptr<RoomClient> client, std::string version = "1") {
        engine.SetRoomClient(std::move(client));
        engine.Room().AddCallbackTarget(&listener);
        engine.Room().SetGameVersion(std::move(version));
        engine.Room().SetAutomaticallySyncScene(true);
        engine.Resources().Register(kKnight,
                                    {"Knight", [](GameObject& o) { o.AddComponent<NetworkView>(); }});
        engine.Scenes().Register(1, "Game 1", [this](Engine& e) {
            ++battleLoads;
            e.CreateGameObject("Battle");
        });
    }
    RoomClient& Room() { return engine.Room(); }
    size_t Errors() {
        return static_cast<size_t>(std::ranges::count_if(
            engine.Log().Lines(), [](const LogLine& line) { return line.level == LogLevel::Error; }));
    }

    Engine engine;
    RoomListener listener;
    int battleLoads = 0;
};

}  // namespace varnhold::platform
