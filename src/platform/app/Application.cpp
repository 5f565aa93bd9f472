/*
 * Opens web pages through an external opener process and passes pause and focus changes on to
 * listeners. OpenURL checks the address first, then hands an argument vector to the replaced
 * launcher or to Spawn, which remembers the child's pid. Those pids are collected without blocking
 * at the next Spawn and in the destructor.
 */
#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fmt/format.h"
#include "platform/log/LogSink.h"

extern char** environ;

namespace varnhold::platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A refused address may hold anything; keep the log line on one line and readable.
std::string Printable(std::string_view text) {
    std::string out;
    // Bytes are read as unsigned so that values from 0x80 up reach the escape branch. A newline
    // becomes the four characters \x0a.
    for (unsigned char c : text.substr(0, 200)) {
        if (c < 0x20 || c >= 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (text.size() > 200) out += "...";
    return out;
}

// Listeners may add listeners; the ones added run from the next change on.
void Notify(const std::vector<std::function<void(bool)>>& listeners, bool value) {
    // The copy keeps the loop valid when a listener adds another and the original vector
    // reallocates.
    auto snapshot = listeners;
    for (const auto& listener : snapshot)
        if (listener) listener(value);
}

}  // namespace

Application::Application(std::string version, LogSink* log) : versionText(std::move(version)), log(log) {}

Application::~Application() { ReapChildren(); }

bool Application::IsWebAddress(std::string_view url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (url.size() == schemeLength ||
        std::string_view("/?#").find(url[schemeLength]) != std::string_view::npos)
        return false;  // no host
    return std::all_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        LogError(fmt::format("OpenURL refused \"{}\": only http and https addresses open", Printable(url)));
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    return launcher ? launcher(argv) : Spawn(argv);
}

// Started directly from an argument vector, never through a shell, so the address cannot become a command.
bool Application::Spawn(const std::vector<std::string>& argv) {
    ReapChildren();
    std::vector<char*> args;
    // The pointers refer to the strings in `argv`, which must stay unchanged until the spawn call
    // returns; the closing null marks the end of the list.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not through errno, so that value is what gets
    // compared and printed.
    int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error == ENOENT) {
        LogError(fmt::format("cannot open {}: {} is not installed", Printable(argv.back()), argv[0]));
        return false;
    }
    if (error != 0) {
        LogError(fmt::format("cannot open {}: starting {} failed: {}", Printable(argv.back()), argv[0],
                             std::strerror(error)));
        return false;
    }
    children.push_back(pid);
    return true;
}

// The browser opener is not waited for; finished ones are collected later so they leave no zombies.
void Application::ReapChildren() {
    // A result of 0 means still running, and the pid stays listed. ECHILD means there is no such
    // child left to wait for, so the pid is dropped instead of being retried forever.
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        pid_t result = waitpid(pid, &status, WNOHANG);
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

void Application::SetPaused(bool value) {
    if (value == paused) return;
    // The new state is stored before the calls, so a listener that reads it sees the new value and
    // one that sets the same value again returns at once.
    paused = value;
    Notify(pauseListeners, value);
}

void Application::AddPauseListener(std::function<void(bool)> listener) {
    pauseListeners.push_back(std::move(listener));
}

void Application::SetFocused(bool value) {
    if (value == focused) return;
    focused = value;
    Notify(focusListeners, value);
}

void Application::AddFocusListener(std::function<void(bool)> listener) {
    focusListeners.push_back(std::move(listener));
}

void Application::LogError(std::string_view text) const {
    if (log) log->Error(text);
}

}  // namespace varnhold::platform
