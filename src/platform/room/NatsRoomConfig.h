#pragma once
// Where the network room client connects and how it proves who it is. Secrets come from the environment or
// a config file and are never written to a log: Describe() names the address and the kind of login only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace varnhold::platform {

struct NatsCredentials {
    std::string user;
    std::string password;
    std::string token;
    std::string credsFile;  // a NATS user credentials file (JWT and seed)
    bool Empty() const { return user.empty() && token.empty() && credsFile.empty(); }
};

struct NatsRoomConfig {
    std::string url;  // nats://HOST:PORT, never with a login inside
    NatsCredentials credentials;
    std::string roomsBucket = "varnhold_rooms";
    std::string lobbyBucket = "varnhold_lobby";
    std::string subjectPrefix = "varnhold.room";
    // Larger room messages are refused both ways; no game call comes near it.
    size_t maxMessageBytes = 64 * 1024;
    int32_t connectTimeoutMs = 2000;
    int32_t requestTimeoutMs = 2000;
    // A member heard from within this long is present; longer, and it counts as dropped out.
    int32_t presenceTimeoutMs = 4000;
    int32_t pingIntervalMs = 1000;
    // A waiting room's matchmaking listing lives this long unless its members refresh it.
    int32_t listingLifetimeMs = 10000;
    // Room entries nobody has written for this long are forgotten by the store.
    int64_t roomLifetimeMs = 3600 * 1000;
    int replicas = 1;  // copies of the two buckets in a cluster

    std::string Describe() const;
    // nats://HOST:PORT or tls://HOST:PORT without a login in it; false with the reason otherwise.
    static bool CheckAddress(const std::string& url, std::string& error);

    // `url` from the command line or a setting; the login from VARNHOLD_NATS_CREDS, VARNHOLD_NATS_TOKEN,
    // VARNHOLD_NATS_USER with VARNHOLD_NATS_PASSWORD, else the JSON file VARNHOLD_NATS_CONFIG or
    // $XDG_CONFIG_HOME/varnhold/nats.json ("user", "password", "token", "creds"). Empty with `error`
    // set when the address is no NATS address, carries a login, or the file is damaged.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<NatsRoomConfig> Load(const std::string& url, std::string& error);
    static std::optional<NatsRoomConfig> Load(const std::string& url, const Environment& env,
                                              std::string& error);
};

}  // namespace varnhold::platform
