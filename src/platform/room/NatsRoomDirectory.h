#pragma once
// The rooms in the server's key-value store: creating, finding, taking and giving up seats. Every change
// is a compare-and-set on the entry's revision, so clients racing for one seat never both get it. Runs on
// the room client's worker thread; what went wrong in the store is collected for the main thread's log.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/room/NatsLink.h"
#include "platform/room/NatsRoomRecord.h"
#include "platform/room/RoomErrorCode.h"

namespace varnhold::platform {

struct NatsJoinResult {
    bool ok = false;
    RoomErrorCode code{};
    std::string message;  // for the failure callback
    NatsRoomRecord room;
    int32_t actor = 0;
    bool created = false;
};

class NatsRoomDirectory {
public:
    static constexpr const char* kNoMatchFound = "No match found";

    NatsRoomDirectory(NatsLink& link, int64_t nowMs) : link(link), nowMs(nowMs) {}

    NatsJoinResult Create(std::string name, const RoomOptions& options, const std::string& version,
                          const std::string& token);
    NatsJoinResult JoinRandom(const RoomProperties& expected, int32_t maxPlayers, const std::string& version,
                              const std::string& token);
    // Takes back the seat this session held, within the room's player time to live.
    NatsJoinResult Rejoin(const std::string& name, int32_t actor, const std::string& token);
    // Gives the seat up for good; the last one out removes the room.
    void Leave(const std::string& name, int32_t actor);
    // A player dropped out (or came back): its seat waits for it within the time to live.
    void SetSeatActive(const std::string& name, int32_t actor, bool active);
    void SetVisible(const std::string& name, bool visible);
    void SetOpen(const std::string& name, bool open);
    void SetLevel(const std::string& name, const std::string& level);
    // Keeps a waiting room's listing alive.
    void RefreshListing(const std::string& name);

    const std::vector<std::string>& Problems() const { return problems; }

    // Fresh room names and session tokens: not the game's seeded random source, which must not move.
    static std::string RandomHex(size_t bytes);

private:
    enum class Edit { Written, Declined, Missing, Failed };
    // Reads the entry, lets `change` edit it (false: leave it be) and writes it back at the revision read;
    // a write lost to another client starts over. `after` receives the entry as written.
    Edit Modify(const std::string& name, const std::function<bool(NatsRoomRecord&)>& change,
                NatsRoomRecord* after = nullptr);
    bool Read(const std::string& key, NatsRoomRecord& room, uint64_t& revision, Edit& outcome);
    bool Claim(const std::string& name, const RoomProperties& expected, int32_t maxPlayers,
               const std::string& version, const std::string& token, NatsJoinResult& result);
    std::vector<NatsRoomRecord> Candidates(const RoomProperties& expected, int32_t maxPlayers,
                                           const std::string& version);
    void UpdateListing(const NatsRoomRecord& room);
    void Problem(std::string text) { problems.push_back(std::move(text)); }

    NatsLink& link;
    int64_t nowMs;
    std::vector<std::string> problems;
};

}  // namespace varnhold::platform
