#pragma once
// One connection to the message server with the two key-value buckets the rooms live in. Opened and closed
// on the room client's worker thread; publishing and polling a subscription are safe from any thread.
#include <nats/nats.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/room/NatsRoomConfig.h"

namespace varnhold::platform {

struct NatsEntry {
    std::string value;
    uint64_t revision = 0;
};

class NatsLink {
public:
    enum class Bucket { Rooms, Lobby };
    enum class Write { Done, Conflict, Failed };

    // `onLost` runs on a library thread when the connection breaks after it was open.
    NatsLink(const NatsRoomConfig& config, std::function<void()> onLost);
    ~NatsLink();  // closes and waits for the library to let go
    NatsLink(const NatsLink&) = delete;
    NatsLink& operator=(const NatsLink&) = delete;

    // Connects and finds (or makes) the buckets. False with `error` (never a secret) when it cannot.
    bool Open(std::string& error);
    void Close();

    bool Publish(const std::string& subject, std::span<const uint8_t> bytes);
    // A subscription whose messages wait in the library until polled; null on failure.
    natsSubscription* Subscribe(const std::string& subject, std::string& error);
    // Ends a subscription of this connection now and frees it once the connection is closed: freed while the
    // connection's reader may still be delivering to it, the library would touch freed memory.
    void Retire(natsSubscription* sub);

    // Empty when the key has no value (never written, deleted) or the request failed (`failed` set).
    std::optional<NatsEntry> Get(Bucket bucket, const std::string& key, bool& failed);
    // Only when nobody wrote the key since `revision` (0: only when it has no value).
    Write Update(Bucket bucket, const std::string& key, const std::string& value, uint64_t revision);
    bool Put(Bucket bucket, const std::string& key, const std::string& value);
    bool Delete(Bucket bucket, const std::string& key);
    // The current values of the keys matching `keys` (wildcards allowed).
    bool List(Bucket bucket, const std::string& keys, std::vector<NatsEntry>& out, std::string& error);

private:
    static void OnDisconnected(natsConnection* nc, void* closure);
    static void OnClosed(natsConnection* nc, void* closure);
    bool ApplyLogin(natsOptions* opts, std::string& error) const;
    bool OpenBucket(const std::string& name, int64_t lifetimeMs, kvStore** out, std::string& error);
    kvStore* Store(Bucket bucket) const { return bucket == Bucket::Rooms ? rooms : lobby; }

    NatsRoomConfig config;
    std::function<void()> onLost;
    natsConnection* conn = nullptr;
    jsCtx* js = nullptr;
    kvStore* rooms = nullptr;
    kvStore* lobby = nullptr;
    std::vector<natsSubscription*> retired;
    std::atomic<bool> opened = false;
    std::mutex mutex;
    std::condition_variable closedSignal;
    bool closed = false;
};

}  // namespace varnhold::platform
