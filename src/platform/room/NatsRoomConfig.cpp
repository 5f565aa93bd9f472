/*
 * Turns a server address and the process environment into a checked connection configuration. Load
 * tests the address first, then takes the login from environment variables, and opens the JSON
 * config file only when those hold no login. Both sources fill the same credentials struct, and a
 * refusal at any step comes back as an empty result with the reason in `error`.
 */
#include "platform/room/NatsRoomConfig.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace varnhold::platform {

namespace {

std::optional<std::string> SystemEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so an empty VARNHOLD_NATS_CONFIG falls through to
    // the next place to look.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

// A "user:password@" part is refused, since a command line is visible to every user of the machine.
bool NatsRoomConfig::CheckAddress(const std::string& url, std::string& error) {
    const size_t scheme = url.find("://");
    // Without "://" the kind stays empty and is refused just below, before `scheme + 3` could be
    // computed from npos.
    const std::string kind = scheme == std::string::npos ? "" : url.substr(0, scheme);
    if (kind != "nats" && kind != "tls") {
        error = "the server address must look like nats://HOST:PORT";
        return false;
    }
    const std::string rest = url.substr(scheme + 3);
    if (rest.empty() || rest.find_first_of(" \t\r\n") != std::string::npos) {
        error = "the server address must look like nats://HOST:PORT";
        return false;
    }
    if (rest.find('@') != std::string::npos) {
        error =
            "the server address must not carry a login: set VARNHOLD_NATS_USER and VARNHOLD_NATS_PASSWORD "
            "(or VARNHOLD_NATS_TOKEN, VARNHOLD_NATS_CREDS) or write them to the nats.json config file";
        return false;
    }
    return true;
}

namespace {

// The first variable that is set decides, whether or not a file exists at that path; the later
// places are not tried after it.
std::string ConfigFilePath(const NatsRoomConfig::Environment& env) {
    if (auto path = env("VARNHOLD_NATS_CONFIG")) return *path;
    if (auto xdg = env("XDG_CONFIG_HOME")) return *xdg + "/varnhold/nats.json";
    if (auto home = env("HOME")) return *home + "/.config/varnhold/nats.json";
    return {};
}

bool ReadString(const nlohmann::json& doc, const char* field, std::string& out, std::string& error) {
    if (!doc.contains(field)) return true;
    if (!doc[field].is_string()) {
        error = fmt::format("field \"{}\" must be a string", field);
        return false;
    }
    out = doc[field].get<std::string>();
    return true;
}

// A missing file is no login; a damaged one stops the connection with a message naming it.
bool ReadConfigFile(const std::string& path, NatsCredentials& out, std::string& error) {
    std::ifstream file(path);
    if (!file) return true;
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // `why` doubles as the stop flag: once it holds a reason, the loop reads no further field. An
    // absent field is no error and leaves its target as it was.
    std::string why = doc.is_object() ? "" : "not a JSON object";
    const std::pair<const char*, std::string*> fields[] = {
        {"user", &out.user}, {"password", &out.password}, {"token", &out.token}, {"creds", &out.credsFile}};
    for (const auto& [name, target] : fields)
        if (why.empty()) ReadString(doc, name, *target, why);
    if (!why.empty()) error = fmt::format("{}: {}", path, why);
    return why.empty();
}

}  // namespace

std::string NatsRoomConfig::Describe() const {
    // With several logins set, only the first in this order is named.
    const char* login = !credentials.credsFile.empty() ? " with a credentials file"
                        : !credentials.token.empty()   ? " with a token"
                        : !credentials.user.empty()    ? " with a user and password"
                                                       : "";
    return url + login;
}

std::optional<NatsRoomConfig> NatsRoomConfig::Load(const std::string& url, std::string& error) {
    return Load(url, SystemEnv, error);
}

std::optional<NatsRoomConfig> NatsRoomConfig::Load(const std::string& url, const Environment& env,
                                                   std::string& error) {
    if (!CheckAddress(url, error)) return std::nullopt;
    NatsRoomConfig config;
    config.url = url;
    NatsCredentials& login = config.credentials;
    login.credsFile = env("VARNHOLD_NATS_CREDS").value_or("");
    login.token = env("VARNHOLD_NATS_TOKEN").value_or("");
    login.user = env("VARNHOLD_NATS_USER").value_or("");
    login.password = env("VARNHOLD_NATS_PASSWORD").value_or("");
    // The two sources are not merged field by field: a user, token or credentials file from the
    // environment keeps the config file unread. A password alone does not count as a login, so the
    // file is read then, and the password from the environment stays unless the file has its own.
    if (login.Empty() && !ReadConfigFile(ConfigFilePath(env), login, error)) return std::nullopt;
    return config;
}

}  // namespace varnhold::platform
