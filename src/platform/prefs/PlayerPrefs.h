#pragma once
// The preferences store of one device: ints, floats and strings by key, in memory or backed by a JSON file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace varnhold::platform {

class LogSink;

class PlayerPrefs {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value>;

    // The values of a stored text, or why the text is damaged; Read(Write(values)) gives the values back.
    struct Stored {
        Values values;
        std::string problem;  // empty when the text is sound
    };
    static Stored Read(std::string_view text);
    static std::string Write(const Values& values);

    // A memory store: Save() keeps nothing on disk (tests, headless runs).
    PlayerPrefs() = default;
    // A file store: loads `file` now (a damaged file is set aside as `<file>.bad`, one line goes to `log`,
    // and the store starts empty); Save() replaces the file atomically.
    PlayerPrefs(std::filesystem::path file, LogSink* log);

    // Why the file store started with defaults (damaged or unreadable file), for the player; empty when
    // the file was read or did not exist yet.
    const std::string& LoadProblem() const { return loadProblem; }

    // The default file location: $XDG_CONFIG_HOME/varnhold/prefs.json or ~/.config/varnhold/prefs.json.
    static std::filesystem::path DefaultFile();

    bool HasKey(const std::string& key) const;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes a file store to disk; returns false (and logs) when the write failed, keeping the old file.
    bool Save();

    // Writes all of `text` to the open file `fd`; false when the write failed. Tests replace it to
    // simulate a disk that fails in the middle of a save.
    using Writer = std::function<bool(int fd, std::string_view text)>;
    void SetWriter(Writer writer) { this->writer = std::move(writer); }

private:
    Values values;
    std::optional<std::filesystem::path> file;
    LogSink* log = nullptr;
    Writer writer;
    std::string loadProblem;

    void Load();
    void SetAside(const std::string& problem);
    void Report(const std::string& problem);
    bool WriteTemp(const std::filesystem::path& temp, const std::string& text);
    void LogError(const std::string& text) const;
};

}  // namespace varnhold::platform
