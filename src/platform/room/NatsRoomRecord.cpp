/*
 * Converts rooms between memory, the JSON stored for them and the key names they are found under,
 * and holds the rules for seats. A listing is the reduced form of a room, and the full entry
 * extends the same fields, so both share one writer and one reader. Reading goes through a small
 * field reader that keeps the first error and skips everything after it. Key names and search
 * patterns are built from the same token functions, which is what lets a search match a listing.
 */
#include "platform/room/NatsRoomRecord.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <bit>
#include <nlohmann/json.hpp>

namespace varnhold::platform {

namespace {

using nlohmann::json;

// The limit applies to whatever passes through NatsRoomToken, so also to game versions and
// property tokens. The message in NatsRoomDirectory::Create repeats the number.
constexpr size_t kMaxRoomNameBytes = 100;

json ArgToJson(const RemoteArg& arg) {
    json value = std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Vector3>)
                return json::array({v.x, v.y, v.z});
            else
                return json(v);
        },
        arg);
    // The variant's index is stored as the type tag, and JsonToArg reads it back as a
    // RemoteArgType. The two orders must agree, and changing them would make stored entries read
    // as other types.
    return json{{"t", static_cast<int>(arg.index())}, {"v", std::move(value)}};
}

// Every read checks the JSON type first, so a damaged entry is an error and never an exception.
bool JsonToArg(const json& in, RemoteArg& out) {
    if (!in.is_object() || !in.contains("t") || !in.contains("v") || !in["t"].is_number_integer())
        return false;
    const json& v = in["v"];
    switch (static_cast<RemoteArgType>(in["t"].get<int>())) {
        case RemoteArgType::Int:
            if (!v.is_number_integer()) return false;
            out = v.get<int32_t>();
            return true;
        case RemoteArgType::Float:
            // Any JSON number will do, so a float written as 3 is read as well as 3.0.
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        case RemoteArgType::String:
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
        case RemoteArgType::Bool:
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        case RemoteArgType::Vector3:
            if (!v.is_array() || v.size() != 3 ||
                !std::ranges::all_of(v, [](const json& c) { return c.is_number(); }))
                return false;
            out = Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            return true;
        case RemoteArgType::IntArray:
            if (!v.is_array() || !std::ranges::all_of(v, [](const json& c) { return c.is_number_integer(); }))
                return false;
            out = v.get<std::vector<int32_t>>();
            return true;
    }
    // A tag outside the known types ends here and makes the whole property set unreadable.
    return false;
}

json PropertiesToJson(const RoomProperties& properties) {
    // A default json value is null, which JsonToProperties refuses; starting from an object lets
    // an empty set survive the round trip.
    json out = json::object();
    for (const auto& [name, value] : properties) out[name] = ArgToJson(value);
    return out;
}

// Adds to `out` without clearing it, and on failure leaves what was read so far. Callers that need
// exactly the stored set must clear it first.
bool JsonToProperties(const json& in, RoomProperties& out) {
    if (!in.is_object()) return false;
    for (const auto& [name, value] : in.items()) {
        RemoteArg arg;
        if (!JsonToArg(value, arg)) return false;
        out[name] = std::move(arg);
    }
    return true;
}

// Reads a field of the expected kind; the first failure names the field.
class Fields {
public:
    Fields(const json& doc, std::string& error) : doc(doc), error(error) {}
    // Fetches the value only after `isKind` has accepted it, since get would throw on a wrong
    // type. After the first error every later call returns false without touching its target, so
    // calls can be chained with && or ||.
    template <class T, class Check>
    bool Take(const char* name, T& out, Check isKind) {
        if (!error.empty()) return false;
        if (!doc.contains(name) || !isKind(doc[name])) {
            error = fmt::format("field \"{}\" missing or of the wrong type", name);
            return false;
        }
        out = doc[name].get<T>();
        return true;
    }
    bool Int(const char* name, int32_t& out) { return Take(name, out, IsInt32); }
    bool Long(const char* name, int64_t& out) {
        return Take(name, out, [](const json& j) { return j.is_number_integer(); });
    }
    bool Bool(const char* name, bool& out) {
        return Take(name, out, [](const json& j) { return j.is_boolean(); });
    }
    bool Text(const char* name, std::string& out) {
        return Take(name, out, [](const json& j) { return j.is_string(); });
    }
    // The document is const, so asking for a field that is absent is not allowed; callers test Has
    // first.
    const json& operator[](const char* name) const { return doc[name]; }
    bool Has(const char* name) const { return doc.contains(name); }
    // An earlier, more precise message is kept. The result is false in each case, so that a reader
    // can end with `return f.Fail(...)`.
    bool Fail(const char* name) {
        if (error.empty()) error = fmt::format("field \"{}\" is damaged", name);
        return false;
    }

private:
    // Checks the range as well as the type: 3000000000 is an integer but is refused here instead
    // of wrapping to a negative number.
    static bool IsInt32(const json& j) {
        if (!j.is_number_integer()) return false;
        const int64_t v = j.get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX;
    }
    // Both are references, so the document and the error string must outlive the reader.
    const json& doc;
    std::string& error;
};

json ListingPart(const NatsRoomRecord& room) {
    RoomProperties listed;
    // With properties "map" and "mode" and the lobby names "map" and "rank", only "map" gets into
    // "props". The list of names is still stored whole.
    for (const std::string& key : room.options.customRoomPropertiesForLobby) {
        auto it = room.options.customRoomProperties.find(key);
        if (it != room.options.customRoomProperties.end()) listed[key] = it->second;
    }
    return json{{"name", room.name},
                {"version", room.gameVersion},
                {"max", room.options.maxPlayers},
                {"created", room.createdMs},
                {"props", PropertiesToJson(listed)},
                {"lobby", room.options.customRoomPropertiesForLobby}};
}

bool ReadListingPart(Fields& f, NatsRoomRecord& room) {
    if (!f.Text("name", room.name) || !f.Text("version", room.gameVersion) ||
        !f.Int("max", room.options.maxPlayers) || !f.Long("created", room.createdMs))
        return false;
    if (!f.Has("props") || !JsonToProperties(f["props"], room.options.customRoomProperties))
        return f.Fail("props");
    // A missing field becomes a null value, which fails the array check below, so missing and
    // wrong type need one test only.
    const json& lobby = f.Has("lobby") ? f["lobby"] : json();
    if (!lobby.is_array() || !std::ranges::all_of(lobby, [](const json& k) { return k.is_string(); }))
        return f.Fail("lobby");
    room.options.customRoomPropertiesForLobby = lobby.get<std::vector<std::string>>();
    return true;
}

// Can fail without setting `error`, for an item that is no object or an actor below 1; FromJson
// supplies the message then.
bool ReadSeat(const json& in, NatsSeat& seat, std::string& error) {
    if (!in.is_object()) return false;
    Fields f(in, error);
    return f.Int("actor", seat.actor) && f.Text("token", seat.token) && f.Bool("active", seat.active) &&
           f.Long("since", seat.inactiveSinceMs) && seat.actor > 0;
}

std::optional<json> ParseObject(std::string_view text, std::string& error) {
    error.clear();  // the field readers stop at the first failure they find in it
    // With exceptions turned off, text that cannot be parsed gives a discarded value, which is not
    // an object and so is caught by the next check.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

// A limit of 0 means any number of players. Inactive seats count too: with a limit of 4, three
// active players and one who dropped out fill the room until that seat is removed.
bool NatsRoomRecord::Full() const {
    return options.maxPlayers > 0 && seats.size() >= static_cast<size_t>(options.maxPlayers);
}

bool NatsRoomRecord::Fits(const RoomProperties& expected, int32_t maxPlayers,
                          const std::string& version) const {
    return Listed() && version == gameVersion && options.Matches(expected, maxPlayers);
}

// The pointer leads into `seats`, so adding or erasing a seat can make it invalid.
NatsSeat* NatsRoomRecord::FindSeat(int32_t actor) {
    auto it = std::ranges::find(seats, actor, &NatsSeat::actor);
    return it == seats.end() ? nullptr : &*it;
}

std::vector<int32_t> NatsRoomRecord::ActiveActors() const {
    std::vector<int32_t> actors;
    for (const NatsSeat& seat : seats)
        if (seat.active) actors.push_back(seat.actor);
    // Gives ascending actor numbers whatever order the seats are stored in.
    std::ranges::sort(actors);
    return actors;
}

// The limit itself still counts as in time: with a time to live of 60000 and a drop at 1000000,
// the seat holds at 1060000 and is expired at 1060001. An active seat never expires, whatever its
// `inactiveSinceMs` says.
bool NatsRoomRecord::Expired(const NatsSeat& seat, int64_t nowMs) const {
    return !seat.active && nowMs - seat.inactiveSinceMs > options.playerTtlMs;
}

void NatsRoomRecord::DropExpiredSeats(int64_t nowMs) {
    std::erase_if(seats, [&](const NatsSeat& seat) { return Expired(seat, nowMs); });
}

// Numbers are not reused, because the counter is stored with the room and only moves up. If 1 to 3
// have been given out and 2 leaves, the next player is 4.
int32_t NatsRoomRecord::AddSeat(const std::string& token) {
    const int32_t actor = nextActor++;
    seats.push_back({actor, token, true, 0});
    return actor;
}

std::string NatsRoomRecord::ToJson() const {
    json doc = ListingPart(*this);
    // "props" from the listing part holds only the lobby's properties, so the full set is stored
    // beside it.
    doc["all"] = PropertiesToJson(options.customRoomProperties);
    doc["visible"] = options.isVisible;
    doc["open"] = options.isOpen;
    doc["cleanup"] = options.cleanupCacheOnLeave;
    doc["ttl"] = options.playerTtlMs;
    doc["next"] = nextActor;
    doc["level"] = level;
    json seatList = json::array();
    for (const NatsSeat& s : seats)
        seatList.push_back(
            {{"actor", s.actor}, {"token", s.token}, {"active", s.active}, {"since", s.inactiveSinceMs}});
    doc["seats"] = std::move(seatList);
    return doc.dump();
}

std::optional<NatsRoomRecord> NatsRoomRecord::FromJson(std::string_view text, std::string& error) {
    std::optional<json> doc = ParseObject(text, error);
    if (!doc) return std::nullopt;
    NatsRoomRecord room;
    Fields f(*doc, error);
    if (!ReadListingPart(f, room)) return std::nullopt;
    // The listing part has just put the lobby's properties in here. They are dropped so that the
    // result is exactly what "all" holds.
    room.options.customRoomProperties.clear();
    if (!f.Has("all") || !JsonToProperties(f["all"], room.options.customRoomProperties)) {
        f.Fail("all");
        return std::nullopt;
    }
    if (!f.Bool("visible", room.options.isVisible) || !f.Bool("open", room.options.isOpen) ||
        !f.Bool("cleanup", room.options.cleanupCacheOnLeave) || !f.Int("ttl", room.options.playerTtlMs) ||
        !f.Int("next", room.nextActor) || !f.Text("level", room.level))
        return std::nullopt;
    const json& seats = f.Has("seats") ? f["seats"] : json();
    if (!seats.is_array()) {
        f.Fail("seats");
        return std::nullopt;
    }
    for (const json& item : seats) {
        NatsSeat seat;
        if (!ReadSeat(item, seat, error)) {
            if (error.empty()) error = "field \"seats\" is damaged";
            return std::nullopt;
        }
        room.seats.push_back(std::move(seat));
    }
    return room;
}

std::string NatsRoomRecord::ListingJson() const { return ListingPart(*this).dump(); }

// The result has no seats, level or open and visible flags from the store, since a listing does
// not carry them; those members keep their defaults.
std::optional<NatsRoomRecord> NatsRoomRecord::FromListingJson(std::string_view text, std::string& error) {
    std::optional<json> doc = ParseObject(text, error);
    if (!doc) return std::nullopt;
    NatsRoomRecord room;
    Fields f(*doc, error);
    if (!ReadListingPart(f, room)) return std::nullopt;
    return room;
}

namespace {

// A property as one key token: its name, its type and its value as text.
std::string PropertyToken(const std::string& name, const RemoteArg& value) {
    std::string text = std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                return fmt::format("{:08x}", std::bit_cast<uint32_t>(v));
            else if constexpr (std::is_same_v<T, Vector3>)
                return fmt::format("{:08x}{:08x}{:08x}", std::bit_cast<uint32_t>(v.x),
                                   std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z));
            else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
                return fmt::format("{}", fmt::join(v, ","));
            else
                return fmt::format("{}", v);
        },
        value);
    return NatsRoomToken(fmt::format("{}={}:{}", name, value.index(), text));
}

}  // namespace

// Gives one key under "any" and one more for each lobby property that has a usable token. A room
// "Duel" of version "1.0" gets v1=2E0.any.Duel, and with two such properties it has three keys.
std::vector<std::string> NatsRoomRecord::ListingKeys() const {
    const std::string room = NatsRoomToken(name);
    const std::string version = "v" + NatsRoomToken(gameVersion);
    std::vector<std::string> keys = {version + ".any." + room};
    for (const std::string& key : options.customRoomPropertiesForLobby) {
        auto it = options.customRoomProperties.find(key);
        const std::string token =
            it == options.customRoomProperties.end() ? "" : PropertyToken(key, it->second);
        // A lobby name without a value, or one whose token would be too long, gets no key; the
        // room is still listed under its other keys.
        if (!token.empty()) keys.push_back(version + ".p." + token + "." + room);
    }
    return keys;
}

std::string NatsRoomRecord::ListingPattern(const std::string& version, const RoomProperties& expected) {
    const std::string prefix = "v" + NatsRoomToken(version);
    if (expected.empty()) return prefix + ".any.*";
    // One key holds one property, so a search can use only the first expected one, and the caller
    // must test the rest. The closing * stands for exactly one part of the key, which works
    // because an escaped room name contains no dot.
    const auto& [key, value] = *expected.begin();
    return prefix + ".p." + PropertyToken(key, value) + ".*";
}

// The limit counts bytes before escaping, so a token can be up to three times as long. "Room 7"
// becomes Room=207.
std::string NatsRoomToken(const std::string& roomName) {
    if (roomName.empty() || roomName.size() > kMaxRoomNameBytes) return {};
    std::string token;
    // Taken as unsigned so that bytes above 127 give two hex digits. The sign "=" is escaped as
    // well, which keeps different names from ending up as the same token.
    for (unsigned char c : roomName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '-' || c == '_')
            token.push_back(static_cast<char>(c));
        else
            token += fmt::format("={:02X}", c);
    }
    return token;
}

}  // namespace varnhold::platform
