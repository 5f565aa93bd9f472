#pragma once
// One room of the loopback server: its options, seats by actor number and the networked objects it knows.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/room/LoopbackProtocol.h"
#include "platform/room/RoomOptions.h"

namespace varnhold::platform {

class LoopbackRoom {
public:
    struct Seat {
        LoopbackPeerId peer = 0;
        bool active = true;
        double inactiveSince = 0.0;  // server time
        // Instantiations this player has been told about, so a rejoin brings only what it missed.
        std::set<int32_t> known;
    };

    // What a networked instantiation left in the room, so late and returning players can build it.
    struct NetObject {
        std::string path;
        Vector3 position{};
        Quaternion rotation{};
        std::vector<int32_t> ids;  // root first; ids.front() is the instantiation id
        int32_t owner = 0;
    };

    LoopbackRoom(std::string name, RoomOptions options, std::string gameVersion, uint64_t serial);

    const std::string& Name() const { return name; }
    const RoomOptions& Options() const { return options; }
    const std::string& GameVersion() const { return gameVersion; }
    uint64_t Serial() const { return serial; }

    bool visible = true;
    bool open = true;
    std::string level;  // the master's last synchronised scene, for players who join later

    // A random join fits an open, visible room of the same game version with a free seat, the
    // expected size (when given) and every expected property listed for the lobby.
    bool Fits(const RoomProperties& expected, int32_t maxPlayers, const std::string& version) const;
    bool Full() const;

    // Seats a new player under the next actor number (the creator is 1).
    int32_t AddPlayer(LoopbackPeerId peer);
    Seat* FindSeat(int32_t actor);
    const std::map<int32_t, Seat>& Seats() const { return seats; }
    void RemoveSeat(int32_t actor) { seats.erase(actor); }
    bool Empty() const { return seats.empty(); }
    std::vector<int32_t> ActiveActors() const;
    std::vector<int32_t> ExpiredSeats(double now) const;
    // The active player with the lowest actor number; 0 when nobody is active.
    int32_t MasterActor() const;

    bool AddObject(NetObject object);
    // By any of the object's view ids.
    NetObject* FindObject(int32_t viewId);
    const std::map<int32_t, NetObject>& Objects() const { return objects; }
    void RemoveObject(int32_t instantiationId) { objects.erase(instantiationId); }
    std::vector<int32_t> ObjectsOwnedBy(int32_t actor) const;

private:
    std::string name;
    RoomOptions options;
    std::string gameVersion;
    uint64_t serial;
    int32_t nextActor = 1;
    std::map<int32_t, Seat> seats;
    std::map<int32_t, NetObject> objects;  // by instantiation id
};

}  // namespace varnhold::platform
