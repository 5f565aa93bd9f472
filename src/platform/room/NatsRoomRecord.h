#pragma once
// A room as the network service stores it in the key-value store: options, seats and the synchronised
// level, written as JSON and read back with every field checked (the store is shared, so outside input).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/room/RoomOptions.h"

namespace varnhold::platform {

struct NatsSeat {
    int32_t actor = 0;
    std::string token;  // the client session that holds it; only that session may rejoin
    bool active = true;
    int64_t inactiveSinceMs = 0;  // wall clock, milliseconds since the epoch
};

struct NatsRoomRecord {
    std::string name;
    std::string gameVersion;
    RoomOptions options;  // isVisible and isOpen follow later changes
    int64_t createdMs = 0;
    int32_t nextActor = 1;
    std::string level;
    std::vector<NatsSeat> seats;

    bool Full() const;
    // Whether a random join with these wishes may take a seat here.
    bool Fits(const RoomProperties& expected, int32_t maxPlayers, const std::string& version) const;
    // Listed for random joins: open, visible and with a free seat.
    bool Listed() const { return options.isOpen && options.isVisible && !Full(); }
    NatsSeat* FindSeat(int32_t actor);
    std::vector<int32_t> ActiveActors() const;
    bool Expired(const NatsSeat& seat, int64_t nowMs) const;
    // Seats of players who dropped out longer ago than the time to live are given up.
    void DropExpiredSeats(int64_t nowMs);
    int32_t AddSeat(const std::string& token);

    std::string ToJson() const;
    static std::optional<NatsRoomRecord> FromJson(std::string_view text, std::string& error);
    // What the matchmaking listing keeps: enough to pick a room before reading its entry.
    std::string ListingJson() const;
    static std::optional<NatsRoomRecord> FromListingJson(std::string_view text, std::string& error);
    // The listing's keys: one for random joins that expect nothing, one per lobby property, so the store
    // itself picks the rooms whose first expected property fits.
    std::vector<std::string> ListingKeys() const;
    // The keys a random join with these wishes reads (a wildcard pattern).
    static std::string ListingPattern(const std::string& version, const RoomProperties& expected);
};

// Room names go into store keys and subjects: letters, digits, '-' and '_' stay, anything else becomes
// "=XX". Empty for an empty or overlong name.
std::string NatsRoomToken(const std::string& roomName);

}  // namespace varnhold::platform
