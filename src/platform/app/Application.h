#pragma once
// The device's application services: version, quit request, opening web pages, reachability, pause and focus.
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnhold::platform {

class LogSink;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Starts a program from an argument vector (argv[0] is looked up on PATH) without waiting for it;
    // returns whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    Application(std::string version, LogSink* log);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::string& version() const { return versionText; }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Opens an http:// or https:// address in the desktop's browser; anything else is refused with a log
    // line.
    bool OpenURL(std::string_view url);
    // True for an http(s) address with a host and no spaces, control or non-ASCII bytes.
    static bool IsWebAddress(std::string_view url);
    // Tests replace the launcher so that no browser starts.
    void SetLauncher(Launcher launcher) { this->launcher = std::move(launcher); }

    NetworkReachability internetReachability() const { return reachability; }
    void SetInternetReachability(NetworkReachability value) { reachability = value; }

    // Listeners run in the order added, only when the state changes.
    bool isPaused() const { return paused; }
    void SetPaused(bool value);
    void AddPauseListener(std::function<void(bool)> listener);
    bool isFocused() const { return focused; }
    void SetFocused(bool value);
    void AddFocusListener(std::function<void(bool)> listener);

private:
    bool Spawn(const std::vector<std::string>& argv);
    void ReapChildren();
    void LogError(std::string_view text) const;

    std::string versionText;
    LogSink* log;
    Launcher launcher;
    std::vector<pid_t> children;  // started programs not yet reaped
    bool quitRequested = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool paused = false;
    bool focused = true;
    std::vector<std::function<void(bool)>> pauseListeners;
    std::vector<std::function<void(bool)>> focusListeners;
};

}  // namespace varnhold::platform
