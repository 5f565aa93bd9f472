/*
 * Echoes lines to stderr and stores them for Contains, each under its own switch; only the echo
 * carries the "error: " prefix.
 */
#include "platform/log/LogSink.h"

#include <iostream>

namespace varnhold::platform {

bool LogSink::Contains(std::string_view text) const {
    for (const auto& line : lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void LogSink::Write(LogLevel level, std::string_view text) {
    if (echo) (level == LogLevel::Error ? std::cerr << "error: " : std::cerr) << text << '\n';
    if (keep) lines.push_back({level, std::string(text)});
}

}  // namespace varnhold::platform
