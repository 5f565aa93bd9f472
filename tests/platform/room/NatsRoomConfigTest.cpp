#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/room/NatsRoomConfig.h"
#include "platform/room/NatsRoomRecord.h"

namespace varnhold::platform {
namespace {

struct FakeEnvironment {
    std::map<std::string, std::string> values;
    NatsRoomConfig::Environment Reader() const {
        return [this](const char* name) -> std::optional<std::string> {
            auto it = values.find(name);
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
    }
};

TEST(NatsRoomConfig, TheAddressMustBeANatsAddressWithoutALogin) {
    struct Case {
        const char* url;
        const char* refusal;  // empty: accepted
    };
    const Case cases[] = {
        {"nats://127.0.0.1:4222", ""},
        {"tls://games.example:4443", ""},
        {"nats://player:hunter2@games.example:4222", "must not carry a login"},
        {"http://games.example", "nats://HOST:PORT"},
        {"nats://", "nats://HOST:PORT"},
        {"", "nats://HOST:PORT"},
    };
    const FakeEnvironment env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        const auto config = NatsRoomConfig::Load(c.url, env.Reader(), error);
        EXPECT_EQ(config.has_value(), std::string(c.refusal).empty());
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        EXPECT_EQ(error.find("hunter2"), std::string::npos);
    }
}

TEST(NatsRoomConfig, TheLoginComesFromTheEnvironmentElseFromTheConfigFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("varnhold-nats-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "nats.json";
    std::ofstream(file) << R"({"token": "from-file"})";
    FakeEnvironment env;
    env.values["VARNHOLD_NATS_CONFIG"] = file.string();
    std::string error;

    auto fromFile = NatsRoomConfig::Load("nats://h:1", env.Reader(), error);
    ASSERT_TRUE(fromFile) << error;
    EXPECT_EQ(fromFile->credentials.token, "from-file");
    EXPECT_EQ(fromFile->Describe(), "nats://h:1 with a token");

    env.values["VARNHOLD_NATS_USER"] = "warden";
    env.values["VARNHOLD_NATS_PASSWORD"] = "pw";
    auto fromEnv = NatsRoomConfig::Load("nats://h:1", env.Reader(), error);
    ASSERT_TRUE(fromEnv);
    EXPECT_EQ(fromEnv->credentials.user, "warden");
    EXPECT_TRUE(fromEnv->credentials.token.empty());
    EXPECT_EQ(fromEnv->Describe(), "nats://h:1 with a user and password");

    // A damaged file stops the connection and names itself; the secret in it is not repeated.
    env.values.erase("VARNHOLD_NATS_USER");
    for (const char* text : {R"({"token": 7})", "{not json", R"(["token"])"}) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        EXPECT_FALSE(NatsRoomConfig::Load("nats://h:1", env.Reader(), error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

NatsRoomRecord SampleRoom() {
    NatsRoomRecord room;
    room.name = "Room 1";
    room.gameVersion = "1";
    room.options.maxPlayers = 2;
    room.options.customRoomProperties = {
        {"Lvl", int32_t{3}}, {"Seen", Vector3{1, 2, 3}}, {"Ids", std::vector<int32_t>{4, 5}}};
    room.options.customRoomPropertiesForLobby = {"Lvl"};
    room.options.playerTtlMs = 30000;
    room.createdMs = 1700000000000;
    room.AddSeat("aa");
    room.AddSeat("bb");
    room.seats[1].active = false;
    room.seats[1].inactiveSinceMs = 1700000001000;
    room.level = "Game 1";
    return room;
}

TEST(NatsRoomRecord, AnEntryReadsBackAsWrittenAndADamagedOneIsRefusedNamingTheField) {
    const NatsRoomRecord room = SampleRoom();
    std::string error;
    const auto back = NatsRoomRecord::FromJson(room.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), room.ToJson());
    EXPECT_EQ(back->ActiveActors(), std::vector<int32_t>{1});
    EXPECT_TRUE(back->Full());

    struct Case {
        const char* name;
        std::string text;
        const char* named;
    };
    std::string json = room.ToJson();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = json;
        out.replace(out.find(from), from.size(), to);
        return out;
    };
    const Case cases[] = {
        {"not JSON", "{\"name\":", "not a JSON object"},
        {"seats not a list", replaced("\"seats\":[", "\"seats\":7,\"old\":["), "seats"},
        {"actor as text", replaced("\"actor\":1", "\"actor\":\"1\""), "actor"},
        {"actor out of range", replaced("\"actor\":1", "\"actor\":99999999999"), "actor"},
        {"unknown property type", replaced("\"t\":0", "\"t\":9"), "field \"all\" is damaged"},
        {"ttl missing", replaced("\"ttl\":30000,", ""), "ttl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(NatsRoomRecord::FromJson(c.text, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST(NatsRoomRecord, SeatsOfPlayersGoneLongerThanTheTimeToLiveAreGivenUp) {
    NatsRoomRecord room = SampleRoom();
    room.DropExpiredSeats(1700000001000 + 30000);  // exactly the time to live: still kept
    EXPECT_EQ(room.seats.size(), 2u);
    room.DropExpiredSeats(1700000001000 + 30001);
    ASSERT_EQ(room.seats.size(), 1u);
    EXPECT_EQ(room.AddSeat("cc"), 3);  // actor numbers are never handed out twice
}

TEST(NatsRoomRecord, RoomNamesBecomeStoreKeysAndSubjectTokensSafely) {
    EXPECT_EQ(NatsRoomToken("Room 1"), "Room=201");
    EXPECT_EQ(NatsRoomToken("a.b*>c"), "a=2Eb=2A=3Ec");
    EXPECT_EQ(NatsRoomToken("duel_2-x"), "duel_2-x");
    EXPECT_EQ(NatsRoomToken(""), "");
    EXPECT_EQ(NatsRoomToken(std::string(101, 'r')), "");
}

}  // namespace
}  // namespace varnhold::platform
