#pragma once
// A real message server for tests and measurements: nats-server with JetStream on a free local port and a
// store in a temporary folder, stopped (and the folder removed) when the object goes.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace varnhold::testing {

class NatsServerProcess {
public:
    // Empty when no nats-server is installed: callers skip with a message naming the package.
    static std::string FindBinary();

    NatsServerProcess();
    ~NatsServerProcess();
    NatsServerProcess(const NatsServerProcess&) = delete;
    NatsServerProcess& operator=(const NatsServerProcess&) = delete;

    // Starts the server (on the port it had before, after a Stop); false with `error` set when it fails.
    // Extra arguments (a login, say) go on the command line as given.
    bool Start(std::string& error, const std::vector<std::string>& extra = {});
    // SIGTERM, or SIGKILL when `hard`, and waits for it.
    void Stop(bool hard = false);
    bool Running() const { return pid > 0; }
    const std::string& Url() const { return url; }

private:
    bool WaitForPort(std::string& error);

    std::filesystem::path folder;
    pid_t pid = -1;
    int port = -1;
    std::string url;
};

}  // namespace varnhold::testing
