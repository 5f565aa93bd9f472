/*
 * Runs a nats-server child process and learns the address it listens on. Start spawns the binary
 * with its output sent to a log, then leaves WaitForPort to poll the temporary folder until the
 * server writes its ports file, exits or runs out of time. All of them share pid, which is
 * positive while there is a child to stop and reap, and -1 otherwise. The port read in one run is
 * kept and asked for again in the next, as is the store folder.
 */
#include "support/NatsServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace varnhold::testing {

namespace {

constexpr auto kStartWait = std::chrono::seconds(10);

}  // namespace

std::string NatsServerProcess::FindBinary() {
    // A std::string must not be built from a null pointer, so an unset PATH becomes an empty one.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/usr/local/sbin:/usr/local/bin:/usr/bin";
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "nats-server";
        // An empty PATH entry would give the bare name "nats-server", looked up in the current
        // folder, so it is skipped.
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

NatsServerProcess::NatsServerProcess() {
    std::string templ = (std::filesystem::temp_directory_path() / "varnhold-nats-XXXXXX").string();
    // mkdtemp writes the generated name over the X's in templ. If it fails, folder stays empty and
    // Start reports that.
    if (mkdtemp(templ.data())) folder = templ;
}

NatsServerProcess::~NatsServerProcess() {
    // The server goes first, as it would otherwise still be writing into the folder being removed.
    Stop(true);
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

bool NatsServerProcess::Start(std::string& error, const std::vector<std::string>& extra) {
    const std::string binary = FindBinary();
    if (binary.empty() || folder.empty()) {
        error = binary.empty() ? "nats-server is not installed" : "no temporary folder";
        return false;
    }
    // A ports file left by an earlier run would let WaitForPort return before the new server is
    // listening.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".ports") std::filesystem::remove(entry.path());
    // On the first run port is -1, which tells nats-server to pick a free port itself.
    std::vector<std::string> args = {binary,
                                     "-js",
                                     "-a",
                                     "127.0.0.1",
                                     "-p",
                                     std::to_string(port),
                                     "-sd",
                                     (folder / "store").string(),
                                     "--ports_file_dir",
                                     folder.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn is
    // done.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder / "server.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // Actions run in the order added: stdout is the log by now, so stderr goes there too.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid = -1;
        error = "cannot start nats-server";
        return false;
    }
    return WaitForPort(error);
}

bool NatsServerProcess::WaitForPort(std::string& error) {
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    const std::regex address(R"(nats://127\.0\.0\.1:(\d+))");
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".ports") continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            std::smatch found;
            const std::string body = text.str();
            // A file caught half written has no match yet and is read again in the next round.
            if (!std::regex_search(body, found, address)) continue;
            port = std::stoi(found[1]);
            url = "nats://127.0.0.1:" + std::to_string(port);
            return true;
        }
        int status = 0;
        // With WNOHANG the result is 0 while the child runs. Getting pid back means it has been
        // reaped, so pid is cleared and Stop won't signal a number the system may reuse.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            error = "nats-server stopped at once; see " + (folder / "server.log").string();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error = "nats-server did not report its port in time";
    Stop(true);
    return false;
}

void NatsServerProcess::Stop(bool hard) {
    // kill with 0 or -1 would reach a whole group of processes instead of one child.
    if (pid <= 0) return;
    kill(pid, hard ? SIGKILL : SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace varnhold::testing
