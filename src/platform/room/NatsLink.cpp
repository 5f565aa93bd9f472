/*
 * Wraps one NATS connection, its JetStream context and two key-value buckets, and turns the
 * library's status codes into bools, optionals and short error texts. Open works in a fixed order
 * (options, connection, context, buckets) and sets `opened` only at the end; Close clears it and
 * then takes the connection down first. Library threads reach the object through two static
 * callbacks, which share the atomic `opened` and the mutex-guarded `closed` with it. Retired
 * subscriptions stay owned here until Close has closed the connection.
 */
#include "platform/room/NatsLink.h"

#include <fmt/format.h>

#include <chrono>

namespace varnhold::platform {

namespace {

// The library's own text for a failure; it never carries the login.
std::string Why(natsStatus status) { return natsStatus_GetText(status); }

// Pending messages a subscription may hold before the library drops them as a slow consumer's.
constexpr int kPendingMessages = 65536;
// Applies beside the message count: 64 MiB over 65536 messages is 1024 bytes each, so messages
// larger than that on average reach this limit first.
constexpr int kPendingBytes = 64 * 1024 * 1024;
constexpr auto kCloseWait = std::chrono::seconds(5);

}  // namespace

NatsLink::NatsLink(const NatsRoomConfig& config, std::function<void()> onLost)
    : config(config), onLost(std::move(onLost)) {}

NatsLink::~NatsLink() { Close(); }

// Runs on a library thread. `opened` is false until Open succeeds and again once Close begins, so
// a failed Open or a deliberate close is not reported as a loss.
void NatsLink::OnDisconnected(natsConnection*, void* closure) {
    auto* self = static_cast<NatsLink*>(closure);
    if (self->opened && self->onLost) self->onLost();
}

void NatsLink::OnClosed(natsConnection*, void* closure) {
    auto* self = static_cast<NatsLink*>(closure);
    // Close tests `closed` under the same mutex, so the signal cannot slip in between its test and
    // its wait.
    std::lock_guard lock(self->mutex);
    self->closed = true;
    self->closedSignal.notify_all();
}

// The first login that is set wins: credentials file, then token, then user and password. With
// none set, `s` stays NATS_OK and no login is added to the options.
bool NatsLink::ApplyLogin(natsOptions* opts, std::string& error) const {
    const NatsCredentials& login = config.credentials;
    natsStatus s = NATS_OK;
    if (!login.credsFile.empty())
        s = natsOptions_SetUserCredentialsFromFiles(opts, login.credsFile.c_str(), nullptr);
    else if (!login.token.empty())
        s = natsOptions_SetToken(opts, login.token.c_str());
    else if (!login.user.empty())
        s = natsOptions_SetUserInfo(opts, login.user.c_str(), login.password.c_str());
    if (s != NATS_OK) error = "the login settings were refused: " + Why(s);
    return s == NATS_OK;
}

// A failure after connecting leaves `conn`, and perhaps `js` or a bucket, in place; Close frees
// whatever is there.
bool NatsLink::Open(std::string& error) {
    natsOptions* opts = nullptr;
    if (natsOptions_Create(&opts) != NATS_OK) {
        error = "out of memory";
        return false;
    }
    // The room client reconnects itself (and rejoins), so the library must not do it behind its back.
    natsStatus s = natsOptions_SetURL(opts, config.url.c_str());
    if (s == NATS_OK) s = natsOptions_SetName(opts, "varnhold");
    if (s == NATS_OK) s = natsOptions_SetAllowReconnect(opts, false);
    // This connection also subscribes to the subjects it publishes on; without this the server
    // would send its own messages back to it.
    if (s == NATS_OK) s = natsOptions_SetNoEcho(opts, true);
    // Publishing writes to the socket at once instead of waiting for the library's flusher thread.
    if (s == NATS_OK) s = natsOptions_SetSendAsap(opts, true);
    if (s == NATS_OK) s = natsOptions_SetTimeout(opts, config.connectTimeoutMs);
    // A ping each second with at most 3 unanswered means a silent connection is given up after
    // about four seconds.
    if (s == NATS_OK) s = natsOptions_SetPingInterval(opts, 1000);
    if (s == NATS_OK) s = natsOptions_SetMaxPingsOut(opts, 3);
    if (s == NATS_OK) s = natsOptions_SetDisconnectedCB(opts, &NatsLink::OnDisconnected, this);
    if (s == NATS_OK) s = natsOptions_SetClosedCB(opts, &NatsLink::OnClosed, this);
    const bool login = s == NATS_OK && ApplyLogin(opts, error);
    if (login) s = natsConnection_Connect(&conn, opts);
    // The connection keeps its own copy of the options, so they are freed here on success and
    // failure alike.
    natsOptions_Destroy(opts);
    if (!login) return false;
    if (s != NATS_OK) {
        conn = nullptr;
        error = fmt::format("cannot connect to {}: {}", config.url, Why(s));
        return false;
    }
    jsOptions jsOpts;
    jsOptions_Init(&jsOpts);
    // Becomes the default timeout of the requests made through this context.
    jsOpts.Wait = config.requestTimeoutMs;
    s = natsConnection_JetStream(&js, conn, &jsOpts);
    if (s != NATS_OK) {
        error = "no JetStream context: " + Why(s);
        return false;
    }
    if (!OpenBucket(config.roomsBucket, config.roomLifetimeMs, &rooms, error) ||
        !OpenBucket(config.lobbyBucket, config.listingLifetimeMs, &lobby, error))
        return false;
    opened = true;
    return true;
}

// A bucket that exists is used with the settings it has; the lifetime, replicas and size limit
// below shape only a newly made one.
bool NatsLink::OpenBucket(const std::string& name, int64_t lifetimeMs, kvStore** out, std::string& error) {
    if (js_KeyValue(out, js, name.c_str()) == NATS_OK) return true;
    kvConfig cfg;
    kvConfig_Init(&cfg);
    cfg.Bucket = name.c_str();
    cfg.History = 1;
    // For example, a lifetime of 30000 ms becomes 30,000,000,000 ns.
    cfg.TTL = lifetimeMs * 1'000'000;  // nanoseconds
    cfg.StorageType = js_FileStorage;
    cfg.Replicas = config.replicas;
    cfg.MaxValueSize = static_cast<int32_t>(config.maxMessageBytes);
    // Two clients may make it at once; the same settings make the second a no-op.
    natsStatus s = js_CreateKeyValue(out, js, &cfg);
    const char* detail = s == NATS_OK ? nullptr : nats_GetLastError(nullptr);
    // Copied now, because the lookup below may replace the library's last error for this thread.
    const std::string why = detail && *detail ? detail : Why(s);
    if (s != NATS_OK && js_KeyValue(out, js, name.c_str()) != NATS_OK) {
        *out = nullptr;
        error = fmt::format("no key-value bucket \"{}\" (is JetStream on?): {}", name, why);
        return false;
    }
    return true;
}

// Each pointer is checked and then nulled, so a second call, such as the destructor's after an
// explicit Close, finds nothing left to do.
void NatsLink::Close() {
    opened = false;
    // The connection first: its threads stop before the stores and the context they deliver to go.
    if (conn) {
        natsConnection_Close(conn);
        // The closed callback still points at this object: wait for it before letting go.
        std::unique_lock lock(mutex);
        closedSignal.wait_for(lock, kCloseWait, [this] { return closed; });
    }
    if (lobby) kvStore_Destroy(lobby);
    if (rooms) kvStore_Destroy(rooms);
    if (js) jsCtx_Destroy(js);
    lobby = rooms = nullptr;
    js = nullptr;
    for (natsSubscription* sub : retired) natsSubscription_Destroy(sub);
    retired.clear();
    if (conn) natsConnection_Destroy(conn);
    conn = nullptr;
}

// Null is accepted, because a link can be dropped while the client has no room subscription.
void NatsLink::Retire(natsSubscription* sub) {
    if (!sub) return;
    natsSubscription_Unsubscribe(sub);
    retired.push_back(sub);
}

// True means the library took the message, not that anyone received it.
bool NatsLink::Publish(const std::string& subject, std::span<const uint8_t> bytes) {
    return conn && natsConnection_Publish(conn, subject.c_str(), bytes.data(),
                                          static_cast<int>(bytes.size())) == NATS_OK;
}

natsSubscription* NatsLink::Subscribe(const std::string& subject, std::string& error) {
    natsSubscription* sub = nullptr;
    natsStatus s = natsConnection_SubscribeSync(&sub, conn, subject.c_str());
    if (s == NATS_OK) s = natsSubscription_SetPendingLimits(sub, kPendingMessages, kPendingBytes);
    // The subscription must be known to the server before anyone is told to send to it.
    if (s == NATS_OK) s = natsConnection_FlushTimeout(conn, config.requestTimeoutMs);
    if (s == NATS_OK) return sub;
    if (sub) natsSubscription_Destroy(sub);
    error = "cannot subscribe: " + Why(s);
    return nullptr;
}

std::optional<NatsEntry> NatsLink::Get(Bucket bucket, const std::string& key, bool& failed) {
    kvEntry* entry = nullptr;
    const natsStatus s = kvStore_Get(&entry, Store(bucket), key.c_str());
    failed = s != NATS_OK && s != NATS_NOT_FOUND;
    if (s != NATS_OK) return std::nullopt;
    // The value is copied with its explicit length, since destroying the entry frees its memory
    // and the bytes may contain zeros.
    NatsEntry out{std::string(static_cast<const char*>(kvEntry_Value(entry)), kvEntry_ValueLen(entry)),
                  kvEntry_Revision(entry)};
    kvEntry_Destroy(entry);
    return out;
}

// A caller that read revision 7 passes 7; if another client has written the key since, the store
// refuses and the result is Conflict, which calls for a fresh read rather than a plain retry.
NatsLink::Write NatsLink::Update(Bucket bucket, const std::string& key, const std::string& value,
                                 uint64_t revision) {
    const int length = static_cast<int>(value.size());
    const natsStatus s =
        revision == 0 ? kvStore_Create(nullptr, Store(bucket), key.c_str(), value.data(), length)
                      : kvStore_Update(nullptr, Store(bucket), key.c_str(), value.data(), length, revision);
    if (s == NATS_OK) return Write::Done;
    // The store answers a stale revision with a JetStream error; a lost connection times out.
    return s == NATS_ERR ? Write::Conflict : Write::Failed;
}

bool NatsLink::Put(Bucket bucket, const std::string& key, const std::string& value) {
    return kvStore_Put(nullptr, Store(bucket), key.c_str(), value.data(), static_cast<int>(value.size())) ==
           NATS_OK;
}

bool NatsLink::Delete(Bucket bucket, const std::string& key) {
    return kvStore_Delete(Store(bucket), key.c_str()) == NATS_OK;
}

// Appends to `out` without clearing it, and entries read before a failure stay there.
bool NatsLink::List(Bucket bucket, const std::string& keys, std::vector<NatsEntry>& out, std::string& error) {
    kvWatchOptions opts;
    kvWatchOptions_Init(&opts);
    opts.IgnoreDeletes = true;
    kvWatcher* watcher = nullptr;
    natsStatus s = kvStore_Watch(&watcher, Store(bucket), keys.c_str(), &opts);
    // The watcher hands over every current value, then one empty entry.
    while (s == NATS_OK) {
        kvEntry* entry = nullptr;
        s = kvWatcher_Next(&entry, watcher, config.requestTimeoutMs);
        // A null entry with NATS_OK ends the current values, so leaving here counts as success.
        // The timeout applies to each entry, not to the whole listing.
        if (s != NATS_OK || !entry) break;
        out.push_back({std::string(static_cast<const char*>(kvEntry_Value(entry)), kvEntry_ValueLen(entry)),
                       kvEntry_Revision(entry)});
        kvEntry_Destroy(entry);
    }
    if (watcher) kvWatcher_Destroy(watcher);
    if (s != NATS_OK) error = "cannot read the room listing: " + Why(s);
    return s == NATS_OK;
}

}  // namespace varnhold::platform
