/*
 * Checks the loopback wire format by itself, with neither engine nor server. Room options are
 * packed into an argument list, encoded, decoded and unpacked again, so a field lost at one of the
 * four stages shows up as a difference. The same list is then damaged in three ways, and a message
 * is given one byte too many, to show that a wrong count or length is refused and not skipped.
 */
#include <gtest/gtest.h>

#include "platform/room/LoopbackProtocol.h"

namespace varnhold::platform {
namespace {

using P = LoopbackProtocol;

TEST(LoopbackProtocol, RoomOptionsSurviveTheWireAndForgedCountsAreRefused) {
    RoomOptions options;
    options.maxPlayers = 2;
    options.isVisible = false;
    options.cleanupCacheOnLeave = false;
    options.playerTtlMs = 30000;
    options.customRoomProperties = {{"Lvl", int32_t{4}}, {"Mode", std::string("duel")}};
    options.customRoomPropertiesForLobby = {"Lvl"};

    std::string error;
    const std::vector<uint8_t> bytes =
        P::Encode(P::Message(P::kCreate, P::PackOptions("arena", options)), error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::optional<RemoteCall> call = P::Decode(bytes, error);
    ASSERT_TRUE(call) << error;
    std::string name;
    RoomOptions back;
    ASSERT_TRUE(P::UnpackOptions(call->args, name, back));
    EXPECT_EQ(name, "arena");
    EXPECT_EQ(back.maxPlayers, 2);
    EXPECT_FALSE(back.isVisible);
    EXPECT_TRUE(back.isOpen);
    EXPECT_FALSE(back.cleanupCacheOnLeave);
    EXPECT_EQ(back.playerTtlMs, 30000);
    EXPECT_EQ(back.customRoomProperties, options.customRoomProperties);
    EXPECT_EQ(back.customRoomPropertiesForLobby, options.customRoomPropertiesForLobby);

    std::vector<RemoteArg> forged = P::PackOptions("arena", options);
    // Slot 6 carries the number of custom properties, so the index depends on the order in which
    // PackOptions writes its fields and must move with it.
    forged[6] = int32_t{1000};  // more properties than there are arguments
    EXPECT_FALSE(P::UnpackOptions(forged, name, back));
    forged = P::PackOptions("arena", options);
    forged.pop_back();  // a lobby key missing
    EXPECT_FALSE(P::UnpackOptions(forged, name, back));
    forged = P::PackOptions("arena", options);
    forged.emplace_back(true);  // a stray argument
    EXPECT_FALSE(P::UnpackOptions(forged, name, back));
}

TEST(LoopbackProtocol, DecodeRefusesBytesAfterTheMessage) {
    std::string error;
    std::vector<uint8_t> bytes = P::Encode(P::Message(P::kLeave), error);
    bytes.push_back(0);
    EXPECT_FALSE(P::Decode(bytes, error));
    EXPECT_EQ(error, "1 bytes after the message");
}

}  // namespace
}  // namespace varnhold::platform
