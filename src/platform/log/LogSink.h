#pragma once
// Where one engine's debug lines go: kept for tests, echoed to stderr when asked.
#include <string>
#include <string_view>
#include <vector>

namespace varnhold::platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    const std::vector<LogLine>& Lines() const { return lines; }
    void Clear() { lines.clear(); }
    // True when some line contains the given text.
    bool Contains(std::string_view text) const;

    void SetEcho(bool on) { echo = on; }
    // Keeping lines costs memory in long runs; simulations may turn it off.
    void SetKeep(bool on) { keep = on; }

private:
    void Write(LogLevel level, std::string_view text);

    std::vector<LogLine> lines;
    bool echo = false;
    bool keep = true;
};

}  // namespace varnhold::platform
