/*
 * Holds typed settings in a sorted map and mirrors them as one JSON object on disk. Construction
 * with a path loads the file once; after that the getters and setters work on the map alone, and
 * changes reach the disk when Save is called. Text passes through Read on the way in and Write on
 * the way out, and one bad entry rejects the whole text. Saving goes through a temp file beside
 * the target, and a failed save is logged and returned as false.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "fmt/format.h"
#include "platform/data/DataDocument.h"
#include "platform/log/LogSink.h"

namespace varnhold::platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// JSON has no infinities or NaN, so those floats travel as tagged texts.
json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Every finite float fits a double exactly, so the cast back in FloatFromJson gives the same
    // value: 0.1f is written as 0.10000000149011612 and reads back as 0.1f.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_number()) {
        double v = value.get<double>();
        // The range is tested before the cast because converting a double beyond the float range
        // is undefined; 1e39 stops here. Written as a negated <=, the test refuses NaN too.
        if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return std::nullopt;  // not a float
        return static_cast<float>(v);
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<int32_t> IntFromJson(const json& value) {
    // nlohmann parses non-negative whole numbers as unsigned, and this branch has to come first:
    // 18446744073709551615 read as int64_t would wrap to -1 and pass the signed range check.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (!value.is_number_integer()) return std::nullopt;
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

// One stored entry is an object with exactly one type tag: {"int": 5}, {"float": 0.5} or {"string": "x"}.
std::optional<PlayerPrefs::Value> ValueFromJson(const json& entry) {
    // Two tags in one entry would leave its type open, so such an entry is refused as a whole.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto only = entry.begin();
    const std::string& tag = only.key();
    const json& value = only.value();
    if (tag == "int") {
        if (auto v = IntFromJson(value)) return PlayerPrefs::Value{*v};
    } else if (tag == "float") {
        if (auto v = FloatFromJson(value)) return PlayerPrefs::Value{*v};
    } else if (tag == "string" && value.is_string()) {
        return PlayerPrefs::Value{value.get<std::string>()};
    }
    return std::nullopt;
}

json ValueToJson(const PlayerPrefs::Value& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) return {{"float", FloatToJson(*f)}};
    return {{"string", std::get<std::string>(value)}};
}

// Leaves text untouched on failure. An empty file counts as read: inserting nothing sets the fail
// state of buffer, while the tests here look at in.
bool ReadWholeFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

// write may take just part of the text, say 4096 of 10000 bytes, so the loop drops what was taken
// and offers the rest. An interrupted call is repeated; a result of 0 counts as failure, since
// retrying it could loop forever.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path; its folder is the current one.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null found when the user has no entry, so both are tested.
    // pw_dir points into buffer, and the returned path copies it before buffer is gone.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

PlayerPrefs::PlayerPrefs(fs::path file, LogSink* log) : file(std::move(file)), log(log) { Load(); }

fs::path PlayerPrefs::DefaultFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as it would tie the file to the working directory.
    if (config && config[0] == '/') return fs::path(config) / "varnhold" / "prefs.json";
    return HomeFolder() / ".config" / "varnhold" / "prefs.json";
}

void PlayerPrefs::Load() {
    std::error_code ec;
    auto status = fs::status(*file, ec);
    // Tested before ec, because a missing file can set the error code as well and would then be
    // reported as unreadable.
    if (status.type() == fs::file_type::not_found) return;  // first start
    std::string text;
    if (ec || status.type() != fs::file_type::regular || !ReadWholeFile(*file, text)) {
        Report(fmt::format("prefs file {} cannot be read; starting with defaults", file->string()));
        return;
    }
    Stored stored = Read(text);
    if (!stored.problem.empty()) return SetAside(stored.problem);
    values = std::move(stored.values);
}

PlayerPrefs::Stored PlayerPrefs::Read(std::string_view text) {
    // The substr below drops 7 characters, the 5 of this name and the 2 that follow it in the
    // message; it throws if the message is shorter than that.
    constexpr const char* kName = "prefs";
    const DataDocument::Result parsed = DataDocument::Parse(text, kName);
    // The message starts with the name, which the line about the file gives better.
    if (!parsed) return {{}, parsed.error.substr(std::string_view(kName).size() + 2)};
    const json& root = *parsed.document;
    if (!root.is_object()) return {{}, "not a JSON object"};
    Stored stored;
    for (const auto& [key, entry] : root.items()) {
        auto value = ValueFromJson(entry);
        // Stored is local until the loop ends, so a bad entry discards the good ones read before
        // it and no half-loaded store can appear.
        if (!value) return {{}, fmt::format("key \"{}\" has no valid int, float or string value", key)};
        stored.values[key] = std::move(*value);
    }
    return stored;
}

void PlayerPrefs::SetAside(const std::string& problem) {
    values.clear();
    fs::path bad = *file;
    // += extends the file name itself, giving prefs.json.bad in the same folder; /= would add a
    // path component.
    bad += ".bad";
    std::error_code ec;
    fs::rename(*file, bad, ec);  // replaces an older .bad
    if (ec)
        Report(fmt::format(
            "prefs file {} is damaged ({}) and could not be moved to {}: {}; starting with defaults",
            file->string(), problem, bad.string(), ec.message()));
    else
        Report(fmt::format("prefs file {} is damaged ({}); kept as {}, starting with defaults",
                           file->string(), problem, bad.string()));
}

void PlayerPrefs::Report(const std::string& problem) {
    loadProblem = problem;
    LogError(problem);
}

bool PlayerPrefs::HasKey(const std::string& key) const { return values.count(key) > 0; }

// The type must match what was stored: an int read with GetFloat gives the default, with no
// conversion. The same holds for the other getters.
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// Assignment replaces the type along with the value, so a key set as an int and then as a float is
// a float from then on.
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { values[key] = value; }
void PlayerPrefs::SetFloat(const std::string& key, float value) { values[key] = value; }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { values[key] = value; }
void PlayerPrefs::DeleteKey(const std::string& key) { values.erase(key); }
void PlayerPrefs::DeleteAll() { values.clear(); }

std::string PlayerPrefs::Write(const Values& values) {
    // Starting from an object makes an empty store write {}; a default json would write null,
    // which Read refuses.
    json root = json::object();
    for (const auto& [key, value] : values) root[key] = ValueToJson(value);
    // Keys and texts come from the game and may hold any bytes; never let a bad sequence throw.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The real file is only ever replaced by a complete, synced temp file, so a crash at any point leaves
// either the old or the new contents at the real path.
bool PlayerPrefs::Save() {
    if (!file) return true;
    std::error_code ec;
    fs::path folder = file->parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the error code decides
    // and not the result.
    if (ec) {
        LogError(fmt::format("prefs not saved: cannot create folder {}: {}", folder.string(), ec.message()));
        return false;
    }
    // The temp file sits in the target's folder because rename cannot cross file systems.
    fs::path temp = *file;
    temp += ".tmp";
    if (!WriteTemp(temp, Write(values))) return false;
    if (::rename(temp.c_str(), file->c_str()) != 0) {
        // Copied first, since unlink and the formatting may change errno.
        int error = errno;
        ::unlink(temp.c_str());
        LogError(fmt::format("prefs not saved: cannot replace {}: {}", file->string(), std::strerror(error)));
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool PlayerPrefs::WriteTemp(const fs::path& temp, const std::string& text) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError(fmt::format("prefs not saved: cannot create {}: {}", temp.string(), std::strerror(errno)));
        return false;
    }
    // A replaced writer may fail without setting errno. Clearing it keeps a stale error out of the
    // message, which then says "short write".
    errno = 0;
    const char* step = nullptr;
    if (!(writer ? writer(fd, text) : WriteAll(fd, text)))
        step = "write";
    else if (::fsync(fd) != 0)
        step = "sync";
    // Saved before close can overwrite it. close runs after a failed step too, so the descriptor
    // is released, but its own error counts just when nothing failed earlier.
    int error = errno;
    if (::close(fd) != 0 && !step) {
        step = "close";
        error = errno;
    }
    if (!step) return true;
    ::unlink(temp.c_str());
    LogError(fmt::format("prefs not saved: cannot {} {}: {}", step, temp.string(),
                         error ? std::strerror(error) : "short write"));
    return false;
}

void PlayerPrefs::LogError(const std::string& text) const {
    if (log) log->Error(text);
}

}  // namespace varnhold::platform
