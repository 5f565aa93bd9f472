/*
 * Keeps one room's state: the seats by actor number and the objects that late or returning players
 * have to build. Both lie in ordered maps, so loops run by ascending number, which MasterActor
 * relies on. Expired seats and a player's objects are only reported here; removing them is up to
 * the caller.
 */
#include "platform/room/LoopbackRoom.h"

#include <algorithm>

namespace varnhold::platform {

// Members are initialised in declaration order, so visible and open are read before options is
// moved from.
LoopbackRoom::LoopbackRoom(std::string name, RoomOptions options, std::string gameVersion, uint64_t serial)
    : visible(options.isVisible),
      open(options.isOpen),
      name(std::move(name)),
      options(std::move(options)),
      gameVersion(std::move(gameVersion)),
      serial(serial) {}

bool LoopbackRoom::Full() const {
    // A limit of 0 or less means no limit. Inactive seats count too, so a player who may return
    // keeps the place.
    return options.maxPlayers > 0 && seats.size() >= static_cast<size_t>(options.maxPlayers);
}

bool LoopbackRoom::Fits(const RoomProperties& expected, int32_t maxPlayers,
                        const std::string& version) const {
    return open && visible && !Full() && version == gameVersion && options.Matches(expected, maxPlayers);
}

int32_t LoopbackRoom::AddPlayer(LoopbackPeerId peer) {
    // Numbers are not reused after a seat is removed, so an old number cannot come to mean a new
    // player.
    const int32_t actor = nextActor++;
    seats[actor] = Seat{peer, true, 0.0, {}};
    return actor;
}

LoopbackRoom::Seat* LoopbackRoom::FindSeat(int32_t actor) {
    auto it = seats.find(actor);
    return it == seats.end() ? nullptr : &it->second;
}

std::vector<int32_t> LoopbackRoom::ActiveActors() const {
    std::vector<int32_t> actors;
    for (const auto& [actor, seat] : seats)
        if (seat.active) actors.push_back(actor);
    return actors;
}

std::vector<int32_t> LoopbackRoom::ExpiredSeats(double now) const {
    // With 5000 ms, a seat inactive since 10.0 is still kept at 15.0 and expires after it.
    const double ttl = options.playerTtlMs / 1000.0;
    std::vector<int32_t> expired;
    for (const auto& [actor, seat] : seats)
        if (!seat.active && now - seat.inactiveSince > ttl) expired.push_back(actor);
    return expired;
}

int32_t LoopbackRoom::MasterActor() const {
    for (const auto& [actor, seat] : seats)
        if (seat.active) return actor;
    return 0;
}

bool LoopbackRoom::AddObject(NetObject object) {
    if (object.ids.empty()) return false;
    for (int32_t id : object.ids)
        if (FindObject(id)) return false;
    // Copied out first, because the object and its ids are moved in the next step.
    const int32_t key = object.ids.front();
    objects.emplace(key, std::move(object));
    return true;
}

LoopbackRoom::NetObject* LoopbackRoom::FindObject(int32_t viewId) {
    for (auto& [key, object] : objects)
        if (std::ranges::find(object.ids, viewId) != object.ids.end()) return &object;
    return nullptr;
}

std::vector<int32_t> LoopbackRoom::ObjectsOwnedBy(int32_t actor) const {
    std::vector<int32_t> owned;
    for (const auto& [key, object] : objects)
        if (object.owner == actor) owned.push_back(key);
    return owned;
}

}  // namespace varnhold::platform
