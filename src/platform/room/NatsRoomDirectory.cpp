/*
 * Keeps rooms in two buckets: the room entry is the truth, and the lobby listings are copies
 * derived from it for searching. Changes to an existing room go through Modify, which reads the
 * entry, applies a callback, writes at the revision it read and then brings the listings in line.
 * Create writes a new entry directly. Joining at random searches the listings, then claims a seat
 * on the real entry, because a listing may be out of date. The time is fixed when the object is
 * built, so one instance judges all expiries by the same moment.
 */
#include "platform/room/NatsRoomDirectory.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace varnhold::platform {

namespace {

using Bucket = NatsLink::Bucket;

// Clients racing for one entry each win in turn; this many lost writes in a row means something is wrong.
constexpr int kMostAttempts = 64;

NatsJoinResult Failure(RoomErrorCode code, std::string message) {
    NatsJoinResult result;
    result.code = code;
    result.message = std::move(message);
    return result;
}

}  // namespace

// Each byte becomes two digits, so RandomHex(8) gives 16 characters.
std::string NatsRoomDirectory::RandomHex(size_t bytes) {
    std::random_device device;
    std::string out;
    for (size_t i = 0; i < bytes; ++i) out += fmt::format("{:02x}", device() & 0xFF);
    return out;
}

// On false, `outcome` tells why; on true it is left untouched, and `revision` is what a later
// write must present.
bool NatsRoomDirectory::Read(const std::string& key, NatsRoomRecord& room, uint64_t& revision,
                             Edit& outcome) {
    bool failed = false;
    std::optional<NatsEntry> entry = link.Get(Bucket::Rooms, key, failed);
    // An empty value is a room on its way out (see Modify).
    if (!entry || entry->value.empty()) {
        outcome = failed ? Edit::Failed : Edit::Missing;
        if (failed) Problem(fmt::format("Room entry \"{}\" could not be read", key));
        return false;
    }
    std::string error;
    std::optional<NatsRoomRecord> parsed = NatsRoomRecord::FromJson(entry->value, error);
    if (!parsed) {
        Problem(fmt::format("Room entry \"{}\" is damaged and was passed over: {}", key, error));
        // A damaged entry counts as Failed and not as Missing, so Rejoin reports the service as
        // unavailable instead of claiming that the room does not exist.
        outcome = Edit::Failed;
        return false;
    }
    room = std::move(*parsed);
    revision = entry->revision;
    return true;
}

// `change` may run several times, each time on a freshly read record. Callbacks must therefore
// assign what they capture on every run and not add to it.
NatsRoomDirectory::Edit NatsRoomDirectory::Modify(const std::string& name,
                                                  const std::function<bool(NatsRoomRecord&)>& change,
                                                  NatsRoomRecord* after) {
    const std::string key = NatsRoomToken(name);
    // A name that is empty or too long has no key. Create refuses such names too, so there is no
    // room to find.
    if (key.empty()) return Edit::Missing;
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        NatsRoomRecord room;
        uint64_t revision = 0;
        Edit outcome = Edit::Failed;
        if (!Read(key, room, revision, outcome)) return outcome;
        if (!change(room)) return Edit::Declined;
        // A room without seats is gone: its entry goes with it (only if nobody changed it meanwhile).
        const NatsLink::Write written = room.seats.empty()
                                            ? link.Update(Bucket::Rooms, key, "", revision)
                                            : link.Update(Bucket::Rooms, key, room.ToJson(), revision);
        if (written == NatsLink::Write::Failed) break;
        // Another client wrote after our read. If we read revision 7 and it has since stored
        // revision 8, our write is refused and the next pass starts from 8.
        if (written == NatsLink::Write::Conflict) continue;
        // The checked write of the empty value comes first, so a seat taken in the meantime causes
        // a conflict instead of being lost. Until the delete lands, Read already treats the entry
        // as missing.
        if (room.seats.empty()) link.Delete(Bucket::Rooms, key);
        // Must come before the move below, which empties `room`.
        UpdateListing(room);
        if (after) *after = std::move(room);
        return Edit::Written;
    }
    Problem(fmt::format("Room entry \"{}\" could not be written", key));
    return Edit::Failed;
}

// Writes or removes the listing under each key the room has. This happens after the room entry is
// written and not together with it, so searchers can briefly see an old listing.
void NatsRoomDirectory::UpdateListing(const NatsRoomRecord& room) {
    const bool listed = !room.seats.empty() && room.Listed();
    const std::string value = listed ? room.ListingJson() : "";
    for (const std::string& key : room.ListingKeys()) {
        if (listed)
            link.Put(Bucket::Lobby, key, value);
        else
            link.Delete(Bucket::Lobby, key);
    }
}

NatsJoinResult NatsRoomDirectory::Create(std::string name, const RoomOptions& options,
                                         const std::string& version, const std::string& token) {
    // The generated name has 21 bytes, well within the limit on names.
    if (name.empty()) name = "Room " + RandomHex(8);
    const std::string key = NatsRoomToken(name);
    if (key.empty()) return Failure(RoomErrorCode::RoomDoesNotExist, "A room name must have 1 to 100 bytes");
    NatsJoinResult result;
    result.room.name = name;
    result.room.gameVersion = version;
    result.room.options = options;
    // Negative values become 0: for the players that means no limit (see Full), for the time to
    // live that a seat expires once a millisecond has passed.
    result.room.options.maxPlayers = std::max(options.maxPlayers, 0);
    result.room.options.playerTtlMs = std::max(options.playerTtlMs, 0);
    result.room.createdMs = nowMs;
    // The creator's seat is part of the first write, since a room without seats counts as gone.
    result.actor = result.room.AddSeat(token);
    // Revision 0 stands for "no entry yet", so a name in use comes back as a conflict. There is no
    // retry here, as reading again would not free the name.
    switch (link.Update(Bucket::Rooms, key, result.room.ToJson(), 0)) {
        case NatsLink::Write::Done:
            break;
        case NatsLink::Write::Conflict:
            return Failure(RoomErrorCode::RoomNameTaken,
                           fmt::format("A room named \"{}\" exists already", name));
        case NatsLink::Write::Failed:
            return Failure(RoomErrorCode::NotAvailable, "The room service did not answer");
    }
    UpdateListing(result.room);
    result.ok = true;
    result.created = true;
    return result;
}

std::vector<NatsRoomRecord> NatsRoomDirectory::Candidates(const RoomProperties& expected, int32_t maxPlayers,
                                                          const std::string& version) {
    std::vector<NatsEntry> entries;
    std::string error;
    if (!link.List(Bucket::Lobby, NatsRoomRecord::ListingPattern(version, expected), entries, error))
        Problem(error);
    std::vector<NatsRoomRecord> fitting;
    for (const NatsEntry& entry : entries) {
        std::optional<NatsRoomRecord> listed = NatsRoomRecord::FromListingJson(entry.value, error);
        if (!listed) {
            Problem("A damaged room listing was passed over: " + error);
            continue;
        }
        listed->options.isOpen = listed->options.isVisible = true;  // listed means both
        // The search pattern covers the version and at most one property; Fits tests the others.
        if (listed->Fits(expected, maxPlayers, version)) fitting.push_back(std::move(*listed));
    }
    // The oldest room first, so rooms fill in the order they opened.
    std::ranges::sort(fitting, [](const NatsRoomRecord& a, const NatsRoomRecord& b) {
        // The name breaks ties: rooms "b" and "a" created at 1000 and "c" at 900 come out as c, a,
        // b.
        return std::tie(a.createdMs, a.name) < std::tie(b.createdMs, b.name);
    });
    return fitting;
}

bool NatsRoomDirectory::Claim(const std::string& name, const RoomProperties& expected, int32_t maxPlayers,
                              const std::string& version, const std::string& token, NatsJoinResult& result) {
    int32_t actor = 0;
    const Edit edit = Modify(
        name,
        [&](NatsRoomRecord& room) {
            // Expired seats go before the fit is tested. If the test then fails nothing is
            // written, and the entry keeps them.
            room.DropExpiredSeats(nowMs);
            if (!room.Fits(expected, maxPlayers, version)) return false;
            // Set anew on each pass; the number from the pass that was written is the one that
            // counts.
            actor = room.AddSeat(token);
            return true;
        },
        &result.room);
    if (edit != Edit::Written) return false;
    result.actor = actor;
    return true;
}

NatsJoinResult NatsRoomDirectory::JoinRandom(const RoomProperties& expected, int32_t maxPlayers,
                                             const std::string& version, const std::string& token) {
    for (const NatsRoomRecord& candidate : Candidates(expected, maxPlayers, version)) {
        NatsJoinResult result;
        // A candidate may have filled, closed or vanished since it was listed, so a lost claim
        // just moves on to the next one.
        if (!Claim(candidate.name, expected, maxPlayers, version, token, result)) continue;
        result.ok = true;
        return result;
    }
    return Failure(RoomErrorCode::NoMatchFound, kNoMatchFound);
}

NatsJoinResult NatsRoomDirectory::Rejoin(const std::string& name, int32_t actor, const std::string& token) {
    bool expired = false;
    NatsJoinResult result;
    const Edit edit = Modify(
        name,
        [&](NatsRoomRecord& room) {
            NatsSeat* seat = room.FindSeat(actor);
            // The actor number alone is not enough: the token shows that the seat belongs to this
            // session.
            if (!seat || seat->token != token) return false;
            // Gone too long: the seat is given up, and the rejoin fails.
            expired = room.Expired(*seat, nowMs);
            if (expired) {
                // Returning true here stores the removal, and if this was the last seat Modify
                // removes the room as well. `seat` must not be used after the erase.
                std::erase_if(room.seats, [&](const NatsSeat& s) { return s.actor == actor; });
                return true;
            }
            seat->active = true;
            return true;
        },
        &result.room);
    if (edit == Edit::Missing)
        return Failure(RoomErrorCode::RoomDoesNotExist, fmt::format("Room \"{}\" does not exist", name));
    if (edit == Edit::Failed) return Failure(RoomErrorCode::NotAvailable, "The room service did not answer");
    // An expired seat ends as Written, not Declined, so the flag is needed to tell it from a
    // successful return.
    if (edit == Edit::Declined || expired)
        return Failure(RoomErrorCode::RoomDoesNotExist,
                       fmt::format("No seat of actor {} to return to in room \"{}\"", actor, name));
    result.ok = true;
    result.actor = actor;
    return result;
}

void NatsRoomDirectory::Leave(const std::string& name, int32_t actor) {
    Modify(name, [actor](NatsRoomRecord& room) {
        // An actor without a seat erases nothing, so the change is declined and no write is made.
        return std::erase_if(room.seats, [actor](const NatsSeat& s) { return s.actor == actor; }) > 0;
    });
}

void NatsRoomDirectory::SetSeatActive(const std::string& name, int32_t actor, bool active) {
    Modify(name, [&](NatsRoomRecord& room) {
        NatsSeat* seat = room.FindSeat(actor);
        // Declining a repeated report also keeps the first `inactiveSinceMs`; otherwise each
        // report would restart the time the seat waits.
        if (!seat || seat->active == active) return false;
        seat->active = active;
        seat->inactiveSinceMs = active ? 0 : nowMs;
        return true;
    });
}

void NatsRoomDirectory::SetVisible(const std::string& name, bool visible) {
    Modify(name, [visible](NatsRoomRecord& room) {
        // An unchanged value is declined, which saves a write that could make other clients' edits
        // conflict. A changed one also updates the listings through Modify.
        if (room.options.isVisible == visible) return false;
        room.options.isVisible = visible;
        return true;
    });
}

void NatsRoomDirectory::SetOpen(const std::string& name, bool open) {
    Modify(name, [open](NatsRoomRecord& room) {
        if (room.options.isOpen == open) return false;
        room.options.isOpen = open;
        return true;
    });
}

void NatsRoomDirectory::SetLevel(const std::string& name, const std::string& level) {
    Modify(name, [&level](NatsRoomRecord& room) {
        if (room.level == level) return false;
        room.level = level;
        return true;
    });
}

// Only reads the room entry, so its revision stays put and no other client's edit is disturbed.
// Writing the listing again is what renews it; a room no longer listed has its listings removed
// instead.
void NatsRoomDirectory::RefreshListing(const std::string& name) {
    NatsRoomRecord room;
    uint64_t revision = 0;
    Edit outcome = Edit::Failed;
    if (Read(NatsRoomToken(name), room, revision, outcome)) UpdateListing(room);
}

}  // namespace varnhold::platform
